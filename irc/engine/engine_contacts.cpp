/*
 * Gives the contact lists and the timers their access to the engine, and turns contact texts of
 * the form "nick:count:masks" into notify entries. The two adapters hold nothing but a reference
 * to EngineState, so they are built on the stack inside an engine call and rely on its lock. Work
 * for the host is queued with state_.later and runs after that lock is released, which is why
 * those steps carry copies. The free functions change the global notify list first and then, where
 * connections are to follow at once, the entries of the registered ones.
 */
#include "irc/engine/engine_contacts.h"

#include "irc/engine/commands/intake.h"

#include <cstdlib>
#include <string_view>

namespace irc {

void EngineContacts::status(int connectionId, std::string_view text) {
    state_.status(connectionId, std::string(text));
}

// An id that no longer names a connection drops the line without a message, so callers need not
// check first.
void EngineContacts::sendServer(int connectionId, std::string line) {
    if (Connection* connection = state_.connections.find(connectionId)) {
        state_.sendServer(*connection, std::move(line));
    }
}

std::vector<ContactConnection> EngineContacts::connections() {
    std::vector<ContactConnection> result;
    for (const auto& connection : state_.connections.all()) {
        // The values are copied, so the result stays usable if the connection list changes
        // afterwards. While serverName is unset, the connection's host stands in for it.
        result.push_back(ContactConnection{.id = connection->id,
                                           .watch = connection->serverKind == kWatchServerKind,
                                           .serverName = connection->serverName.value_or(connection->host),
                                           .ownNick = connection->nick});
    }
    return result;
}

bool EngineContacts::isOnChannel(int connectionId, std::string_view channel) {
    return state_.channels.find(connectionId, channel) != nullptr;
}

std::vector<ChannelPerson> EngineContacts::channelMembers(int connectionId, std::string_view channel) {
    std::vector<ChannelPerson> people;
    // An unknown channel gives an empty list, the same answer as a channel without members;
    // isOnChannel tells the two apart.
    if (ChannelRecord* record = state_.channels.find(connectionId, channel)) {
        for (const ChannelMember& member : record->members) {
            people.push_back(ChannelPerson{.nick = member.nick, .userHost = member.userHost});
        }
    }
    return people;
}

std::optional<std::string> EngineContacts::memberUserHost(int connectionId, std::string_view nick) {
    return state_.channels.findMemberUserHost(connectionId, nick);
}

// The pointer leads into the Connection itself, so it must not be kept beyond the life of that
// connection. Null means the id is unknown.
LookupQueue* EngineContacts::lookups(int connectionId) {
    Connection* connection = state_.connections.find(connectionId);
    return connection ? &connection->lookups : nullptr;
}

void EngineContacts::reportContact(const ContactReport& report) {
    // The report is captured by value because the caller's reference may be gone by the time the
    // step runs.
    state_.later([report](Outside& outside) { outside.host.contactReport(report); });
}

void EngineContacts::announceContact(const std::string& contactText, const std::string& nick) {
    state_.later([contactText, nick](Outside& outside) { outside.host.addContact(contactText, nick); });
}

int EngineContacts::settingValue(std::string_view name) {
    const auto var = state_.settings.find(name);
    // An unknown name reads as 0, which the caller cannot tell from a setting whose value is 0.
    return var ? state_.settings.getInt(*var) : 0;
}

void EngineContacts::setSetting(std::string_view name, std::string_view value) {
    if (const auto var = state_.settings.find(name)) {
        // A refused value comes back as a message, shown under connection id 0. An unknown name is
        // ignored without one.
        if (auto refused = state_.settings.set(*var, std::string(value).c_str())) {
            state_.status(0, std::move(*refused));
        }
    }
}

std::int64_t EngineContacts::now() {
    return state_.now();
}

std::int64_t EngineContacts::localOffset() {
    return state_.network.localOffset();
}

bool EngineTimers::connectionExists(int connectionId) {
    return state_.connections.find(connectionId) != nullptr;
}

void EngineTimers::status(int connectionId, std::string_view text) {
    state_.status(connectionId, std::string(text));
}

void EngineTimers::runCommand(int connectionId, std::string_view line) {
    // A timer may fire after its connection has gone; its line is then dropped.
    if (Connection* connection = state_.connections.find(connectionId)) {
        processLine(state_, *connection, std::nullopt, line);
    }
}

void EngineTimers::runScript(int connectionId, const std::string& functionName,
                             const std::string& scriptName) {
    state_.scripts.runTimer(connectionId, functionName, scriptName);
}

namespace {

/// The nick on the notify list with the mask "*!*@*", globally and on every registered connection.
void followEverywhere(EngineState& state, GlobalNotifyEntry& global, const std::string& contactText) {
    EngineContacts env(state);
    NotifyList& notify = state.book.notify;
    NotifyList::addGlobalNotifyMask(global, kAnyMask);
    global.contactText = contactText;
    // The loop walks a snapshot, so it does not depend on the live connection list while entries
    // are added and server lines are queued.
    for (Connection* connection : state.connections.snapshot()) {
        if (connection->state != LinkState::Connected || !connection->registered) {
            continue;
        }
        NotifyEntry& entry = notify.addNotify(env, connection->id, global.nick, std::nullopt);
        // addNotify can hand back an entry that already carries the mask; the check keeps it from
        // being added again.
        if (!entry.hasMask(kAnyMask)) {
            notify.addNotifyMask(env, entry, kAnyMask);
        }
        entry.contactText = contactText;
    }
}

void attachContactMenu(EngineState& state, const std::string& contactText) {
    state.attachMenu(MenuAttach{.connectionId = -1, .name = contactText, .kind = MenuKind::Contact}, true);
}

}  // namespace

void importNotifyList(EngineState& state, const std::vector<std::string>& nicks) {
    NotifyList& notify = state.book.notify;
    for (const std::string& nick : nicks) {
        // For the nick bob this gives "bob:1:*!*@*", the form addStoredContact parses: a count of
        // 1, then one mask.
        const std::string contactText = nick + ":1:" + std::string(kAnyMask);
        // A nick that is already followed keeps its global entry, masks included; followEverywhere
        // only adds to it and replaces its contact text.
        GlobalNotifyEntry* global = notify.findGlobalNotify(nick);
        if (global == nullptr) {
            global = &notify.newGlobalNotify(nick);
        }
        followEverywhere(state, *global, contactText);
        state.later([contactText, nick](Outside& outside) { outside.host.addContact(contactText, nick); });
    }
}

const std::string* addStoredContact(EngineState& state, const std::string& contactText) {
    const std::size_t colon = contactText.find(':');
    if (colon == std::string::npos) {
        return nullptr;
    }
    const std::string nick = contactText.substr(0, colon);
    NotifyList& notify = state.book.notify;
    // Checked before anything is created, so a repeated contact leaves the existing entry and its
    // text untouched.
    if (notify.findGlobalNotify(nick) != nullptr) {
        return nullptr;
    }
    GlobalNotifyEntry& global = notify.newGlobalNotify(nick);
    global.contactText = contactText;
    const std::size_t second = contactText.find(':', colon + 1);
    if (second == std::string::npos) {
        return &global.nick;
    }
    // atoi stops at the second colon. In "bob:2:*!*@a,*!*@b" the colons are at 3 and 5, so count
    // is 2 and masks begins at position 6.
    const int count = std::atoi(contactText.c_str() + colon + 1);
    std::string_view masks = std::string_view(contactText).substr(second + 1);
    // Both the count and the text limit the loop: with a count of 1 the second mask above is
    // ignored, and with a count of 5 the missing comma ends it after two.
    for (int added = 0; added < count; ++added) {
        const std::size_t comma = masks.find(',');
        NotifyList::addGlobalNotifyMask(global, masks.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        masks.remove_prefix(comma + 1);
    }
    attachContactMenu(state, contactText);
    // This points into the stored entry, so it is valid only while that entry stays in the notify
    // list.
    return &global.nick;
}

void addNewContact(EngineState& state, const std::string& contactText) {
    const std::size_t colon = contactText.find(':');
    if (colon == std::string::npos) {
        return;
    }
    GlobalNotifyEntry& global = state.book.notify.newGlobalNotify(contactText.substr(0, colon));
    // Only the nick is parsed here. The rest of the text is stored as it came, while matching uses
    // kAnyMask.
    followEverywhere(state, global, contactText);
    attachContactMenu(state, contactText);
}

void removeContact(EngineState& state, const std::string& contactText) {
    EngineContacts env(state);
    state.book.notify.removeContact(env, contactText);
}

void pollNotify(EngineState& state) {
    EngineContacts env(state);
    for (Connection* connection : state.connections.snapshot()) {
        // Connections without notify entries are passed over, so no empty query is sent.
        if (connection->registered && state.book.notify.hasEntries(connection->id)) {
            state.book.notify.sendIson(env, connection->id);
        }
    }
}

}  // namespace irc
