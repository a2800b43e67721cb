#pragma once
/// The host window as the plug-in reaches it: records posted or sent with WM_USER+20 and WM_USER+21,
/// and component requests sent with WM_USER+80 and answered synchronously.

#include "irc/engine/bridge/window_sink.h"

#include "sdk/host_request.h"

#include <windows.h>

#include <atomic>

namespace irc {

class HostWindow final : public WindowSink, public sdk::RequestPort {
public:
    void set(HWND window) { window_.store(window); }
    HWND get() const { return window_.load(); }

    bool post(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) override;
    void send(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) override;
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                          void* block) override;

private:
    std::atomic<HWND> window_{nullptr};
};

}  // namespace irc
