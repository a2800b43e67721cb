#pragma once
/// The host window as the bridge hands it records: posted (no waiting) or sent (waits until the
/// host's thread has handled it). The Win32 side posts and sends window messages; tests record.

#include "sdk/window_messages.h"

#include <cstdint>

namespace irc {

class WindowSink {
public:
    virtual ~WindowSink() = default;
    /// False when the host's queue refused the message.
    virtual bool post(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) = 0;
    virtual void send(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) = 0;
};

}  // namespace irc
