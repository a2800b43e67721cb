#include "irc/engine/contacts/friend_changes.h"

#include "base/ascii.h"
#include "irc/engine/contacts/access_letters.h"
#include "irc/engine/contacts/contact_masks.h"

namespace irc {

Friend* addFriendChannel(FriendList& friends, ContactEnvironment& env, int connectionId,
                         std::string_view nick, std::string_view channel,
                         std::optional<std::string_view> access) {
    Friend* person = friends.find(nick);
    if (!person) {
        env.status(connectionId, "*** " + std::string(nick) + " is not on your friends list.\n");
        return nullptr;
    }
    if (person->channel(channel)) {
        env.status(connectionId,
                   "*** " + std::string(channel) + " is already on " + person->nick + "'s channel list.\n");
        return nullptr;
    }
    FriendChannel& entry =
        *person->channels.insert(person->channels.begin(), FriendChannel{.channel = std::string(channel)});
    if (access) {
        // Letters typed without a sign are meant to be given.
        entry.access = parseFriendFlags(*access, entry.access, FlagStart::Adding);
        env.status(connectionId, "*** Added " + std::string(channel) + "[" + std::string(*access) + "] to " +
                                     person->nick + "'s channel list.\n");
    } else if (!base::equalsFolded(channel, kAllChannels)) {
        env.status(connectionId,
                   "*** Added " + std::string(channel) + "[none] to " + person->nick + "'s channel list.\n");
    }
    return person;
}

void addFriendAfterLookup(FriendList& friends, ContactEnvironment& env, int connectionId, MaskSource source,
                          std::string_view nick, std::optional<std::string_view> text) {
    if (source == MaskSource::LookedUp) {
        if (!text) {
            return;
        }
        const FriendMaskResult made = friendAddMask(*text);
        if (!made.mask) {
            if (made.refusal == FriendMaskRefusal::BadHost) {
                env.status(connectionId, "*** Bad mask for " + std::string(nick) + " (" +
                                             std::string(text->substr(text->find('@') + 1)) +
                                             "), ignoring.\n");
            }
            return;
        }
        Friend& person = friends.create(nick);
        person.masks.push_back(*made.mask);
        env.status(connectionId,
                   "*** " + person.nick + " (" + *made.mask + ") has been added to your friends list.\n");
        addFriendChannel(friends, env, connectionId, person.nick, kAllChannels, std::nullopt);
        return;
    }
    Friend& person = friends.create(nick);
    if (text) {
        person.masks.emplace_back(*text);
    }
    env.status(connectionId, "*** " + person.nick + " (" + std::string(text.value_or("none")) +
                                 ") has been added to your friends list.\n");
}

void addFriendMaskAfterLookup(FriendList& friends, ContactEnvironment& env, int connectionId,
                              MaskSource source, std::string_view friendNick, std::string_view text) {
    Friend* person = friends.find(friendNick);
    if (!person) {
        env.status(connectionId, "*** " + std::string(friendNick) + " is not on your friends list.");
        return;
    }
    if (person->hostMask(text)) {
        env.status(connectionId,
                   "*** " + std::string(text) + " already exists for friend " + person->nick + ".");
        return;
    }
    std::string mask(text);
    if (source == MaskSource::LookedUp) {
        const auto made = userHostMask(text);
        if (!made) {
            env.status(connectionId,
                       "*** Bad mask " + std::string(text) + ", ignoring host addition request.");
            return;
        }
        mask = *made;
    }
    person->masks.insert(person->masks.begin(), mask);
    env.status(connectionId, "*** Mask " + mask + " added to " + person->nick + "'s hostmask listing.\n");
}

}  // namespace irc
