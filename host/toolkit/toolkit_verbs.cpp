// The verbs of "sendControlMessage" and the menus the toolkit shows.
#include "host/toolkit/icon_store.h"
#include "host/toolkit/menu_session.h"
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"
#include "win32/ini_file.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr std::size_t kLongestTitle = 255;
constexpr int kMenuIconSize = 16;
constexpr int kMenuIconGap = 3;  ///< on each side of a menu item's icon
constexpr int kIconButtonMargin = 8;
constexpr int kIconButtonLargestIcon = 24;
constexpr float kDisabledIconOpacity = 0.35f;
constexpr COLORREF kIconButtonPushedFill = RGB(0xdc, 0xe8, 0xf8);
constexpr COLORREF kIconButtonPushedRim = RGB(0x2f, 0x6f, 0xc9);

bool same(const std::string& a, const char* b) {
    return base::equalsFolded(a, b);
}

std::string windowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

const char* textArgument(std::intptr_t argument) {
    return argument != 0 && argument != -1 ? reinterpret_cast<const char*>(argument) : "";
}

/// A menu bar that appears, or wraps onto a further line, takes its height from the client area:
/// the frame grows instead, so that the controls laid out for that size keep their room.
void keepClientHeight(HWND window, const RECT& before) {
    if (::IsZoomed(window) || ::IsIconic(window)) {
        return;
    }
    RECT after{};
    ::GetClientRect(window, &after);
    const int lost = (before.bottom - before.top) - (after.bottom - after.top);
    if (lost <= 0) {
        return;
    }
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + lost,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void writeRect(std::intptr_t argument, const RECT& rect) {
    if (argument == 0) {
        return;
    }
    auto* edges = reinterpret_cast<LONG*>(argument);
    edges[0] = rect.left;
    edges[1] = rect.top;
    edges[2] = rect.right;
    edges[3] = rect.bottom;
}

void setTooltip(HWND owner, HWND& tooltip, HWND tool, const std::string& text, HINSTANCE module) {
    if (tool == nullptr) {
        return;
    }
    if (tooltip == nullptr) {
        tooltip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, module, nullptr);
    }
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<char*>(text.c_str());
    ::SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

/// One shown menu: the Windows popup built from the session's entries.
class MenuRun {
public:
    explicit MenuRun(HWND owner) : owner_(owner) {}

    int run(MenuNode* chain, POINT at) {
        HMENU menu = build(chain);
        // The icons are drawn by the toolkit, with their alpha, while the menu is up.
        ::SetWindowSubclass(owner_, drawIcons, kIconSubclass, reinterpret_cast<DWORD_PTR>(this));
        const UINT command = static_cast<UINT>(::TrackPopupMenu(
            menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner_, nullptr));
        ::RemoveWindowSubclass(owner_, drawIcons, kIconSubclass);
        ::DestroyMenu(menu);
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

const char* Toolkit::skinFile(const std::string& name, std::initializer_list<const char*> extensions) {
    if (name.empty() || name.find("..") != std::string::npos ||
        name.find_first_of(":/\\") != std::string::npos) {
        return nullptr;
    }
    for (const char* extension : extensions) {
        const std::string path = skinFolder_ + name + extension;
        if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            auto& kept = skinFiles_[base::toAsciiLower(path)];
            kept = path;
            return kept.c_str();
        }
    }
    return nullptr;
}

std::intptr_t Toolkit::toolkitVerb(const std::string& name, std::intptr_t argument) {
    const auto is = [&](const char* verb) { return base::equalsFolded(name, verb); };
    if (is("getControl")) {
        return tree_ != nullptr
                   ? reinterpret_cast<std::intptr_t>(tree_->findTopElement(textArgument(argument)))
                   : 0;
    }
    if (is("freeControl")) {
        return 0;  // elements belong to the skin tree
    }
    if (is("getSound")) {
        // A sound of the skin's "sounds" folder.
        return reinterpret_cast<std::intptr_t>(
            skinFile("sounds\\" + std::string(textArgument(argument)), {".wav"}));
    }
    if (is("getBackgroundFilename")) {
        // A picture of the skin by name (the emoticons' strip), in a format the plug-ins decode.
        return reinterpret_cast<std::intptr_t>(
            skinFile(textArgument(argument), {".bmp", ".gif", ".jpg", ".ico", ""}));
    }
    if (is("getRegion")) {
        return 0;
    }
    if (is("oneTimeWindow") && argument != 0) {
        // Shown once: the settings file remembers that the user has seen it.
        const auto* record = reinterpret_cast<const sdk::OneTimeWindowRecord*>(argument);
        const std::string key(record->keyName, ::strnlen(record->keyName, sizeof record->keyName));
        const std::string file(record->settingsPath,
                               ::strnlen(record->settingsPath, sizeof record->settingsPath));
        constexpr char kSection[] = "One Time Windows";
        if (key.empty() || file.empty() ||
            ::GetPrivateProfileIntA(kSection, key.c_str(), 0, file.c_str()) != 0) {
            return 0;
        }
        win32::IniFile(file).write(kSection, key, "1");
        const std::string title(record->title, ::strnlen(record->title, sizeof record->title));
        const std::string text(record->text, ::strnlen(record->text, sizeof record->text));
        ::MessageBoxA(static_cast<HWND>(record->owner), text.c_str(), title.c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 0;
}

void Toolkit::setSlide(Window& window, Control& control, const SlideRequest& slide) {
    control.slide = slide.first != nullptr ? slide.first : "";
    control.slideIsFile = slide.byFile != 0;
    control.slideFallback = slide.second != nullptr ? slide.second : "";
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [&](const auto& c) { return c.get() == &control; });
    const auto timer = kSlideTimerBase + static_cast<unsigned>(found - window.controls.begin());
    if (timer <= kSlideTimerLast) {
        ::KillTimer(window.native, timer);
        // The second slide replaces the first after the time given.
        if (slide.second != nullptr && slide.delay > 0) {
            ::SetTimer(window.native, timer, static_cast<UINT>(slide.delay), nullptr);
        }
    }
    if (control.native != nullptr) {
        ::InvalidateRect(control.native, nullptr, TRUE);
    }
}

void Toolkit::drawSlide(const Control& control, const DRAWITEMSTRUCT& item) {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    const RECT& box = item.rcItem;
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    if (control.slide.empty() || base::equalsFolded(control.slide, "off")) {
        return;
    }
    if (control.slideIsFile) {
        IconStore::instance().drawFile(item.hDC, control.slide, box, control.autoResize);
        return;
    }
    // The state's icon: "<control>-<state>", then the state alone; else its name.
    for (const std::string& icon : {control.spec.name + "-" + control.slide, control.slide}) {
        if (IconStore::instance().draw(item.hDC, icon, box.left + (size - std::min(size, 16)) / 2,
                                       box.top + (box.bottom - box.top - std::min(size, 16)) / 2,
                                       std::min(size, 16))) {
            return;
        }
    }
    RECT text = box;
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextA(item.hDC, control.slide.c_str(), -1, &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Toolkit::applyTooltip(Window& window, Control& control) {
    setTooltip(window.native, control.tooltip, control.native, control.spec.tooltip, module_);
}

void Toolkit::applyControlTemplate(const char* templateName, ControlTemplate& spec) const {
    // The skin's template of that name may style a control of this name: its type (an icon
    // button for a button that has no text), icon and tooltip.
    const WindowTemplate* look =
        templates_ != nullptr && templateName != nullptr ? templates_->find(templateName) : nullptr;
    if (look == nullptr) {
        return;
    }
    for (const ControlTemplate& styled : look->controls) {
        if (!same(styled.name, spec.name.c_str())) {
            continue;
        }
        if (!styled.type.empty()) {
            spec.type = styled.type;
        }
        spec.icon = styled.icon;
        if (!styled.text.empty()) {
            spec.text = styled.text;
        }
        spec.tooltip = styled.tooltip;
        spec.element = styled.element;
        return;
    }
}

void Toolkit::drawIconButton(const Control& control, const DRAWITEMSTRUCT& item) {
    const RECT& box = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0 || (control.holder && control.state != 0);
    ::FillRect(item.hDC, &box, ::GetSysColorBrush(COLOR_BTNFACE));
    if (pushed && !disabled) {
        // Pushed in: the accent's light tint with a rim of the accent.
        HBRUSH fill = ::CreateSolidBrush(kIconButtonPushedFill);
        HPEN rim = ::CreatePen(PS_SOLID, 1, kIconButtonPushedRim);
        HGDIOBJ oldBrush = ::SelectObject(item.hDC, fill);
        HGDIOBJ oldPen = ::SelectObject(item.hDC, rim);
        ::RoundRect(item.hDC, box.left, box.top, box.right, box.bottom, 5, 5);
        ::SelectObject(item.hDC, oldPen);
        ::SelectObject(item.hDC, oldBrush);
        ::DeleteObject(rim);
        ::DeleteObject(fill);
    }
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // The icon leaves a margin of a few pixels inside the button.
    const int size = std::clamp(std::min(width, height) - kIconButtonMargin, 1, kIconButtonLargestIcon);
    // A wide button with a text shows its icon before the text; otherwise the icon is centred.
    const bool besideText = !control.text.empty() && width >= 3 * height;
    const int left = besideText ? box.left + (height - size) / 2 : box.left + (width - size) / 2;
    const int top = box.top + (height - size) / 2;
    const std::string& icon = control.spec.icon.empty() ? control.spec.name : control.spec.icon;
    const float opacity = disabled ? kDisabledIconOpacity : 1.0f;
    // A state of its own ("toolbar-mute-1"), else the button's icon, else its text.
    const bool drawn = (control.state != 0 &&
                        IconStore::instance().draw(item.hDC, icon + "-" + std::to_string(control.state), left,
                                                   top, size, opacity)) ||
                       IconStore::instance().draw(item.hDC, icon, left, top, size, opacity);
    if (!drawn || besideText) {
        RECT text = box;
        if (drawn) {
            text.left = left + size;
        }
        ::SetBkMode(item.hDC, TRANSPARENT);
        ::SetTextColor(item.hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        ::DrawTextA(item.hDC, control.text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = box;
        ::InflateRect(&focus, -2, -2);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

int Toolkit::showMenu(HWND owner, MenuNode* chain, POINT at) {
    return MenuRun(owner).run(chain, at);
}

std::intptr_t Toolkit::verb(Window* window, Control* control, const std::string& name,
                            std::intptr_t argument) {
    const auto is = [&](const char* verb) { return base::equalsFolded(name, verb); };
    HWND target = control != nullptr ? control->native : (window != nullptr ? window->native : nullptr);

    // Verbs of the toolkit itself (window -1).
    if (window == nullptr) {
        return toolkitVerb(name, argument);
    }

    if (is("getMainWnd")) {
        return reinterpret_cast<std::intptr_t>(window->native);
    }
    if (is("getID")) {
        if (control == nullptr) {
            return window->id;
        }
        return control->listId >= 0 ? control->listId : control->pluginId;
    }
    if (control == nullptr && window->container >= 0) {
        if (Window* holder = find(window->container)) {
            if (const auto answer = heldWindowVerb(*window, *holder, name, argument)) {
                return *answer;
            }
        }
    }
    if (is("setContainer")) {
        // 0 takes the window out of its container; a name puts it into that one.
        if (control == nullptr) {
            placeWindow(*window, textArgument(argument), true);
        }
        return 0;
    }
    if (is("killWindow")) {
        if (control != nullptr) {
            return 0;
        }
        // Hidden at once and told "onKillWindow"; "onWindowDestroyed" follows once the plug-in's
        // call has returned.
        ::ShowWindow(window->native, SW_HIDE);
        const int id = window->id;
        raise(id, nullptr, "onKillWindow", 0);
        if (Window* still = find(id)) {
            still->killed = true;
            destroyedPending_.push_back(id);
        }
        return 0;
    }
    if (is("muteEvents")) {
        window->muted = argument == 0;
        return 0;
    }
    if (is("setText") || is("setTextStruct")) {
        const char* text = textArgument(argument);
        if (control != nullptr) {
            control->text = text;
        }
        // A label that already says it is left alone: a clock set three times a second would
        // otherwise repaint for the two that change nothing.
        const bool label =
            control != nullptr && (same(control->spec.type, "text") || same(control->spec.type, "topic"));
        if (target != nullptr && !(label && windowText(target) == text)) {
            ::SetWindowTextA(
                target,
                std::string(text).substr(0, control == nullptr ? kLongestTitle : std::string::npos).c_str());
        }
        return 0;
    }
    if (is("setTextDelay")) {
        // Only stored; a timer paints it. A text that keeps changing is still painted four times
        // a second: a running timer is left to run rather than started again.
        if (control != nullptr) {
            control->delayedText = textArgument(argument);
            if (!window->textTimerRunning) {
                window->textTimerRunning = ::SetTimer(window->native, kTextDelayTimer, 250, nullptr) != 0;
            }
        }
        return 0;
    }
    if (is("getText")) {
        std::string text = target != nullptr ? windowText(target) : (control != nullptr ? control->text : "");
        if (control != nullptr && control->native == nullptr) {
            text = control->text;
        }
        // Answers a text and fills a buffer when given one.
        static std::string answer;
        answer = text;
        if (argument != 0 && argument != -1) {
            std::strcpy(reinterpret_cast<char*>(argument), answer.c_str());
        }
        return reinterpret_cast<std::intptr_t>(answer.c_str());
    }
    if (is("setToolTip") || is("setTooltip") || is("setTooltipText")) {
        if (control != nullptr) {
            control->spec.tooltip = textArgument(argument);
            applyTooltip(*window, *control);
        }
        return 0;
    }
    if (is("setVisible")) {
        if (control != nullptr) {
            if (control->pluginType != nullptr && control->listId < 0) {
                int flag = argument != 0 ? 1 : 0;
                control->pluginType->callback(control->pluginId, control->spec.type.c_str(), "setVisible",
                                              reinterpret_cast<std::intptr_t>(&flag),
                                              control->pluginType->context);
            } else if (target != nullptr) {
                ::ShowWindow(target, argument != 0 ? SW_SHOWNA : SW_HIDE);
            }
            return 0;
        }
        layout(*window);
        ::ShowWindow(window->native, argument != 0 ? SW_SHOW : SW_HIDE);
        return 0;
    }
    if (is("isVisible")) {
        return target != nullptr && ::IsWindowVisible(target) && !::IsIconic(target) ? 1 : 0;
    }
    if (is("toggleMinimize")) {
        // A hidden window is shown.
        if (!::IsWindowVisible(window->native) || ::IsIconic(window->native)) {
            ::ShowWindow(window->native, ::IsIconic(window->native) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(window->native);
            return 1;
        }
        ::ShowWindow(window->native, SW_MINIMIZE);
        return 0;
    }
    if (is("toggleVisible")) {
        const bool show = !::IsWindowVisible(window->native);
        ::ShowWindow(window->native, show ? SW_SHOW : SW_HIDE);
        return show ? 1 : 0;
    }
    if (is("setMinimize")) {
        ::ShowWindow(window->native, argument != 0 ? SW_SHOWMINNOACTIVE : SW_RESTORE);
        return 0;
    }
    if (is("bringToFront")) {
        if (::IsIconic(window->native)) {
            ::ShowWindow(window->native, SW_RESTORE);
        } else if (!::IsWindowVisible(window->native)) {
            ::ShowWindow(window->native, SW_SHOW);
        }
        // Raised as well as activated: a window manager may refuse the activation of a window
        // that is not the one the user last clicked, and the window must come up all the same.
        ::BringWindowToTop(window->native);
        ::SetForegroundWindow(window->native);
        return 0;
    }
    if (is("setAlwaysOnTop")) {
        ::SetWindowPos(window->native, argument != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    if (is("flashWindow")) {
        // A count flashes that often; 0 flashes until the window comes to the front; -1 marks only
        // the taskbar button until then.
        const auto count = static_cast<int>(argument);
        FLASHWINFO flash{sizeof flash, window->native, FLASHW_ALL, static_cast<UINT>(std::max(0, count)), 0};
        if (count == 0) {
            flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
        } else if (count < 0) {
            flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
            flash.uCount = 0;
        }
        ::FlashWindowEx(&flash);
        return 0;
    }
    if (is("enable")) {
        if (target != nullptr) {
            ::EnableWindow(target, argument != 0);
        }
        return 0;
    }
    if (is("setResizing")) {
        window->resizable = argument != 0;
        LONG_PTR style = ::GetWindowLongPtrA(window->native, GWL_STYLE);
        style = argument != 0 ? (style | WS_THICKFRAME | WS_MAXIMIZEBOX)
                              : (style & ~(WS_THICKFRAME | WS_MAXIMIZEBOX));
        ::SetWindowLongPtrA(window->native, GWL_STYLE, style);
        ::SetWindowPos(window->native, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return 0;
    }
    if (is("setReadOnly")) {
        if (target != nullptr) {
            ::SendMessageA(target, EM_SETREADONLY, argument != 0, 0);
        }
        return 0;
    }
    if (is("setState")) {
        if (control != nullptr && same(control->spec.type, "icon-button")) {
            control->state = static_cast<int>(argument);
            ::InvalidateRect(target, nullptr, TRUE);
        } else if (target != nullptr) {
            ::SendMessageA(target, BM_SETSTATE, argument != 0, 0);
        }
        return 0;
    }
    if (is("setHolder")) {
        // A holder button shows its state 1 as pushed in (sounds off, a style on).
        if (control != nullptr) {
            control->holder = argument != 0;
            ::InvalidateRect(target, nullptr, TRUE);
        }
        return 0;
    }
    if (is("setProgress")) {
        if (target != nullptr && argument != 0) {
            const float fraction = *reinterpret_cast<const float*>(argument);
            ::SendMessageA(target, PBM_SETPOS, static_cast<WPARAM>(std::clamp(fraction, 0.0f, 1.0f) * 100.0f),
                           0);
        }
        return 0;
    }
    if (is("getConstraints") || is("getWindowConstraints") || is("getDesktopConstraints")) {
        RECT rect{};
        if (control != nullptr) {
            rect = {control->rect.left, control->rect.top, control->rect.right, control->rect.bottom};
            if (is("getDesktopConstraints")) {
                ::MapWindowPoints(window->native, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
            }
        } else {
            ::GetWindowRect(window->native, &rect);
            if (is("getWindowConstraints")) {
                // In the terms a window is made in: where its frame stands, and the size of what
                // it holds. A window saved this way and made again comes back the same.
                RECT client{};
                ::GetClientRect(window->native, &client);
                rect.right = rect.left + client.right;
                rect.bottom = rect.top + client.bottom;
            }
        }
        writeRect(argument, rect);
        return 0;
    }
    if (is("setPageSize") || is("setSize") || is("setAbsLocation")) {
        if (control == nullptr || control->native == nullptr || control->listId >= 0) {
            return 0;
        }
        if (is("setPageSize")) {
            control->scrollPage = static_cast<int>(argument);
        } else if (is("setSize")) {
            control->scrollSize = static_cast<int>(argument);
        }
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL};
        info.nMin = 0;
        info.nMax = std::max(0, control->scrollSize + control->scrollPage - 1);
        info.nPage = static_cast<UINT>(std::max(0, control->scrollPage));
        if (is("setAbsLocation")) {
            // The position counts from the newest line up; the bar from the top down.
            info.fMask |= SIF_POS;
            info.nPos = std::max(0, control->scrollSize - static_cast<int>(argument));
        }
        ::SetScrollInfo(control->native, SB_CTL, &info, TRUE);
        return 0;
    }
    if (is("setSlide") || is("setSlideByFile")) {
        if (control != nullptr && argument != 0) {
            SlideRequest slide = *reinterpret_cast<const SlideRequest*>(argument);
            slide.byFile = is("setSlideByFile") ? 1 : slide.byFile;
            setSlide(*window, *control, slide);
        }
        return 0;
    }
    if (is("getSound") || is("getBackgroundFilename")) {
        // Asked of a window's control: the file its skin element names.
        const char* attribute = is("getSound") ? "sound" : "background";
        const XmlNode* element = control != nullptr ? control->spec.element : nullptr;
        const char* value = element != nullptr ? xmlAttribute(*element, attribute) : nullptr;
        return value != nullptr ? reinterpret_cast<std::intptr_t>(skinFile(value, {""})) : 0;
    }
    if (is("getRegion")) {
        return 0;  // every control of this skin is rectangular
    }
    if (is("addMenuItem")) {
        if (argument == 0) {
            return -1;
        }
        const auto* block = reinterpret_cast<const MenuBarEntry*>(argument);
        if (block->node == nullptr || control == nullptr) {
            return -1;
        }
        // The toolkit's own copy is one level deeper: its end reports the root's "menu-destroy".
        MenuNode single = *static_cast<const MenuNode*>(block->node);
        single.next = nullptr;
        MenuNode* copy = sdk::menuCopy(&single);
        window->menuBar.push_back(copy);
        const bool held = window->container >= 0;
        RECT client{};
        ::GetClientRect(window->native, &client);
        HMENU bar = held ? window->heldMenu : ::GetMenu(window->native);
        if (bar == nullptr) {
            bar = ::CreateMenu();
            if (held) {
                window->heldMenu = bar;
            } else {
                ::SetMenu(window->native, bar);
            }
        }
        const int index = static_cast<int>(window->menuBar.size() - 1);
        ::AppendMenuA(bar, MF_STRING, static_cast<UINT_PTR>(kMenuBarFirstCommand + index),
                      block->label != nullptr ? block->label : "");
        if (held && ::GetMenu(menuFrame(*window)) != bar && ::IsWindowVisible(window->native)) {
            ::SetMenu(menuFrame(*window), bar);
        }
        ::DrawMenuBar(menuFrame(*window));
        if (!held) {
            keepClientHeight(window->native, client);
        }
        ::SendMessageA(window->native, WM_SIZE, SIZE_RESTORED, 0);
        return index;
    }
    if (is("initMenu")) {
        // A rich-text control's popup: the root opens in place, the choice goes to its callback.
        if (argument != 0) {
            const auto* request = reinterpret_cast<const sdk::PopupMenuRequest*>(argument);
            if (request->root != nullptr) {
                showMenu(menuFrame(*window), static_cast<MenuNode*>(request->root),
                         POINT{request->x, request->y});
            }
        }
        return 0;
    }
    if (is("createControl")) {
        if (argument == 0) {
            return -1;
        }
        const auto* description = reinterpret_cast<const ControlDescription*>(argument);
        ControlTemplate spec;
        spec.name = description->name != nullptr ? description->name : "";
        spec.type = description->type != nullptr ? description->type : "";
        spec.horizontal = {description->left, {}, description->width};
        spec.vertical = {description->top, {}, description->height};
        applyControlTemplate(description->templateName, spec);
        addControl(*window, spec);
        layout(*window);
        return 0;
    }
    if (is("stopTimer")) {
        if (argument != 0) {
            const int timerId = reinterpret_cast<const TimerRegistration*>(argument)->timerId;
            ::KillTimer(window->native, static_cast<UINT_PTR>(timerId));
            std::erase_if(window->timers, [&](const TimerRegistration& t) { return t.timerId == timerId; });
        }
        return 0;
    }
    if (is("setVertical")) {
        // A scroll bar stands up (1) or lies down (0).
        if (control != nullptr && control->native != nullptr && same(control->spec.type, "scrollbar")) {
            control->vertical = argument != 0;
            LONG_PTR style = ::GetWindowLongPtrA(control->native, GWL_STYLE);
            style = control->vertical ? (style | SBS_VERT) : (style & ~static_cast<LONG_PTR>(SBS_VERT));
            ::SetWindowLongPtrA(control->native, GWL_STYLE, style);
            ::SetWindowPos(control->native, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            ::InvalidateRect(control->native, nullptr, TRUE);
        }
        return 0;
    }
    if (is("setAutoResize")) {
        // A picture given by file is fitted to its control (1) or shown at its own size (0).
        if (control != nullptr) {
            control->autoResize = argument != 0;
            if (control->native != nullptr) {
                ::InvalidateRect(control->native, nullptr, TRUE);
            }
        }
        return 0;
    }
    return 0;
}

}  // namespace host
