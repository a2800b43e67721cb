#pragma once
/// Mutes a sender who produces too many messages in a short time. One record per (connection, nick),
/// found by folded nick; the nick is counted without the "@" or "+" that SHOW_OV puts before it.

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
    void clear() { records_.clear(); }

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
    std::unordered_map<Key, Record, KeyHash> records_;
};

}  // namespace irc
