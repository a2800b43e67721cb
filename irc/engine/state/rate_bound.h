#pragma once
/// Lets at most a number of things happen in any span of seconds, and tells the first refusal of a
/// flood from the ones that follow it, so that a flood is reported once and not once per line.

#include <cstdint>
#include <deque>
#include <optional>

namespace irc {

class RateBound {
public:
    /// At most `limit` in any `span` seconds; a refusal begins a new flood when none came in the
    /// `quiet` seconds before it.
    RateBound(int limit, int span, int quiet) : limit_(limit), span_(span), quiet_(quiet) {}

    enum class Verdict { Allow, RefuseFirst, Refuse };
    Verdict take(std::int64_t now);

private:
    int limit_;
    int span_;
    int quiet_;
    std::deque<std::int64_t> taken_;
    std::optional<std::int64_t> lastRefusal_;
};

}  // namespace irc
