/*
 * Ties a C++ object to a dialog window: the object travels to the window procedure as the creation
 * parameter, is kept in the window's user data and is deleted on WM_NCDESTROY. Until then the
 * procedure hands messages to the virtual handlers. Teardown has a fixed order: `onDestroy`,
 * unregistering from the host, `onEnd`, then deletion. Dialogs must therefore be made with `new`,
 * and a call that may close the window must be the last to use the object.
 */
#include "irc/dialogs/framework/modeless_dialog.h"

#include "irc/dialogs/framework/placement.h"

#include <commctrl.h>

#include <vector>

namespace irc::dialogs {
namespace {

ScreenMetrics systemScreens() {
    return ScreenMetrics{
        .primaryWidth = GetSystemMetrics(SM_CXSCREEN),
        .primaryHeight = GetSystemMetrics(SM_CYSCREEN),
        .monitorCount = GetSystemMetrics(SM_CMONITORS),
        .virtualScreen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}};
}

void tellHost(sdk::RequestPort* host, sdk::VelloranCode code, HWND window) {
    if (host != nullptr) {
        host->request(sdk::Component::velloran, static_cast<std::int32_t>(code), sdk::kHostInstance, window);
    }
}

}  // namespace

void initialiseCommonControls() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                            ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

bool ModelessDialog::create(int templateId, HWND parent) {
    window_ = CreateDialogParamA(environment_.module, MAKEINTRESOURCEA(templateId), parent, procedure,
                                 reinterpret_cast<LPARAM>(this));
    if (window_ == nullptr) {
        return false;
    }
    // Told only once the window exists; `registered_` then makes `ended` undo exactly this, and a
    // page made by `createPage` never unregisters.
    tellHost(environment_.host, sdk::VelloranCode::registerDialog, window_);
    registered_ = true;
    return true;
}

bool ModelessDialog::createPage(int templateId, HWND parent) {
    window_ = CreateDialogParamA(environment_.module, MAKEINTRESOURCEA(templateId), parent, procedure,
                                 reinterpret_cast<LPARAM>(this));
    return window_ != nullptr;
}

void ModelessDialog::close() {
    DestroyWindow(window_);  // the window owns this object, which ends with it
}

void ModelessDialog::centreAndShow(HWND parent) {
    RECT own{};
    GetWindowRect(window_, &own);
    std::optional<ScreenRect> around;
    RECT outer{};
    // A minimised parent has no useful place on the screen, so it counts as none and the primary
    // screen is used.
    if (parent != nullptr && !IsIconic(parent) && GetWindowRect(parent, &outer)) {
        // Win32 gives edges, the placement code wants sizes: edges 100, 50, 500, 350 become a 400
        // by 300 rectangle at (100, 50).
        around = ScreenRect{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    }
    const ScreenPoint at = centreDialog(around, own.right - own.left, own.bottom - own.top, systemScreens());
    SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOW);
}

bool ModelessDialog::onCommand(int control, int) {
    if (control == IDCANCEL) {
        close();
        return true;
    }
    return false;
}

std::string ModelessDialog::itemText(int control, std::size_t limit) const {
    // One byte more for the terminator: a limit of 10 gives 11 bytes and at most 10 characters.
    // The returned length leaves the terminator out and is 0 for an empty text.
    std::vector<char> text(limit + 1);
    const UINT length = GetDlgItemTextA(window_, control, text.data(), static_cast<int>(text.size()));
    return std::string(text.data(), length);
}

void ModelessDialog::ended() {
    if (registered_) {
        // Needs the handle, so `window_` is cleared last; `onEnd` can still read it too.
        tellHost(environment_.host, sdk::VelloranCode::unregisterDialog, window_);
    }
    if (onEnd) {
        onEnd();
    }
    window_ = nullptr;
}

INT_PTR CALLBACK ModelessDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<ModelessDialog*>(lParam);
        // Stored before `onInit`, so that messages its own calls send to the dialog already find
        // the object. `window_` is set here as well because CreateDialogParamA has not returned
        // yet.
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        dialog->window_ = window;
        return dialog->onInit() ? TRUE : FALSE;
    }
    auto* dialog = reinterpret_cast<ModelessDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is attached
    // yet.
    if (dialog == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            return dialog->onCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_DESTROY:
            // Also when the owner goes first: the host forgets the window and the slot clears.
            dialog->onDestroy();
            dialog->ended();
            return FALSE;
        case WM_NCDESTROY:
            // Cleared before the delete so that no later message can reach the dead object.
            SetWindowLongPtrA(window, DWLP_USER, 0);
            delete dialog;
            return FALSE;
        default:
            break;
    }
    if (const auto handled = dialog->onMessage(message, wParam, lParam)) {
        // A dialog procedure's return value only says that the message was handled; the message's
        // own result goes through DWLP_MSGRESULT.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, *handled);
        return TRUE;
    }
    return FALSE;
}

}  // namespace irc::dialogs
