#pragma once
/// The three window messages that carry everything between the plug-ins and the host window.

#include <cstdint>

namespace sdk {

/// WM_USER of Windows, kept here so that the portable code needs no Windows header.
inline constexpr std::uint32_t kWindowMessageUser = 0x0400;

enum class HostMessage : std::uint32_t {
    /// wParam an `EventRecord`, lParam 0; posted, or sent for the events that must be waited for.
    engineEvent = kWindowMessageUser + 20,
    /// wParam a `NickListOperation`, lParam its `NickRecord` or `NickRenamePair`.
    nickListOperation = kWindowMessageUser + 21,
    /// wParam a `HostRequest`, lParam the argument block; always sent, the result is the answer.
    componentRequest = kWindowMessageUser + 80,
};

static_assert(static_cast<std::uint32_t>(HostMessage::componentRequest) == 0x450);

}  // namespace sdk
