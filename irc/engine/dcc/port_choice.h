#pragma once
/// The listening port of an offer: the first of the configured range that binds. The socket is
/// bound and listening before the offer names it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace irc::dcc {

/// How one bind went. "Access denied" on a port counts as in use: the next port may still bind.
enum class BindStatus { bound, inUse, failed };

struct BindAttempt {
    BindStatus status = BindStatus::failed;
    int error = 0;
};

struct PortChoice {
    std::optional<std::uint16_t> port;
    std::string failureLine;  ///< the status line when no port was bound
};

/// Tries the ports from `first` to `last` (both taken as 16-bit numbers) in turn.
PortChoice choosePort(std::int64_t first, std::int64_t last,
                      const std::function<BindAttempt(std::uint16_t)>& tryBind);

}  // namespace irc::dcc
