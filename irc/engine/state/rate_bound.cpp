#include "irc/engine/state/rate_bound.h"

namespace irc {

RateBound::Verdict RateBound::take(std::int64_t now) {
    while (!taken_.empty() && now - taken_.front() >= span_) {
        taken_.pop_front();
    }
    if (taken_.size() < static_cast<std::size_t>(limit_)) {
        taken_.push_back(now);
        return Verdict::Allow;
    }
    const bool first = !lastRefusal_ || now - *lastRefusal_ >= quiet_;
    lastRefusal_ = now;
    return first ? Verdict::RefuseFirst : Verdict::Refuse;
}

}  // namespace irc
