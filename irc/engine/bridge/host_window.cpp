/*
 * Turns the bridge's records and requests into Win32 messages to the window handle currently
 * stored, either queued or handled before the call returns.
 */
#include "irc/engine/bridge/host_window.h"

namespace irc {

bool HostWindow::post(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) {
    return ::PostMessageA(get(), static_cast<UINT>(message), static_cast<WPARAM>(wParam),
                          static_cast<LPARAM>(lParam)) != FALSE;
}

void HostWindow::send(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) {
    ::SendMessageA(get(), static_cast<UINT>(message), static_cast<WPARAM>(wParam),
                   static_cast<LPARAM>(lParam));
}

std::intptr_t HostWindow::request(sdk::Component target, std::int32_t code, std::int32_t instance,
                                  void* block) {
    // Read once, so the check and the send use the same handle even if another thread calls set in
    // between.
    HWND window = get();
    if (window == nullptr) {
        return 0;
    }
    // The frame can live on the stack because SendMessageA returns only after the window has
    // handled the message.
    sdk::HostRequest frame = sdk::makeHostRequest(target, code, instance);
    return static_cast<std::intptr_t>(
        ::SendMessageA(window, static_cast<UINT>(sdk::HostMessage::componentRequest),
                       reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block)));
}

}  // namespace irc
