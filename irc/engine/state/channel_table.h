#pragma once
/// The channels the user is in, one record per (connection, channel), with their members, modes,
/// bans and the progress of the synchronisation after the join. Members and channels are found by
/// folded name, so lookups do not grow with the channel.

#include "base/ascii.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace irc {

struct ChannelMember {
    std::string nick;
    /// The user@host as the server sent it (a leading "~" kept), so that ban masks built from it
    /// match the user.
    std::optional<std::string> userHost;
    /// The rank letters the member holds, as far as the server has told (a NAMES reply without
    /// multi-prefix names only the highest).
    std::string ranks;
    /// Holds operator or a rank above it.
    bool op = false;
    bool voice = false;
};

struct BanEntry {
    std::string mask;
    std::optional<std::string> setBy;
    std::int64_t time = -1;
};

/// A mode letter's bit in `ChannelRecord::modes`.
enum ChannelMode : std::uint8_t {
    kModeInviteOnly = 1,
    kModeKey = 2,
    kModeLimit = 4,
    kModeModerated = 8,
    kModeNoOutside = 16,
    kModePrivate = 32,
    kModeSecret = 64,
    kModeTopicLock = 128,
};

/// The steps of a join's synchronisation; the join is complete when all three are done.
enum SyncFlag : std::uint8_t {
    kSyncWho = 1,
    kSyncModes = 2,
    kSyncBans = 4,
    kSyncComplete = kSyncWho | kSyncModes | kSyncBans,
};

/// Members newest first, found by folded nick.
class MemberList {
public:
    ChannelMember* find(std::string_view nick);
    const ChannelMember* find(std::string_view nick) const;
    /// Nothing for an empty nick or one already present.
    ChannelMember* add(std::string_view nick);
    bool remove(std::string_view nick);
    bool rename(std::string_view oldNick, std::string_view newNick);
    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }
    auto begin() { return members_.begin(); }
    auto end() { return members_.end(); }

private:
    std::list<ChannelMember> members_;
    std::unordered_map<std::string, std::list<ChannelMember>::iterator, base::FoldedHash, base::FoldedEqual>
        byNick_;
};

/// Bans or exceptions, newest first, unique by folded mask.
class BanList {
public:
    const BanEntry* find(std::string_view mask) const;
    bool add(std::string_view mask, std::optional<std::string> setBy, std::int64_t time);
    bool remove(std::string_view mask);
    const std::vector<BanEntry>& entries() const { return entries_; }

private:
    std::vector<BanEntry> entries_;  // newest last; `entries()` readers walk it backwards for newest first
};

struct ChannelRecord {
    int connectionId = 0;
    std::string name;
    std::optional<std::string> key;
    std::optional<std::string> topic;
    int limit = 0;
    std::uint8_t modes = 0;
    std::uint8_t sync = 0;
    /// The join-complete line has been printed for this join.
    bool joinReported = false;
    bool op = false;
    std::int64_t created = 0;
    MemberList members;
    BanList bans;
    BanList exceptions;
};

class ChannelTable {
public:
    ChannelRecord& create(int connectionId, std::string_view name, std::int64_t now);
    ChannelRecord* find(int connectionId, std::string_view name);
    /// The records of one connection, newest first.
    std::vector<ChannelRecord*> ofConnection(int connectionId);
    bool any() const { return !order_.empty(); }
    /// Removes the record; members are not reported here (the caller does that first).
    void remove(ChannelRecord& record);
    /// The user@host of the first member with that nick that has one, newest channel first.
    std::optional<std::string> findMemberUserHost(int connectionId, std::string_view nick);

private:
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
    static Key keyOf(int connectionId, std::string_view name) {
        return Key{connectionId, base::toAsciiLower(name)};
    }

    std::list<std::unique_ptr<ChannelRecord>> order_;  // newest first
    std::unordered_map<Key, ChannelRecord*, KeyHash> byName_;
};

/// "+" and the letters of the set modes in the order s p m t i n l k, then the limit and the key.
std::string channelModesText(const ChannelRecord& record);

}  // namespace irc
