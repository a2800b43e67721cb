/*
 * Tries the ports of a range through the caller's tryBind until one binds; a port in use moves the
 * search on, while a failed bind ends it.
 */
#include "irc/engine/dcc/port_choice.h"

namespace irc::dcc {
namespace {

constexpr const char* kNoPortsLine =
    "*** DCC Error: No available ports.  Please wait for existing transfers to finish and try again.";

}  // namespace

PortChoice choosePort(std::int64_t first, std::int64_t last,
                      const std::function<BindAttempt(std::uint16_t)>& tryBind) {
    const auto firstPort = static_cast<std::uint16_t>(first);
    const auto lastPort = static_cast<std::uint16_t>(last);
    // The counter is wider than a port so that a range ending at 65535 stops; a 16-bit one would
    // wrap to 0. If the first port is above the last, nothing is tried.
    for (std::uint32_t port = firstPort; port <= lastPort; ++port) {
        const BindAttempt attempt = tryBind(static_cast<std::uint16_t>(port));
        if (attempt.status == BindStatus::bound) {
            return PortChoice{static_cast<std::uint16_t>(port), {}};
        }
        if (attempt.status == BindStatus::failed) {
            return PortChoice{std::nullopt, "*** DCC Error: Failed to bind socket.  Error code " +
                                                std::to_string(attempt.error) + "."};
        }
    }
    return PortChoice{std::nullopt, kNoPortsLine};
}

}  // namespace irc::dcc
