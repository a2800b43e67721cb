#pragma once
/// How often the engine answers peers' DCC requests by itself.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace irc::dcc {

/// Our own lines in answer to peers' requests, in any minute.
inline constexpr std::size_t kAnswersPerMinute = 10;
/// New offers taken from peers in any minute, however many were answered meanwhile: each one is a
/// prompt or a transfer window.
inline constexpr std::size_t kPeerOffersPerMinute = 30;

/// The lines we send on our own in answer to peers' requests (a refusal of encryption, a forwarded
/// offer): at most `perMinute` in any minute, the rest dropped, so that a flood of requests never
/// becomes a flood of our own lines on the server.
class ReplyBudget {
public:
    explicit ReplyBudget(std::size_t perMinute) : perMinute_(perMinute) {}
    /// True, and counted, when one more line may go at `now` (seconds).
    bool take(std::int64_t now);

private:
    std::size_t perMinute_;
    std::deque<std::int64_t> sent_;
};

}  // namespace irc::dcc
