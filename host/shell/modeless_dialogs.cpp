#include "host/shell/modeless_dialogs.h"

#include <algorithm>

namespace host {

namespace {

/// The dialogs whose hook is in place; the hook's procedure has no context of its own.
ModelessDialogs* hooked = nullptr;

}  // namespace

void ModelessDialogs::add(HWND dialog) {
    if (dialog != nullptr) {
        dialogs_.push_back(dialog);
    }
}

void ModelessDialogs::remove(HWND dialog) {
    std::erase(dialogs_, dialog);
}

bool ModelessDialogs::take(MSG& message) {
    for (HWND dialog : dialogs_) {
        if (::IsWindow(dialog) && (dialog == message.hwnd || ::IsChild(dialog, message.hwnd)) &&
            ::IsDialogMessageA(dialog, &message)) {
            return true;
        }
    }
    return false;
}

void ModelessDialogs::hookModalLoops() {
    hooked = this;
    modalFilter_.reset(::SetWindowsHookExA(WH_MSGFILTER, modalLoopFilter, nullptr, ::GetCurrentThreadId()));
}

LRESULT CALLBACK ModelessDialogs::modalLoopFilter(int code, WPARAM wParam, LPARAM lParam) {
    // Only keyboard messages need a dialog's navigation; the modal dialog itself is not listed, so
    // its own messages go on to its loop.
    if ((code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX) && lParam != 0 && hooked != nullptr &&
        hooked->modalFilter_) {
        MSG& message = *reinterpret_cast<MSG*>(lParam);
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && hooked->take(message)) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace host
