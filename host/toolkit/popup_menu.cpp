// The popup menus the toolkit shows: a plug-in's menu chain made into a Windows popup, with the
// skin's icons drawn beside the items.
#include "host/toolkit/icon_store.h"
#include "host/toolkit/menu_session.h"
#include "host/toolkit/toolkit.h"

#include "base/ascii.h"
#include "win32/unique_handle.h"

#include <commctrl.h>

#include <deque>
#include <string>

namespace host {

namespace {

constexpr int kMenuIconSize = 16;
constexpr int kMenuIconGap = 3;  ///< on each side of a menu item's icon
constexpr float kDisabledIconOpacity = 0.35f;

/// One shown menu: the Windows popup built from the session's entries.
class MenuRun {
public:
    explicit MenuRun(HWND owner) : owner_(owner) {}

    int run(MenuNode* chain, POINT at) {
        // The popup owns its submenus: they go with it.
        const win32::Menu menu(build(chain));
        // The icons are drawn by the toolkit, with their alpha, while the menu is up.
        ::SetWindowSubclass(owner_, drawIcons, kIconSubclass, reinterpret_cast<DWORD_PTR>(this));
        const UINT command = static_cast<UINT>(::TrackPopupMenu(
            menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner_, nullptr));
        ::RemoveWindowSubclass(owner_, drawIcons, kIconSubclass);
        // A popup choice is reported by "menu-select" only.
        const int unhandled = session_.select(command);
        session_.finish();
        return unhandled;
    }

private:
    HMENU build(MenuNode* chain) {
        HMENU menu = ::CreatePopupMenu();
        for (MenuNode* node : session_.entries(chain)) {
            std::string label = node->text != nullptr ? node->text : "";
            if (node->secondText != nullptr && *node->secondText != '\0') {
                label += '\t';
                label += node->secondText;
            }
            const UINT state = node->disabled != 0 ? MF_GRAYED : 0;
            const bool checked = node->icon != nullptr && base::equalsFolded(node->icon, "check");
            switch (node->kind) {
                case MenuKind::separator:
                    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
                    break;
                case MenuKind::submenu:
                    ::AppendMenuA(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(build(node->children)),
                                  label.c_str());
                    showIcon(menu, node);
                    break;
                default:
                    ::AppendMenuA(menu, MF_STRING | state | (checked ? MF_CHECKED : 0),
                                  session_.commandOf(node), label.c_str());
                    // "check" is the check mark itself.
                    if (!checked) {
                        showIcon(menu, node);
                    }
                    break;
            }
        }
        return menu;
    }

    /// Gives the entry just appended, an item or a submenu, its skin icon beside it.
    void showIcon(HMENU menu, const MenuNode* node) {
        if (node->icon == nullptr || !IconStore::instance().has(node->icon)) {
            return;
        }
        icons_.emplace_back(node->icon);
        MENUITEMINFOA info{sizeof info, MIIM_BITMAP | MIIM_DATA};
        info.hbmpItem = HBMMENU_CALLBACK;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&icons_.back());
        ::SetMenuItemInfoA(menu, static_cast<UINT>(::GetMenuItemCount(menu) - 1), TRUE, &info);
    }

    static LRESULT CALLBACK drawIcons(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR) {
        if (message == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->itemWidth = kMenuIconSize + 2 * kMenuIconGap;
            item->itemHeight = kMenuIconSize;
            return TRUE;
        }
        if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (const auto* name = reinterpret_cast<const std::string*>(item->itemData)) {
                const int top =
                    item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - kMenuIconSize) / 2;
                IconStore::instance().draw(item->hDC, *name, item->rcItem.left + kMenuIconGap, top,
                                           kMenuIconSize,
                                           (item->itemState & ODS_GRAYED) != 0 ? kDisabledIconOpacity : 1.0f);
            }
            return TRUE;
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }

    static constexpr UINT_PTR kIconSubclass = 0x7e11;
    HWND owner_;
    MenuSession session_;
    std::deque<std::string> icons_;  ///< the names the items' data words point at
};

}  // namespace

int Toolkit::showMenu(HWND owner, MenuNode* chain, POINT at) {
    return MenuRun(owner).run(chain, at);
}

}  // namespace host
