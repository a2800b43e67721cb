#pragma once
/// Mutes a sender who produces too many messages in a short time. One record per (connection, nick),
/// found by folded nick; the nick is counted without the "@" or "+" that SHOW_OV puts before it.
/// Since many senders can do together what one may not, it also bounds per connection what all
/// of them can make the program do: the answers it sends them and the windows it opens for them.

#include "irc/engine/state/rate_bound.h"

#include "base/ascii.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace irc {

struct FloodLimits {
    int count = 10;
    int seconds = 2;
    int wait = 15;
    /// Comma-separated nicks that are never muted.
    std::string exclude;
};

class FloodGate {
public:
    enum class Verdict { Deliver, Swallow };
    struct Outcome {
        Verdict verdict = Verdict::Deliver;
        /// A status line for the sender's console when a flood was detected.
        std::optional<std::string> status;
    };

    /// `nick` is the event's sender (null for none), `ownNick` the user's on that connection;
    /// `channel` is the window of a channel message, notice or action.
    Outcome check(int connectionId, const std::string* nick, std::string_view ownNick,
                  std::optional<std::string_view> channel, std::int64_t now, const FloodLimits& limits);
    /// Forgets every record created by a line in that channel (the channel was left).
    void forgetChannel(std::string_view channel);
    std::size_t size() const { return records_.size(); }
    void clear();

    /// An automatic answer to someone else's line: a few every two seconds, so that strangers
    /// cannot make the user flood the server, nor queue the user's own lines behind answers.
    RateBound::Verdict takeAnswer(int connectionId, std::int64_t now);
    /// A window that a stranger's line opens: ten a minute; the lines beyond go to the console.
    RateBound::Verdict takeWindow(int connectionId, std::int64_t now);

    /// The nick as counted: one leading "@" or "+" removed.
    static std::string_view countedNick(std::string_view nick);
    static bool isExcluded(std::string_view exclude, std::string_view nick);

private:
    struct Record {
        bool muted = false;
        std::optional<std::string> channel;
        int count = 0;
        std::int64_t windowStart = 0;
    };
    struct Key {
        int connectionId;
        std::string folded;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.folded) ^ static_cast<std::size_t>(key.connectionId);
        }
    };
    /// Drops the records that would act as new ones, once the records have grown this far, so
    /// that a flood of ever new nicks does not keep its records until the plug-in is unloaded.
    void prune(std::int64_t now, const FloodLimits& limits);
    static constexpr std::size_t kRecordsBeforePruning = 1024;

    std::unordered_map<Key, Record, KeyHash> records_;
    std::size_t pruneAt_ = kRecordsBeforePruning;
    std::unordered_map<int, RateBound> answers_;
    std::unordered_map<int, RateBound> windows_;
};

}  // namespace irc
