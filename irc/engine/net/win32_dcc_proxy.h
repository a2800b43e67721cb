#pragma once
/// Outgoing DCC connections through the host's proxy, as the server connection goes: the worker
/// connects to the proxy and runs its handshake for the peer's address, each reply waited for
/// together with the session's wake-up and within a time limit.

#include "irc/engine/net/proxy_port.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include <chrono>
#include <optional>
#include <string>

namespace irc::win32dcc {

/// How long a proxy may take over each step of its handshake.
inline constexpr std::chrono::seconds kProxyStepLimit{30};

struct ProxiedConnect {
    std::optional<OwnedSocket> socket;
    int error = 0;            ///< the socket error of a failed connection, 0 when stopped or refused
    std::string failureLine;  ///< the status line of a failure, empty when stopped
};

/// The peer (address in host order) reached through the proxy of `settings` (which is in use).
/// `proxy` runs the steps on a socket named by its system handle.
ProxiedConnect connectThroughProxy(ProxyPort& proxy, const ProxySettings& settings, std::uint32_t address,
                                   std::uint16_t port, const StopSignal& stop);

}  // namespace irc::win32dcc
