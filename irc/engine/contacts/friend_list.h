#pragma once
/// Users the user trusts, recognised by host masks, each with access letters per channel. The
/// entry "All Channels" stands for every channel the friend has no entry of its own for. Lists are
/// newest first; the loader appends, so that a saved list comes back in its saved order.

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

inline constexpr std::string_view kAllChannels = "All Channels";

struct FriendChannel {
    std::string channel;
    unsigned access = 0;
};

struct Friend {
    std::string nick;
    /// Newest first.
    std::vector<std::string> masks;
    /// Newest first.
    std::vector<FriendChannel> channels;

    /// The first mask that matches nick!user@host.
    const std::string* matchingMask(std::string_view userMask) const;
    /// The mask equal to this one without case.
    const std::string* hostMask(std::string_view mask) const;
    FriendChannel* channel(std::string_view name);
    const FriendChannel* channel(std::string_view name) const;
    /// The entry of the channel, else the "All Channels" entry.
    const FriendChannel* access(std::string_view channel) const;
    bool removeMask(std::string_view mask);
    bool removeChannel(std::string_view name);
};

/// Where a loaded entry goes: the head of its list (a new entry) or its tail (restoring a file).
enum class Placement { Newest, Oldest };

class FriendList {
public:
    Friend* find(std::string_view nick);
    const Friend* find(std::string_view nick) const;
    /// The first friend, in list order, one of whose masks matches nick!user@host.
    const Friend* firstMatching(std::string_view userMask) const;

    /// A friend with no masks and an "All Channels" entry without letters.
    Friend& load(std::string_view nick, Placement placement = Placement::Newest);
    /// A friend with no channel entry at all.
    Friend& create(std::string_view nick, Placement placement = Placement::Newest);
    /// A new entry without letters; none for "All Channels" or a listed channel.
    FriendChannel* loadChannel(Friend& person, std::string_view channel,
                               Placement placement = Placement::Newest);
    bool remove(std::string_view nick);

    const std::list<Friend>& all() const { return friends_; }
    bool empty() const { return friends_.empty(); }
    void clear() { friends_.clear(); }

private:
    std::list<Friend> friends_;
};

}  // namespace irc
