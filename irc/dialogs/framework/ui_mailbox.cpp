#include "irc/dialogs/framework/ui_mailbox.h"

namespace irc::dialogs {
namespace {

constexpr const char* kClassName = "VelloranIrcMailbox";
constexpr UINT kWorkQueued = WM_APP + 1;

}  // namespace

UiMailbox::UiMailbox(HINSTANCE module) {
    WNDCLASSA kind{};
    kind.lpfnWndProc = procedure;
    kind.hInstance = module;
    kind.lpszClassName = kClassName;
    RegisterClassA(&kind);  // fails harmlessly when the class exists already
    window_.reset(CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, this));
}

UiMailbox::~UiMailbox() {
    if (window_) {
        // Work still queued is dropped with the object, not run by a window that outlives it.
        SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
        window_.reset();
    }
}

void UiMailbox::post(std::function<void()> work) {
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        first = queued_.empty();
        queued_.push_back(std::move(work));
    }
    if (first && window_) {
        PostMessageA(window_.get(), kWorkQueued, 0, 0);
    }
}

void UiMailbox::runQueued() {
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        work.swap(queued_);
    }
    for (const auto& step : work) {
        step();
    }
}

LRESULT CALLBACK UiMailbox::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == kWorkQueued) {
        if (auto* mailbox = reinterpret_cast<UiMailbox*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            mailbox->runQueued();
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace irc::dialogs
