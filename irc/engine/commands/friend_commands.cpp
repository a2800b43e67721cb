// The friend and enemy list commands.

#include "irc/engine/commands/contact_commands.h"

#include "irc/engine/contacts/access_letters.h"
#include "irc/engine/contacts/enemy_changes.h"
#include "irc/engine/contacts/friend_changes.h"
#include "irc/engine/protocol/tokens.h"

namespace irc {

namespace {

void print(const ContactCommandCall& call, std::string text) {
    call.env.status(call.connectionId, text);
}

// A word holding any of the four characters counts as a mask, and a plain nick has none of them.
// So cmdAddHostMask stores "*!bob@*" as typed, while "bob" is taken as a nick to look up.
bool isMask(std::string_view word) {
    return word.find_first_of("*!@.") != std::string_view::npos;
}

/// The arguments cut at their first blank, without blank skipping.
struct TwoParts {
    std::string_view first;
    std::string_view second;
};
// The cut falls at the first blank and everything after it is kept as it stands: "bob #a" gives
// "bob" and "#a", "bob " gives an empty second part, and two blanks leave one at the start of the
// second. Without a blank there is no result, which the callers answer with their syntax line.
// Both parts are views into the arguments.
std::optional<TwoParts> splitAtBlank(std::string_view arguments) {
    const std::size_t blank = arguments.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    return TwoParts{arguments.substr(0, blank), arguments.substr(blank + 1)};
}

/// Completes at once from a member list, else asks the server and waits.
void lookUpForFriend(const ContactCommandCall& call, LookupEntry entry, MaskSource whenKnown,
                     void (*complete)(FriendList&, ContactEnvironment&, int, MaskSource, std::string_view,
                                      std::string_view)) {
    // entry.key is the nick whose user and host are wanted, entry.subject the friend who receives
    // them. They differ when a friend is given the mask of another nick.
    if (const auto userHost = call.env.memberUserHost(call.connectionId, entry.key)) {
        complete(call.book.friends, call.env, call.connectionId, whenKnown, entry.subject, *userHost);
        return;
    }
    // Copied first, because the entry is moved into the queue below and its key is still needed
    // for the WHOIS line.
    const std::string nick = entry.key;
    // The entry is queued before the request goes out, so it is already waiting when the server's
    // answer arrives.
    if (LookupQueue* queue = call.env.lookups(call.connectionId)) {
        queue->queue(std::move(entry));
    }
    call.env.sendServer(call.connectionId, "WHOIS " + nick + "\n");
}

// Gives addFriendAfterLookup the exact signature that lookUpForFriend takes as its completion. The
// function itself cannot be passed there, as its last parameter also has to take the empty
// optional that cmdAddFriend hands over.
void addFriendFrom(FriendList& friends, ContactEnvironment& env, int connectionId, MaskSource source,
                   std::string_view nick, std::string_view userHost) {
    addFriendAfterLookup(friends, env, connectionId, source, nick, userHost);
}

}  // namespace

void cmdFriend(const ContactCommandCall& call) {
    const FriendList& friends = call.book.friends;
    // This test comes before the name is read, so on an empty list the command prints this line
    // even when a friend was named.
    if (friends.empty()) {
        print(call, "*** Your friend list is currently empty.");
        return;
    }
    std::string_view rest = call.arguments;
    const auto name = splitToken(rest);
    if (!name) {
        for (const Friend& person : friends.all()) {
            print(call, "*** " + person.nick + ":");
        }
        return;
    }
    // A name that is not on the list ends the command without any output.
    const Friend* person = friends.find(*name);
    if (!person) {
        return;
    }
    print(call, "*** " + person->nick + ":");
    print(call, "*** Masks for user " + person->nick + ":");
    for (const std::string& mask : person->masks) {
        print(call, "\t\t" + mask);
    }
    print(call, "*** Channel access for user " + person->nick + ":");
    for (const FriendChannel& channel : person->channels) {
        print(call, "\t\t" + channel.channel + " (+" + friendFlagsText(channel.access) + ")");
    }
}

// The second word decides the path. "bob *!bob@*" adds bob with the typed mask, "bob 0" adds him
// with no mask text, and "bob" alone takes the mask from a member list or from a WHOIS answer.
void cmdAddFriend(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        contactSyntax(call, "[friend] {mask}");
        return;
    }
    // The check stands ahead of all three paths, so a nick already on the list neither changes its
    // entry nor causes a WHOIS.
    if (call.book.friends.find(*nick)) {
        print(call, "*** " + std::string(*nick) + " is already on your friend list.\n");
        return;
    }
    if (const auto mask = splitToken(rest)) {
        const std::optional<std::string_view> text = *mask == "0" ? std::nullopt : std::optional(*mask);
        addFriendAfterLookup(call.book.friends, call.env, call.connectionId, MaskSource::Typed, *nick, text);
        return;
    }
    // Key and subject are the same nick here, since the person looked up is the one who becomes
    // the friend.
    lookUpForFriend(
        call, LookupEntry{.kind = kLookupForFriend, .key = std::string(*nick), .subject = std::string(*nick)},
        MaskSource::LookedUp, addFriendFrom);
}

void cmdAddHostMask(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto person = splitToken(rest);
    if (!person) {
        contactSyntax(call, "[friend] [{username}|{mask}]");
        return;
    }
    const auto word = splitToken(rest);
    if (!word) {
        return;
    }
    if (isMask(*word)) {
        addFriendMaskAfterLookup(call.book.friends, call.env, call.connectionId, MaskSource::Typed, *person,
                                 *word);
        return;
    }
    // The word is looked up but the result belongs to the friend: "bob rob" asks for the user and
    // host of rob and adds the mask to bob. The lookup kind differs from that of cmdAddFriend,
    // which marks the waiting entry as a mask for a friend and not as a new friend.
    lookUpForFriend(
        call,
        LookupEntry{.kind = kLookupForFriendMask, .key = std::string(*word), .subject = std::string(*person)},
        MaskSource::LookedUp, addFriendMaskAfterLookup);
}

void cmdAddChannelAccess(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto person = splitToken(rest);
    const auto channel = splitToken(rest);
    if (!person || !channel) {
        contactSyntax(call, "[friend] [channel] {mode}");
        return;
    }
    // The mode is optional, so a missing third word is passed on as an empty optional and not
    // answered with the syntax line. The call to splitToken is the only argument that changes
    // rest, so the order in which the arguments are evaluated does not matter.
    addFriendChannel(call.book.friends, call.env, call.connectionId, *person, *channel, splitToken(rest));
}

// Works down from friend to channel entry to flags, and each missing step ends the command with
// its own line. Nothing is changed until all three are known.
void cmdChangeFlags(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        contactSyntax(call, "[friend] [channel] +/-[flags]");
        return;
    }
    Friend* person = call.book.friends.find(*nick);
    if (!person) {
        print(call, "*** " + std::string(*nick) + " is not on your friends list.\n");
        return;
    }
    const auto channel = splitToken(rest);
    if (!channel) {
        contactSyntax(call, "[friend] [channel] +/-[flags]");
        return;
    }
    FriendChannel* entry = person->channel(*channel);
    if (!entry) {
        print(call,
              "*** " + std::string(*nick) + " has no channel access for " + std::string(*channel) + ".\n");
        return;
    }
    const auto flags = splitToken(rest);
    if (!flags) {
        print(call, "*** Syntax: /chflag [friend] [channel] +/-[flags]\n");
        return;
    }
    // The current access goes in beside the typed text, so the + and - changes are worked out from
    // what the entry holds. entry points into the friend's own record, and this assignment is what
    // changes it.
    entry->access = parseFriendFlags(*flags, entry->access);
    print(call, "*** Mode change on friend " + std::string(*nick) + " \"" + std::string(*flags) + "\"\n");
}

// The whole argument text is the name. It is not cut into words, so a blank inside or after it is
// part of what is searched for.
void cmdRemoveFriend(const ContactCommandCall& call) {
    const std::string name(call.arguments);
    if (name.empty()) {
        contactSyntax(call, "[friend]");
    } else if (!call.book.friends.remove(name)) {
        print(call, "*** " + name + " is not in your friend list.\n");
    } else {
        print(call, "*** " + name + " removed from your friend list.\n");
    }
}

// The mask is everything after the first blank, not just the next word, and has to name one the
// friend has.
void cmdRemoveHostMask(const ContactCommandCall& call) {
    const auto parts = splitAtBlank(call.arguments);
    if (!parts) {
        contactSyntax(call, "[friend] [mask]");
        return;
    }
    const std::string nick(parts->first);
    const std::string mask(parts->second);
    Friend* person = call.book.friends.find(nick);
    if (!person) {
        print(call, "*** " + nick + " is not in your friend list.\n");
    } else if (!person->removeMask(mask)) {
        print(call, "*** " + mask + " is not a valid mask for " + nick + ".\n");
    } else {
        print(call, "*** " + mask + " removed from " + nick + "'s hostmask list.\n");
    }
}

void cmdRemoveChannelAccess(const ContactCommandCall& call) {
    const auto parts = splitAtBlank(call.arguments);
    if (!parts) {
        contactSyntax(call, "[nick] [channel]");
        return;
    }
    const std::string nick(parts->first);
    const std::string channel(parts->second);
    Friend* person = call.book.friends.find(nick);
    if (!person) {
        print(call, "*** " + nick + " is not in your friend list.\n");
    } else if (!person->removeChannel(channel)) {
        print(call, "*** " + nick + " does not have access to " + channel + ".\n");
    } else {
        print(call, "*** " + channel + " removed from " + nick + "'s channel access list.\n");
    }
}

void cmdEnemy(const ContactCommandCall& call) {
    const EnemyList& enemies = call.book.enemies;
    if (enemies.empty()) {
        print(call, "*** Your enemy list is currently empty.\n");
        return;
    }
    // One block is printed for each host, and its rows use the same tab-separated columns as the
    // heading: channel, level, reason. The arguments are not looked at, so the full list is shown.
    for (const Enemy& enemy : enemies.all()) {
        print(call, "*** " + enemy.hostMask + ":\n");
        print(call, "*** Channel list for host " + enemy.hostMask + ":\n");
        print(call, "\t\tChannel\tLevel\tReason\n");
        for (const EnemyEntry& entry : enemy.entries) {
            print(call,
                  "\t\t" + entry.channel + "\t" + std::to_string(entry.level) + "\t" + entry.reason + "\n");
        }
    }
}

namespace {

// The three views point into the arguments of the call, so this must not outlive them.
struct EnemyWords {
    std::string_view host;
    std::string_view channel;
    int level;
    std::string_view reason;
};

// Shared by the two add commands. It prints the syntax line itself when one of the first three
// words is missing, so a caller does nothing more on an empty result.
std::optional<EnemyWords> enemyWords(const ContactCommandCall& call) {
    std::string_view rest = call.arguments;
    const auto host = splitToken(rest);
    const auto channel = splitToken(rest);
    const auto level = splitToken(rest);
    if (!host || !channel || !level) {
        contactSyntax(call, "[host] [channel] [level] {reason}");
        return std::nullopt;
    }
    // What remains after three words is the reason, blanks between its words included, and it may
    // be empty. For "*!*@host #a 3 too much noise" the level is 3 and the reason holds the last
    // three words.
    return EnemyWords{*host, *channel, decimalValue(*level), rest};
}

}  // namespace

void cmdAddEnemy(const ContactCommandCall& call) {
    if (const auto words = enemyWords(call)) {
        addEnemy(call.book.enemies, call.env, call.connectionId, words->host, words->channel, words->level,
                 words->reason);
    }
}

// Takes the same words as cmdAddEnemy and differs only in handing them to addEnemyChannel.
void cmdAddEnemyChannel(const ContactCommandCall& call) {
    if (const auto words = enemyWords(call)) {
        addEnemyChannel(call.book.enemies, call.env, call.connectionId, words->host, words->channel,
                        words->level, words->reason);
    }
}

void cmdRemoveEnemy(const ContactCommandCall& call) {
    const std::string host(call.arguments);
    if (host.empty()) {
        contactSyntax(call, "[host]");
        return;
    }
    Enemy* enemy = call.book.enemies.findNamed(host);
    if (!enemy) {
        print(call, "*** " + host + " is not in your enemy list.\n");
        return;
    }
    // The record is given up here, so enemy must not be used afterwards; the line below is built
    // from host, which is a separate copy.
    call.book.enemies.remove(*enemy);
    print(call, "*** " + host + " removed from your enemy list.\n");
}

// Takes one channel entry off a host found by name. The command has no step that removes the host
// itself; that is left to cmdRemoveEnemy.
void cmdRemoveEnemyChannel(const ContactCommandCall& call) {
    const auto parts = splitAtBlank(call.arguments);
    if (!parts) {
        contactSyntax(call, "[host] [channel]");
        return;
    }
    const std::string host(parts->first);
    const std::string channel(parts->second);
    Enemy* enemy = call.book.enemies.findNamed(host);
    if (!enemy) {
        print(call, "*** " + host + " is not in your enemy list.\n");
    } else if (!enemy->removeEntry(channel)) {
        print(call, "*** " + channel + " is not on " + host + "'s list.\n");
    } else {
        print(call, "*** " + channel + " removed from " + host + "'s enemy list.\n");
    }
}

}  // namespace irc
