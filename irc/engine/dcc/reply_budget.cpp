/*
 * Keeps a sliding window of times: take drops those 60 seconds old or more, then records now if
 * there is room.
 */
#include "irc/engine/dcc/reply_budget.h"

namespace irc::dcc {

bool ReplyBudget::take(std::int64_t now) {
    constexpr std::int64_t kMinute = 60;
    while (!sent_.empty() && now - sent_.front() >= kMinute) {
        sent_.pop_front();
    }
    if (sent_.size() >= perMinute_) {
        return false;
    }
    sent_.push_back(now);
    return true;
}

}  // namespace irc::dcc
