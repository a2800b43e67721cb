#include "irc/engine/contacts/friend_list.h"

#include "base/ascii.h"
#include "irc/engine/protocol/mask_match.h"

#include <algorithm>

namespace irc {

const std::string* Friend::matchingMask(std::string_view userMask) const {
    const auto found = std::find_if(masks.begin(), masks.end(),
                                    [&](const std::string& m) { return matchMask(m, userMask); });
    return found == masks.end() ? nullptr : &*found;
}

const std::string* Friend::hostMask(std::string_view mask) const {
    const auto found = std::find_if(masks.begin(), masks.end(),
                                    [&](const std::string& m) { return base::equalsFolded(m, mask); });
    return found == masks.end() ? nullptr : &*found;
}

FriendChannel* Friend::channel(std::string_view name) {
    const auto found = std::find_if(channels.begin(), channels.end(), [&](const FriendChannel& c) {
        return base::equalsFolded(c.channel, name);
    });
    return found == channels.end() ? nullptr : &*found;
}

const FriendChannel* Friend::channel(std::string_view name) const {
    return const_cast<Friend*>(this)->channel(name);
}

const FriendChannel* Friend::access(std::string_view name) const {
    if (const FriendChannel* own = channel(name)) {
        return own;
    }
    return channel(kAllChannels);
}

bool Friend::removeMask(std::string_view mask) {
    const auto found = std::find_if(masks.begin(), masks.end(),
                                    [&](const std::string& m) { return base::equalsFolded(m, mask); });
    if (found == masks.end()) {
        return false;
    }
    masks.erase(found);
    return true;
}

bool Friend::removeChannel(std::string_view name) {
    const auto found = std::find_if(channels.begin(), channels.end(), [&](const FriendChannel& c) {
        return base::equalsFolded(c.channel, name);
    });
    if (found == channels.end()) {
        return false;
    }
    channels.erase(found);
    return true;
}

Friend* FriendList::find(std::string_view nick) {
    const auto found = std::find_if(friends_.begin(), friends_.end(),
                                    [&](const Friend& f) { return base::equalsFolded(f.nick, nick); });
    return found == friends_.end() ? nullptr : &*found;
}

const Friend* FriendList::find(std::string_view nick) const {
    return const_cast<FriendList*>(this)->find(nick);
}

const Friend* FriendList::firstMatching(std::string_view userMask) const {
    for (const Friend& person : friends_) {
        if (person.matchingMask(userMask)) {
            return &person;
        }
    }
    return nullptr;
}

Friend& FriendList::load(std::string_view nick, Placement placement) {
    Friend person{.nick = std::string(nick)};
    person.channels.push_back(FriendChannel{.channel = std::string(kAllChannels)});
    if (placement == Placement::Oldest) {
        return friends_.emplace_back(std::move(person));
    }
    return friends_.emplace_front(std::move(person));
}

Friend& FriendList::create(std::string_view nick, Placement placement) {
    if (placement == Placement::Oldest) {
        return friends_.emplace_back(Friend{.nick = std::string(nick)});
    }
    return friends_.emplace_front(Friend{.nick = std::string(nick)});
}

FriendChannel* FriendList::loadChannel(Friend& person, std::string_view channel, Placement placement) {
    if (base::equalsFolded(channel, kAllChannels) || person.channel(channel)) {
        return nullptr;
    }
    FriendChannel entry{.channel = std::string(channel)};
    if (placement == Placement::Oldest) {
        return &person.channels.emplace_back(std::move(entry));
    }
    return &*person.channels.insert(person.channels.begin(), std::move(entry));
}

bool FriendList::remove(std::string_view nick) {
    const auto found = std::find_if(friends_.begin(), friends_.end(),
                                    [&](const Friend& f) { return base::equalsFolded(f.nick, nick); });
    if (found == friends_.end()) {
        return false;
    }
    friends_.erase(found);
    return true;
}

}  // namespace irc
