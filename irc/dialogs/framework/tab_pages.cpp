/*
 * Fills a tab control and runs the pages shown inside it. `TabPage::open` creates a page, whose
 * `onInit` applies the theme texture, and then fits it to the control's display area. After that
 * the page paints its optional icon and passes commands to its callback first, then OK and Cancel
 * to its parent.
 */
#include "irc/dialogs/framework/tab_pages.h"

#include <commctrl.h>

#include "win32/unique_handle.h"

namespace irc::dialogs {
namespace {

/// The flag that asks for the tab control's page texture.
constexpr DWORD kTabTexture = 4;

using EnableThemeTexture = HRESULT(WINAPI*)(HWND, DWORD);

}  // namespace

void insertTabs(HWND tabs, const std::vector<const char*>& labels) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>(labels[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    }
}

void applyTabTexture(HWND page) {
    // Looked up at run time, so a system without the library or the export just keeps the plain
    // background.
    const win32::Module theme(LoadLibraryA("uxtheme.dll"));
    if (!theme) {
        return;
    }
    if (auto enable = reinterpret_cast<EnableThemeTexture>(
            reinterpret_cast<void*>(GetProcAddress(theme.get(), "EnableThemeDialogTexture")))) {
        enable(page, kTabTexture);
    }
}

void placeInTabs(HWND tabs, HWND page) {
    RECT area{};
    GetWindowRect(tabs, &area);
    // Screen to parent coordinates, both corners at once. The page is positioned in these, so its
    // owner should be the tab control's parent.
    MapWindowPoints(nullptr, GetParent(tabs), reinterpret_cast<POINT*>(&area), 2);
    // FALSE turns the control's window rectangle into the display area below and within the tabs.
    TabCtrl_AdjustRect(tabs, FALSE, &area);
    SetWindowPos(page, tabs, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
}

// The returned page belongs to its window and ends with it; the caller deletes nothing. Null means
// that creation failed.
TabPage* TabPage::open(const DialogEnvironment& environment, int templateId, HWND owner, HWND tabs) {
    auto* page = new TabPage(environment);
    if (!page->createPage(templateId, owner)) {
        delete page;
        return nullptr;
    }
    placeInTabs(tabs, page->window());
    return page;
}

bool TabPage::onInit() {
    applyTabTexture(window());
    // False keeps the system from moving the focus into the page.
    return false;
}

void TabPage::showIcon(int iconId, POINT at) {
    icon_ = std::make_unique<PageIcon>(environment().module, iconId);
    iconAt_ = at;
    // Erases the background too, so an earlier icon does not show through the new one.
    InvalidateRect(window(), nullptr, TRUE);
}

std::optional<INT_PTR> TabPage::onMessage(UINT message, WPARAM wParam, LPARAM) {
    if (!icon_ || (message != WM_PAINT && message != WM_PRINTCLIENT)) {
        return std::nullopt;
    }
    // The caller supplies the device context here, so BeginPaint must not be used.
    if (message == WM_PRINTCLIENT) {
        icon_->paint(window(), reinterpret_cast<HDC>(wParam), iconAt_);
        // Zero is a result and marks the message as handled, unlike nullopt.
        return 0;
    }
    PAINTSTRUCT paint{};
    // Also validates the update region; without it WM_PAINT would keep coming.
    const HDC dc = BeginPaint(window(), &paint);
    icon_->paint(window(), dc, iconAt_);
    EndPaint(window(), &paint);
    return 0;
}

bool TabPage::onCommand(int control, int notification) {
    if (commands && commands(control, notification)) {
        return true;
    }
    if (control == IDOK || control == IDCANCEL) {
        // Left to the base, Cancel would destroy only this page; sent on, it reaches the dialog
        // around it.
        SendMessageA(GetParent(window()), WM_COMMAND, MAKEWPARAM(control, notification), 0);
        return true;
    }
    return false;
}

}  // namespace irc::dialogs
