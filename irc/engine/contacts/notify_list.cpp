#include "irc/engine/contacts/notify_list.h"

#include "base/ascii.h"
#include "base/civil_time.h"
#include "irc/engine/contacts/access_letters.h"
#include "irc/engine/protocol/mask_match.h"
#include "irc/engine/state/lookup_queue.h"

#include <algorithm>

namespace irc {

namespace {

/// The longest ISON reply that is read.
constexpr std::size_t kMaxIsonReply = 2048;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

const std::string* NotifyEntry::matchingMask(std::string_view userMask) const {
    const auto found = std::find_if(masks.begin(), masks.end(),
                                    [&](const std::string& m) { return matchMask(m, userMask); });
    return found == masks.end() ? nullptr : &*found;
}

bool NotifyEntry::hasMask(std::string_view mask) const {
    return std::find(masks.begin(), masks.end(), mask) != masks.end();
}

NotifyEntry* NotifyList::findNotify(std::string_view nick, int connectionId) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const NotifyEntry& e) {
        return e.connectionId == connectionId && base::equalsFolded(e.nick, nick);
    });
    return found == entries_.end() ? nullptr : &*found;
}

GlobalNotifyEntry* NotifyList::findGlobalNotify(std::string_view nick) {
    const auto found = std::find_if(globals_.begin(), globals_.end(), [&](const GlobalNotifyEntry& e) {
        return base::equalsFolded(e.nick, nick);
    });
    return found == globals_.end() ? nullptr : &*found;
}

GlobalNotifyEntry& NotifyList::newGlobalNotify(std::string_view nick) {
    return globals_.emplace_front(GlobalNotifyEntry{.nick = std::string(nick)});
}

bool NotifyList::addGlobalNotifyMask(GlobalNotifyEntry& entry, std::string_view mask) {
    if (std::find(entry.masks.begin(), entry.masks.end(), mask) != entry.masks.end()) {
        return false;
    }
    entry.masks.insert(entry.masks.begin(), std::string(mask));
    return true;
}

bool NotifyList::hasEntries(int connectionId) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const NotifyEntry& e) { return e.connectionId == connectionId; });
}

NotifyEntry& NotifyList::addNotify(ContactEnvironment& env, int connectionId, std::string_view nick,
                                   std::optional<std::string_view> mask) {
    if (NotifyEntry* entry = findNotify(nick, connectionId)) {
        if (!mask) {
            env.status(connectionId, "*** " + entry->nick +
                                         " is already on your notification list, and is currently " +
                                         (entry->online ? "online" : "not online") + "\n");
        } else if (entry->hasMask(*mask)) {
            env.status(connectionId, "*** Mask " + quoted(*mask) + " already exists for nickname " +
                                         quoted(entry->nick) + "\n");
        } else if (addNotifyMask(env, *entry, *mask)) {
            env.status(connectionId,
                       "*** Mask " + quoted(*mask) + " added to nickname " + quoted(entry->nick) + "\n");
        }
        return *entry;
    }
    NotifyEntry& entry =
        entries_.emplace_front(NotifyEntry{.connectionId = connectionId, .nick = std::string(nick)});
    if (const auto connection = env.connection(connectionId); connection && connection->watch) {
        env.sendServer(connectionId, "WATCH +" + entry.nick + "\n");
    }
    return entry;
}

bool NotifyList::addNotifyMask(ContactEnvironment& env, NotifyEntry& entry, std::string_view mask) {
    const int id = entry.connectionId;
    if (entry.hasMask(mask)) {
        env.status(id, "*** Mask " + quoted(mask) + " exists for buddy " + quoted(entry.nick) + ".\n");
        return false;
    }
    if (entry.hasMask(kAnyMask)) {
        env.status(id, "*** Warning: Adding mask for nickname " + quoted(entry.nick) +
                           ", but ANY mask (*!*@*) is also on list.\n");
    }
    entry.masks.insert(entry.masks.begin(), std::string(mask));
    if (entry.online && entry.possible && entry.seenMask && matchMask(mask, *entry.seenMask)) {
        entry.possible = false;
        env.status(id, "*** Signon by " + entry.nick + " (" + *entry.seenMask +
                           ", Mask: " + std::string(mask) + ") detected\n");
        buddyOnline(env, entry, entry.seenMask);
    }
    return true;
}

bool NotifyList::removeNotify(ContactEnvironment& env, int connectionId, std::string_view nick,
                              std::optional<std::string_view> mask) {
    NotifyEntry* entry = findNotify(nick, connectionId);
    if (!entry) {
        env.status(connectionId, "*** " + quoted(nick) + " is not on your notification list.\n");
        return false;
    }
    if (mask) {
        const auto found = std::find(entry->masks.begin(), entry->masks.end(), *mask);
        if (found == entry->masks.end()) {
            env.status(connectionId, "*** Mask " + quoted(*mask) + " does not exist for nickname " +
                                         quoted(entry->nick) + "\n");
            return false;
        }
        entry->masks.erase(found);
        env.status(connectionId,
                   "*** Mask " + quoted(*mask) + " removed from nickname " + quoted(entry->nick) + "\n");
        if (entry->masks.empty()) {
            env.status(connectionId,
                       "*** Warning: mask list for nickname " + quoted(entry->nick) + " is now empty.\n");
        }
        if (entry->online && entry->seenMask && (entry->possible || !entry->matchingMask(*entry->seenMask))) {
            entry->possible = true;
            env.status(connectionId, "*** Possible signon by " + entry->nick + " (Mask: " + *entry->seenMask +
                                         ") detected.\n");
            buddyMaybe(env, *entry, entry->seenMask);
        }
        return true;
    }
    env.status(connectionId, "*** " + quoted(entry->nick) + " removed from your notification list.\n");
    if (const auto connection = env.connection(connectionId); connection && connection->watch) {
        env.sendServer(connectionId, "WATCH -" + entry->nick + "\n");
    }
    entries_.remove_if([&](const NotifyEntry& e) { return &e == entry; });
    return true;
}

void NotifyList::removeContact(ContactEnvironment& env, std::string_view contactText) {
    const auto named = [&](const std::optional<std::string>& text) {
        return text && base::equalsFolded(*text, contactText);
    };
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!named(it->contactText)) {
            ++it;
            continue;
        }
        if (const auto connection = env.connection(it->connectionId); connection && connection->watch) {
            env.sendServer(it->connectionId, "WATCH -" + it->nick + "\n");
        }
        it = entries_.erase(it);
    }
    globals_.remove_if([&](const GlobalNotifyEntry& entry) { return named(entry.contactText); });
}

void NotifyList::dropConnection(ContactEnvironment& env, int connectionId) {
    for (NotifyEntry& entry : entries_) {
        if (entry.connectionId == connectionId && entry.online) {
            // Cleared first, so that the tooltip names only the connections it is still online on.
            entry.online = false;
            buddyOffline(env, entry);
        }
    }
    entries_.remove_if([&](const NotifyEntry& e) { return e.connectionId == connectionId; });
}

void NotifyList::copyGlobals(int connectionId) {
    // Walked oldest first, so that the connection's list keeps the global order.
    for (auto it = globals_.rbegin(); it != globals_.rend(); ++it) {
        if (findNotify(it->nick, connectionId)) {
            continue;
        }
        entries_.push_front(NotifyEntry{.connectionId = connectionId,
                                        .nick = it->nick,
                                        .contactText = it->contactText,
                                        .masks = it->masks});
    }
}

void NotifyList::watchAll(ContactEnvironment& env, int connectionId) {
    for (const NotifyEntry& entry : entries_) {
        if (entry.connectionId == connectionId) {
            env.sendServer(connectionId, "WATCH +" + entry.nick + "\n");
        }
    }
}

std::vector<std::string> NotifyList::listNotify() const {
    if (entries_.empty()) {
        return {"*** Your notify list is currently empty."};
    }
    std::vector<std::string> lines;
    for (const NotifyEntry& entry : entries_) {
        lines.push_back(entry.nick + ":\n");
        for (const std::string& mask : entry.masks) {
            lines.push_back("\t" + mask + "\n");
        }
    }
    return lines;
}

std::vector<std::string> NotifyList::showNotifyPresence() const {
    std::string present = "*** Currently present:";
    std::string absent = "*** Currently absent:";
    for (const NotifyEntry& entry : entries_) {
        (entry.online ? present : absent) += " " + entry.nick;
    }
    return {present + "\n", absent + "\n"};
}

void NotifyList::sendIson(ContactEnvironment& env, int connectionId) {
    const auto connection = env.connection(connectionId);
    if (!connection || !hasEntries(connectionId)) {
        return;
    }
    if (connection->watch) {
        env.sendServer(connectionId, "WATCH l\n");
        return;
    }
    std::string line = "ISON";
    for (const NotifyEntry& entry : entries_) {
        if (entry.connectionId == connectionId) {
            line += " " + entry.nick;
        }
    }
    env.sendServer(connectionId, line + "\n");
}

void NotifyList::processIsonReply(ContactEnvironment& env, int connectionId, std::string_view reply,
                                  bool useMasks) {
    reply = reply.substr(0, kMaxIsonReply);
    if (!reply.empty() && reply.back() == '\n') {
        reply.remove_suffix(1);
    }
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < reply.size();) {
        const std::size_t blank = std::min(reply.find(' ', at), reply.size());
        if (blank > at) {
            words.push_back(reply.substr(at, blank - at));
        }
        at = blank + 1;
    }
    for (NotifyEntry& entry : entries_) {
        if (entry.connectionId != connectionId) {
            continue;
        }
        const bool present = std::any_of(words.begin(), words.end(), [&](std::string_view w) {
            return base::equalsFolded(w, entry.nick);
        });
        if (present && !entry.online) {
            if (useMasks) {
                if (LookupQueue* queue = env.lookups(connectionId)) {
                    queue->queue(
                        LookupEntry{.kind = kLookupForSignon, .key = entry.nick, .subject = entry.nick});
                }
                env.sendServer(connectionId, "WHOIS " + entry.nick + "\n");
            } else {
                entry.online = true;
                entry.seenMask = std::string(kAnyMask);
                env.status(connectionId, "*** Signon by " + entry.nick + " detected\n");
                buddyOnline(env, entry, std::nullopt);
            }
        } else if (present) {
            // Without masks a present nick stays as it is; with them it must still match.
            const bool confirmed =
                !useMasks || entry.possible || (entry.seenMask && entry.matchingMask(*entry.seenMask));
            if (!confirmed) {
                signoff(env, entry, "*** Signoff by " + entry.nick + " detected\n");
            }
        } else if (entry.online) {
            signoff(env, entry, "*** Signoff by " + entry.nick + " detected\n");
        }
    }
}

void NotifyList::notifyWatchOn(ContactEnvironment& env, int connectionId, std::string_view nick,
                               std::string_view user, std::string_view host) {
    const NotifyEntry* entry = findNotify(nick, connectionId);
    if (entry && !entry->online) {
        notifyLookupDone(env, connectionId, nick, std::string(user) + "@" + std::string(host));
    }
}

void NotifyList::notifyWatchOff(ContactEnvironment& env, int connectionId, std::string_view nick) {
    NotifyEntry* entry = findNotify(nick, connectionId);
    if (entry && entry->online) {
        signoff(env, *entry, "*** Signoff by " + entry->nick + " detected.");
    }
}

void NotifyList::signoff(ContactEnvironment& env, NotifyEntry& entry, std::string_view line) {
    buddyOffline(env, entry);
    // The next user of the nick is someone else until a lookup says otherwise.
    entry.online = false;
    entry.possible = false;
    entry.seenMask.reset();
    env.status(entry.connectionId, line);
}

void NotifyList::notifyLookupDone(ContactEnvironment& env, int connectionId, std::string_view nick,
                                  std::string_view userHost) {
    NotifyEntry* entry = findNotify(nick, connectionId);
    if (!entry) {
        return;
    }
    // Every signon is judged by the user just looked up, never by an earlier holder of the nick.
    entry->seenMask = std::string(nick) + "!" + std::string(userHost);
    const std::string seen = *entry->seenMask;
    if (const std::string* match = entry->matchingMask(seen)) {
        if (!entry->online) {
            entry->online = true;
            entry->possible = false;
            env.status(connectionId,
                       "*** Signon by " + entry->nick + " (" + seen + ", Mask: " + *match + ") detected\n");
            buddyOnline(env, *entry, seen);
        }
    } else if (!entry->online) {
        entry->online = true;
        entry->possible = true;
        env.status(connectionId,
                   "*** Possible signon by " + entry->nick + " (Mask: " + seen + ") detected.\n");
        buddyMaybe(env, *entry, seen);
    }
    inviteFriend(env, *entry);
}

void NotifyList::inviteFriend(ContactEnvironment& env, const NotifyEntry& entry) {
    const std::string& seen = *entry.seenMask;
    for (const Friend& person : friends_.all()) {
        if (!person.matchingMask(seen)) {
            continue;
        }
        for (const FriendChannel& channel : person.channels) {
            if ((channel.access & kAccessInviteOnSignon) != 0 &&
                env.isOnChannel(entry.connectionId, channel.channel)) {
                env.status(entry.connectionId, "*** User " + quoted(entry.nick) +
                                                   " has modes +n for channel " + quoted(channel.channel) +
                                                   ".\n");
                env.sendServer(entry.connectionId, "INVITE " + entry.nick + " " + channel.channel + "\n");
                return;
            }
        }
    }
}

std::string NotifyList::onlineLine(const ContactConnection& connection, const NotifyEntry& entry) const {
    return entry.seenMask ? "Online on " + connection.serverName + " as " + *entry.seenMask
                          : "Online on " + connection.serverName;
}

void NotifyList::buddyOnline(ContactEnvironment& env, NotifyEntry& entry, std::optional<std::string> mask) {
    const std::vector<ContactConnection> connections = env.connections();
    const auto own = std::find_if(connections.begin(), connections.end(),
                                  [&](const ContactConnection& c) { return c.id == entry.connectionId; });
    if (own == connections.end()) {
        return;
    }
    entry.lastOnline = env.now();
    std::string tooltip =
        mask ? "Online on " + own->serverName + " as " + *mask : "Online on " + own->serverName;
    for (const ContactConnection& other : connections) {
        if (other.id == entry.connectionId) {
            continue;
        }
        if (const NotifyEntry* same = findNotify(entry.nick, other.id); same && same->online) {
            tooltip += "\r\n" + onlineLine(other, *same);
        }
    }
    env.reportContact(ContactReport{.connectionId = entry.connectionId,
                                    .contactText = entry.contactText,
                                    .serverName = own->serverName,
                                    .state = ContactState::Online,
                                    .tooltip = tooltip});
}

void NotifyList::buddyMaybe(ContactEnvironment& env, NotifyEntry& entry, std::optional<std::string> mask) {
    const auto own = env.connection(entry.connectionId);
    if (!own) {
        return;
    }
    env.reportContact(ContactReport{.connectionId = entry.connectionId,
                                    .contactText = entry.contactText,
                                    .serverName = own->serverName,
                                    .state = ContactState::Maybe,
                                    .tooltip = mask ? "Online as " + *mask : "Online"});
}

void NotifyList::buddyOffline(ContactEnvironment& env, NotifyEntry& entry) {
    const std::vector<ContactConnection> connections = env.connections();
    const auto own = std::find_if(connections.begin(), connections.end(),
                                  [&](const ContactConnection& c) { return c.id == entry.connectionId; });
    if (own == connections.end()) {
        return;
    }
    std::string tooltip = entry.nick + ": Offline User";
    if (entry.lastOnline != 0) {
        tooltip += "\r\nLast Seen On: " +
                   base::formatCtime(base::civilFromUnix(entry.lastOnline, env.localOffset()));
    }
    for (const ContactConnection& other : connections) {
        if (other.id == entry.connectionId) {
            continue;
        }
        if (const NotifyEntry* same = findNotify(entry.nick, other.id); same && same->online) {
            tooltip = onlineLine(other, *same);
        }
    }
    env.reportContact(ContactReport{.connectionId = entry.connectionId,
                                    .contactText = entry.contactText,
                                    .serverName = own->serverName,
                                    .state = ContactState::Offline,
                                    .tooltip = tooltip});
}

}  // namespace irc
