/*
 * Decides for each incoming line whether it is delivered or swallowed, from a count and a start
 * time kept per connection and folded nick. A record counts lines in a window; reaching the limit
 * in time turns it into a mute, whose start is kept in the same `windowStart`. Old records are
 * pruned as the table grows. Separate per-connection bounds, made on first use, limit automatic
 * answers and opened windows.
 */
#include "irc/engine/state/flood_gate.h"

#include <algorithm>

namespace irc {

namespace {

constexpr int kAnswersPerSpan = 4;
constexpr int kAnswerSpan = 2;
constexpr int kWindowsPerSpan = 10;
constexpr int kWindowSpan = 60;
/// A flood is reported again only after this long without a refusal.
constexpr int kFloodQuiet = 60;

}  // namespace

std::string_view FloodGate::countedNick(std::string_view nick) {
    if (!nick.empty() && (nick.front() == '@' || nick.front() == '+')) {
        nick.remove_prefix(1);
    }
    return nick;
}

bool FloodGate::isExcluded(std::string_view exclude, std::string_view nick) {
    // Takes one name per round, skipping spaces before it and passing over empty ones: "amy, bob"
    // yields "amy", then "bob".
    while (!exclude.empty()) {
        const std::size_t comma = exclude.find(',');
        std::string_view name = exclude.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        if (!name.empty() && base::equalsFolded(name, nick)) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        exclude.remove_prefix(comma + 1);
    }
    return false;
}

FloodGate::Outcome FloodGate::check(int connectionId, const std::string* sender, std::string_view ownNick,
                                    std::optional<std::string_view> channel, std::int64_t now,
                                    const FloodLimits& limits) {
    if (sender == nullptr) {
        return {};
    }
    const std::string_view nick = countedNick(*sender);
    // The user's own lines are never counted and create no record.
    if (base::equalsFolded(nick, ownNick)) {
        return {};
    }
    // Pruning comes before the record is looked up, because it may erase that very record and
    // leave `it` dangling.
    if (records_.size() >= pruneAt_) {
        prune(now, limits);
    }
    auto [it, created] = records_.try_emplace(Key{connectionId, base::toAsciiLower(nick)});
    Record& record = it->second;
    if (created) {
        record.windowStart = now;
        // Only the line that creates the record sets its channel; later lines elsewhere do not
        // change it. `forgetChannel` relies on this.
        if (channel) {
            record.channel = std::string(*channel);
        }
    }
    if (record.muted) {
        // Swallowed lines leave `windowStart` alone, so they do not prolong the mute. With a wait
        // of 15, a mute begun at 102 swallows through 116, and a line at 117 is delivered as the
        // first of a new window.
        if (now - record.windowStart < limits.wait) {
            return {.verdict = Verdict::Swallow};
        }
        record.muted = false;
        record.windowStart = now;
        record.count = 0;
    }
    ++record.count;
    if (record.count != limits.count) {
        return {};
    }
    const std::string shown(nick);
    if (now - record.windowStart <= limits.seconds) {
        // From here on this is the start of the mute, or of the next window for an excluded nick.
        record.windowStart = now;
        if (!isExcluded(limits.exclude, nick)) {
            record.muted = true;
            return {.verdict = Verdict::Swallow,
                    .status = "*** Flood detected from " + shown + ". Ignoring for " +
                              std::to_string(limits.wait) + " seconds.\n"};
        }
        record.count = 0;
        return {.status = "*** Flood detected from " + shown + ". NOT IGNORING due to EXCLUSION."};
    }
    // Too slow for a flood: counting starts over from zero, so this line is not part of the new
    // window.
    record.windowStart = now;
    record.count = 0;
    return {};
}

void FloodGate::prune(std::int64_t now, const FloodLimits& limits) {
    // A record whose window and mute are both over holds nothing more against its sender.
    const std::int64_t idle = std::max(limits.seconds, limits.wait);
    std::erase_if(records_, [&](const auto& entry) { return now - entry.second.windowStart > idle; });
    // The next pruning waits until the table has doubled, so that a large table is not scanned for
    // each new line: 700 survivors give 1400, 300 give the minimum of 1024.
    pruneAt_ = std::max(kRecordsBeforePruning, 2 * records_.size());
}

void FloodGate::clear() {
    records_.clear();
    pruneAt_ = kRecordsBeforePruning;
    answers_.clear();
    windows_.clear();
}

RateBound::Verdict FloodGate::takeAnswer(int connectionId, std::int64_t now) {
    // `try_emplace` builds the bound on the connection's first answer and afterwards returns the
    // existing one with its state.
    return answers_.try_emplace(connectionId, kAnswersPerSpan, kAnswerSpan, kFloodQuiet)
        .first->second.take(now);
}

RateBound::Verdict FloodGate::takeWindow(int connectionId, std::int64_t now) {
    return windows_.try_emplace(connectionId, kWindowsPerSpan, kWindowSpan, kFloodQuiet)
        .first->second.take(now);
}

// A mute held in such a record ends with it. Records created by a line outside a channel have no
// channel and stay.
void FloodGate::forgetChannel(std::string_view channel) {
    std::erase_if(records_, [&](const auto& entry) {
        return entry.second.channel && base::equalsFolded(*entry.second.channel, channel);
    });
}

}  // namespace irc
