#include "richtext/control/find_dialog.h"

#include <array>

#include "richtext/control/dialog_template.h"
#include "richtext/control/native_window.h"

namespace richtext {
namespace {

constexpr UINT_PTR kFocusTimer = 1001;
constexpr int kMaxSearchText = 1024;

DialogTemplate findTemplate() {
    DialogTemplate dialog("Find ", 236, 62, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_3DLOOK);
    dialog.addItem(DialogItemClass::Static, 0xFFFF, "Find:", 7, 9, 24, 8, SS_LEFT);
    dialog.addItem(DialogItemClass::Edit, FindDialog::kSearchText, "", 34, 7, 134, 13,
                   ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, FindDialog::kMatchCase, "Match &Case", 7, 42, 60, 10,
                   BS_AUTOCHECKBOX | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, 0xFFFF, "Direction", 80, 24, 88, 30, BS_GROUPBOX);
    dialog.addItem(DialogItemClass::Button, FindDialog::kUp, "&Up", 86, 37, 34, 10,
                   BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, FindDialog::kDown, "&Down", 124, 37, 40, 10, BS_AUTORADIOBUTTON);
    dialog.addItem(DialogItemClass::Button, FindDialog::kFindNext, "&Find Next", 176, 6, 53, 14,
                   BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, FindDialog::kCancel, "&Cancel", 176, 24, 53, 14,
                   BS_PUSHBUTTON | WS_TABSTOP);
    return dialog;
}

void centreOver(HWND dialog, HWND parent) {
    RECT parentRect{};
    RECT dialogRect{};
    ::GetWindowRect(parent, &parentRect);
    ::GetWindowRect(dialog, &dialogRect);
    const int width = dialogRect.right - dialogRect.left;
    const int height = dialogRect.bottom - dialogRect.top;
    RECT placed{parentRect.left + (parentRect.right - parentRect.left - width) / 2,
                parentRect.top + (parentRect.bottom - parentRect.top - height) / 2, 0, 0};
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    clampToMonitor(placed);
    ::SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

void FindDialog::show(HWND parent, HINSTANCE instance, Search search, HWND hostWindow) {
    if (dialog_) {
        ::SetForegroundWindow(dialog_.get());
        return;
    }
    search_ = std::move(search);
    hostWindow_ = hostWindow;
    DialogTemplate dialogTemplate = findTemplate();
    createRegisteredDialog(instance, dialogTemplate.get(), parent, procedure, reinterpret_cast<LPARAM>(this),
                           hostWindow);
    if (dialog_) {
        ::ShowWindow(dialog_.get(), SW_SHOW);
    }
}

void FindDialog::destroy() {
    dialog_.reset();
}

void FindDialog::onInit(HWND dialog) {
    dialog_.reset(dialog);
    centreOver(dialog, ::GetParent(dialog) != nullptr ? ::GetParent(dialog) : ::GetWindow(dialog, GW_OWNER));
    ::CheckDlgButton(dialog, kUp, BST_CHECKED);
    ::CheckDlgButton(dialog, kDown, BST_UNCHECKED);
    ::SendDlgItemMessageA(dialog, kSearchText, EM_LIMITTEXT, kMaxSearchText - 1, 0);
    ::SetFocus(::GetDlgItem(dialog, kSearchText));
    // The host activates the dialog after creation; focus the text again once that is done.
    ::SetTimer(dialog, kFocusTimer, 0, nullptr);
}

void FindDialog::findNext() {
    std::array<char, kMaxSearchText> text{};
    ::GetDlgItemTextA(dialog_.get(), kSearchText, text.data(), static_cast<int>(text.size()));
    const bool matchCase = ::IsDlgButtonChecked(dialog_.get(), kMatchCase) == BST_CHECKED;
    const bool up = ::IsDlgButtonChecked(dialog_.get(), kUp) == BST_CHECKED;
    const std::string wanted(text.data());
    if (search_ && !search_(wanted, matchCase, up) && dialog_) {
        reportNotFound(wanted);
    }
}

void FindDialog::reportNotFound(const std::string& text) {
    const std::string message = "Cannot find the text '" + text + "'";
    ::MessageBoxA(dialog_.get(), message.c_str(), "Velloran Alert: Text not found",
                  MB_OK | MB_ICONEXCLAMATION);
    if (dialog_) {
        ::SendDlgItemMessageA(dialog_.get(), kSearchText, EM_SETSEL, 0, -1);
        ::SetFocus(::GetDlgItem(dialog_.get(), kSearchText));
    }
}

INT_PTR CALLBACK FindDialog::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<FindDialog*>(lParam)->onInit(dialog);
        return FALSE;
    }
    auto* self = reinterpret_cast<FindDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_TIMER:
            if (wParam == kFocusTimer) {
                ::KillTimer(dialog, kFocusTimer);
                ::SetFocus(::GetDlgItem(dialog, kSearchText));
            }
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kFindNext) {
                self->findNext();
            } else if (LOWORD(wParam) == kCancel) {
                self->dialog_.reset();
            }
            return TRUE;
        case WM_CLOSE:
            self->dialog_.reset();
            return TRUE;
        case WM_DESTROY:
            ::SetWindowLongPtrA(dialog, DWLP_USER, 0);
            unregisterDialog(dialog, self->hostWindow_);
            self->dialog_.release();  // destroyed already
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace richtext
