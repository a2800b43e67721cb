/*
 * Carries out the host's numbered requests. `handleComponentRequest` picks a case by code, reads
 * the untyped block as the record that code implies, and calls either an engine function or one of
 * the helpers above it. The helpers copy what they need out of the engine state as strings, flags
 * and ids inside `withState`. They open dialogs and send host requests after that call has
 * returned, so a later step that needs the state again looks its object up afresh by id or name.
 * The "proxy" and "events" tables arrive as requests too, and the latter also sets off the event
 * and status action registrations.
 */
#include "irc/engine/bridge/component_requests.h"
#include "irc/engine/bridge/transfer_requests.h"

#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/engine_contacts.h"
#include "irc/engine/protocol/message_handlers.h"

#include "base/ascii.h"
#include "sdk/buddy_records.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace irc {

namespace {

using sdk::ConnectCode;

// A null text becomes an empty string, because building a `std::string` from a null pointer is
// undefined. The copy also stays valid independently of the host's block.
std::string textOf(sdk::Text text) {
    return text != nullptr ? std::string(text) : std::string();
}

// The cast is unchecked: the request code alone decides which record the block is, and the caller
// tests for null first. A new case must pair its code with the right record type.
template <class Block>
Block* blockAs(void* block) {
    return static_cast<Block*>(block);
}

/// The toolbar buttons that open a prompt, by their names.
struct PromptButton {
    const char* name;
    PromptKind kind;
};
// Only buttons that need nothing beyond a prompt kind, the parent window and the connection belong
// here. The list and finger buttons call other dialog methods and are matched separately.
constexpr PromptButton kPromptButtons[] = {
    {"irctoolbar-join", PromptKind::JoinChannel},  {"irctoolbar-privmsg", PromptKind::Query},
    {"irctoolbar-dccfile", PromptKind::DccSend},   {"irctoolbar-dccchat", PromptKind::DccChat},
    {"irctoolbar-edccchat", PromptKind::DccEChat},
};

/// Code 48: a toolbar button of a console, channel or query window.
std::intptr_t toolbarButton(RequestContext& context, const sdk::ToolbarButtonRequest& request) {
    // The name must be tested before it is copied into a string below. Every path of this function
    // answers 0, so the host cannot tell a handled button from an ignored one.
    if (request.mediumId != 0 || request.buttonName == nullptr) {
        return 0;
    }
    const std::string button = request.buttonName;
    const int connectionId = request.connectionId;
    // Only the existence of the connection leaves the call, not its pointer: once the state is
    // released the connection may go, so the branches below search by id again.
    if (!context.engine.withState(
            [&](EngineState& state) { return state.connections.find(connectionId) != nullptr; })) {
        return 0;
    }
    for (const PromptButton& prompt : kPromptButtons) {
        if (base::equalsFolded(button, prompt.name)) {
            context.dialogs.openPrompt(prompt.kind, request.parentWindow, connectionId);
            return 0;
        }
    }
    if (base::equalsFolded(button, "irctoolbar-list")) {
        context.dialogs.openChannelList();
        return 0;
    }
    if (base::equalsFolded(button, "irctoolbar-finger")) {
        context.dialogs.openFinger(request.parentWindow, connectionId);
        return 0;
    }
    // The "toolbar-" buttons act on the query window the host names.
    const std::optional<std::string> nick = context.engine.withState([&](EngineState& state) {
        // The window must belong to the connection the request names. If entry 7 is a query on
        // connection 2 and the request says connection 1, there is no nick and the button does
        // nothing. The nick is copied out because the window may close before it is used.
        const QueryWindow* window = state.queries.findById(request.entryNumber);
        return window != nullptr && window->connectionId == connectionId ? std::optional(window->nick)
                                                                         : std::nullopt;
    });
    if (!nick) {
        return 0;
    }
    if (base::equalsFolded(button, "toolbar-add")) {
        // The lookup result is reduced to a flag, so that both the message box and the request to
        // the host run with the state released.
        const bool listed = context.engine.withState([&](EngineState& state) {
            return state.contacts.notifyContactText(connectionId, *nick).has_value();
        });
        if (listed) {
            context.dialogs.messageBox("Add Contact Error: Contact Already Exists!", "Add Contact Error");
            return 0;
        }
        // The number is the count of masks that follow, so it must change together with them: nick
        // "bob" gives "bob:1:*!*@*".
        const std::string contactText = *nick + ":1:*!*@*";
        // The record only borrows its texts. `contactText` and `nick` are locals that outlive the
        // send, but not this function.
        sdk::ContactAddRequest add{};
        add.contactText = contactText.c_str();
        add.nick = nick->c_str();
        add.nickOut = nick->c_str();
        context.host.send(sdk::BuddyCode::addContactFromMenu, add);
    } else if (base::equalsFolded(button, "toolbar-block")) {
        // Blocking goes through the same command line a user could type. For "bob" it is "/IGNORE
        // bob!*@* ALL", which matches the nick with whatever user and host it has. If the
        // connection has gone since the first check, nothing happens.
        context.engine.withState([&](EngineState& state) {
            if (Connection* connection = state.connections.find(connectionId)) {
                processLine(state, *connection, std::nullopt, "/IGNORE " + *nick + "!*@* ALL");
            }
        });
    } else if (base::equalsFolded(button, "toolbar-info")) {
        context.engine.withState([&](EngineState& state) {
            if (Connection* connection = state.connections.find(connectionId)) {
                // The line is handed over complete, so it carries its own line end.
                state.sendServer(*connection, "WHOIS " + *nick + "\n");
            }
        });
    } else if (base::equalsFolded(button, "toolbar-sendfile")) {
        context.engine.sendToEngine(connectionId, "Console", "/dcc send " + *nick);
    }
    return 0;
}

/// Code 54: one status record per profile, in reverse profile order, as one chain.
void sendProfileStatus(RequestContext& context) {
    // The rows outlive the state call. The name is therefore an owned copy, while the status may
    // stay a pointer because it refers to a string literal.
    struct Row {
        std::string name;
        const char* status;
        std::int64_t lastConnect;
    };
    const std::vector<Row> rows = context.engine.withState([](EngineState& state) {
        std::vector<Row> result;
        for (const auto& profile : state.profiles.entries()) {
            // A profile without a connected link stays "Offline". With several connected links the
            // last one in the list decides: an away link followed by one that is not away gives
            // "Online".
            const char* status = "Offline";
            for (const auto& connection : state.connections.all()) {
                if (connection->profile == profile && connection->state == LinkState::Connected) {
                    status = connection->away ? "Away" : "Online";
                }
            }
            result.push_back({profile->name, status, profile->lastConnect});
        }
        return result;
    });
    // Without profiles there is no first record to point to, so no request is sent at all.
    if (rows.empty()) {
        return;
    }
    // The chain gets its full size before any record is linked. Growing it later could move the
    // records and leave the `next` pointers dangling.
    std::vector<sdk::MediumStatusRecord> chain(rows.size());
    // The profile list is newest first, so its reverse is the order the profiles were made.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sdk::MediumStatusRecord& record = chain[i];
        // With three rows, record 0 takes row 2, record 1 takes row 1 and record 2 takes row 0,
        // whose `next` is null and ends the chain.
        const Row& row = rows[rows.size() - 1 - i];
        record.medium = "IRC";
        record.profile = row.name.c_str();
        record.status = row.status;
        // The code separates only offline (0) from the rest (1); "Away" and "Online" share 1 and
        // differ in the status text. The view makes this a comparison of characters, not of
        // pointers.
        record.statusCode = std::string_view(row.status) == "Offline" ? 0 : 1;
        record.lastConnect = static_cast<std::int32_t>(row.lastConnect);
        record.next = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    // The records and the names they point to are locals, so the chain is valid only until this
    // function returns.
    context.host.sendValue(sdk::Component::velloran, sdk::VelloranCode::profileStatus,
                           reinterpret_cast<std::intptr_t>(chain.data()));
}

/// Code 56: connect a profile through its server entry.
std::intptr_t connectProfile(RequestContext& context, const sdk::ProfileRequest& request) {
    const std::string name = textOf(request.profileName);
    // The outcome is carried out of the state call so that the message box, which waits for the
    // user, opens after it.
    enum class Outcome { Nothing, EmptyName, Connected };
    const Outcome outcome = context.engine.withState([&](EngineState& state) {
        const auto profile = state.profiles.find(name);
        if (!profile) {
            return Outcome::Nothing;
        }
        if (profile->name.empty()) {
            return Outcome::EmptyName;
        }
        // A profile and its server entry are tied by name alone; a profile without an entry of
        // that name is not connected.
        ServerEntry* entry = state.servers.find(profile->name);
        if (entry == nullptr) {
            return Outcome::Nothing;
        }
        // The command gets no existing connection, hence the null. Its argument is the host and
        // the ports with a space between: host H with ports "6667" gives "H 6667".
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", entry->host + " " + entry->ports});
        return Outcome::Connected;
    });
    // Only the empty name answers 1. An unknown profile, a missing server entry and a started
    // connection all answer 0.
    if (outcome == Outcome::EmptyName) {
        context.dialogs.messageBox("You must enter a servername!", "Error");
        return 1;
    }
    return 0;
}

/// Code 58 names a profile, or a connection by its server's own name: the profile all the same.
std::optional<std::string> preferencesProfile(RequestContext& context, const std::string& name) {
    // The order matters: a profile's own name wins over a connection's server name, and that wins
    // over its host. A connection found without a profile does not end the search; the next lookup
    // still runs.
    return context.engine.withState([&](EngineState& state) -> std::optional<std::string> {
        if (const auto profile = state.profiles.find(name)) {
            return profile->name;
        }
        if (Connection* connection = state.connections.findByServerName(name)) {
            if (connection->profile) {
                return connection->profile->name;
            }
        }
        if (Connection* connection = state.connections.findByHost(name)) {
            if (connection->profile) {
                return connection->profile->name;
            }
        }
        return std::nullopt;
    });
}

/// Code 59: the profile leaves the list, but a connection that uses it keeps it alive.
void deleteProfile(RequestContext& context, const sdk::ProfileRequest& request) {
    // The work has three steps: read the state and sign off, tell the host, then remove the
    // profile. The profile stays in the list until the host requests are done.
    const std::string name = textOf(request.profileName);
    struct Found {
        std::string profile;
        std::optional<int> connectionId;
    };
    const std::optional<Found> found =
        context.engine.withState([&](EngineState& state) -> std::optional<Found> {
            const auto profile = state.profiles.find(name);
            if (!profile) {
                return std::nullopt;
            }
            Found result{profile->name, std::nullopt};
            // The profile's name is used as the host to find its connection. An absent id later
            // means that there is no console to close, which no plain number would have to stand
            // for.
            if (Connection* connection = state.connections.findByHost(profile->name)) {
                result.connectionId = connection->id;
                // Closing the console closes the socket: the server hears the sign-off first.
                if (connection->state == LinkState::Connected) {
                    // The mark is set before the line is sent, so it already stands when the link
                    // ends. A connection in another state gets neither, but its console is still
                    // closed below.
                    connection->userQuit = true;
                    state.sendServer(*connection,
                                     "QUIT :" + state.settings.stringOr(Var::Signoff, "") + "\n");
                }
            }
            return result;
        });
    if (!found) {
        return;
    }
    // This is a single record, not a chain: everything not set here, `next` included, is zero. The
    // name points into `found`, which lives to the end of the function.
    sdk::MediumStatusRecord deleted{};
    deleted.medium = "IRC";
    deleted.profile = found->profile.c_str();
    context.host.sendValue(sdk::Component::velloran, sdk::VelloranCode::profileDeleted,
                           reinterpret_cast<std::intptr_t>(&deleted));
    if (found->connectionId) {
        sdk::CloseConsoleRequest close;
        sdk::zeroFill(close);
        close.connectionId = *found->connectionId;
        context.host.send(close);
    }
    context.engine.withState([&](EngineState& state) {
        // The state was released during the host requests, so the profile is searched again by its
        // stored name. If it has gone meanwhile, there is nothing left to remove.
        if (const auto profile = state.profiles.find(found->profile)) {
            state.profiles.remove(profile);
        }
    });
}

// The record's name decides what type its table pointer has, so name and cast must match. Names
// are compared exactly, case included, and a table with another name is ignored.
void takeTable(RequestContext& context, const sdk::ComponentTableRecord& record) {
    const std::string_view name = sdk::fieldText(record.name);
    if (name == "proxy") {
        context.proxy.take(static_cast<const sdk::ProxyTable*>(record.table));
        // Both proxies take the same table pointer; the one for DCC connections is optional.
        if (context.dccProxy != nullptr) {
            context.dccProxy->take(static_cast<const sdk::ProxyTable*>(record.table));
        }
        return;
    }
    if (name != "events") {
        return;
    }
    // The table has to be taken first, since the declarations and registrations below are made
    // through the same `events` object. Each event is likewise declared before it is subscribed
    // to.
    context.events.take(static_cast<const sdk::EventsTable*>(record.table), sdk::kIrcEventSlots);
    context.events.declare("IRC: Inbound DCC CHAT");
    if (context.dccPromptEvent != nullptr) {
        context.events.subscribe("IRC: Inbound DCC CHAT", context.dccPromptEvent, nullptr);
    }
    context.events.declare("IRC: Pending DCC Event");
    // The three actions share one callback and are registered under the numbers 1, 2 and 3.
    // Without a callback none of them is registered.
    if (context.statusAction != nullptr) {
        context.events.registerStatusAction("IRC", "Away", 1, context.statusAction, nullptr);
        context.events.registerStatusAction("IRC", "Back", 2, context.statusAction, nullptr);
        context.events.registerStatusAction("IRC", "Do Nothing", 3, context.statusAction, nullptr);
    }
}

/// Code 3: a contact the host kept; the entry's nick goes to the request for the host.
void storedContact(RequestContext& context, sdk::ContactAddRequest& request) {
    const std::string contactText = textOf(request.contactText);
    // The result is a pointer into the engine's contact entry, not a copy, so what the host
    // receives holds only as long as that entry keeps its nick. On null the request's `nickOut` is
    // left as it came.
    const std::string* nick =
        context.engine.withState([&](EngineState& state) { return addStoredContact(state, contactText); });
    if (nick != nullptr) {
        request.nickOut = nick->c_str();
    }
}

/// Code 401: a status tree the host keeps.
std::intptr_t statusTree() {
    // The nodes are made from the innermost outwards because each needs the address of the next:
    // the root leads to "IRC", and that to "Away". Every call allocates a new tree, and nothing
    // here frees it.
    static const char* const kMedium = "IRC";
    static const char* const kAway = "Away";
    auto* status = new sdk::StatusTreeNode{nullptr, 0, kAway};
    auto* medium = new sdk::StatusTreeNode{kMedium, 0, status};
    auto* root = new sdk::StatusTreeNode{nullptr, 0, medium};
    return reinterpret_cast<std::intptr_t>(root);
}

}  // namespace

// The meaning of `block` depends on the code: a record for most, a plain number for `connectAll`
// and `initValue`, unused for some. The answer varies as well: usually 0, but 1 for the probe, a
// pointer for the status tree, and the helper's result for transfers. Unknown codes answer 0.
std::intptr_t handleComponentRequest(RequestContext& context, std::int32_t code, void* block) {
    // This only tests and does not enforce: a code that reads a record does nothing and answers 0
    // when the block is null.
    const auto needsBlock = [&] { return block != nullptr; };
    switch (static_cast<ConnectCode>(code)) {
        case ConnectCode::addStoredContact:
            if (needsBlock()) {
                storedContact(context, *blockAs<sdk::ContactAddRequest>(block));
            }
            return 0;
        case ConnectCode::removeContact:
            // The null test must stand first, as the second half already reads the record. Any
            // other value than zero in that field leaves the contact alone.
            if (needsBlock() && blockAs<sdk::ContactAddRequest>(block)->mustBeZero == 0) {
                const std::string contactText = textOf(blockAs<sdk::ContactAddRequest>(block)->contactText);
                context.engine.withState([&](EngineState& state) { removeContact(state, contactText); });
            }
            return 0;
        // Unlike `addStoredContact`, this reads only the contact text and writes nothing back into
        // the request.
        case ConnectCode::newContact:
            if (needsBlock()) {
                const std::string contactText = textOf(blockAs<sdk::ContactAddRequest>(block)->contactText);
                context.engine.withState([&](EngineState& state) { addNewContact(state, contactText); });
            }
            return 0;
        case ConnectCode::openQuery: {
            if (!needsBlock()) {
                return 0;
            }
            const auto& request = *blockAs<sdk::OpenQueryRequest>(block);
            if (request.mediumId != 0 || request.nick == nullptr) {
                return 0;
            }
            const std::string nick = request.nick;
            context.engine.withState([&](EngineState& state) {
                Connection* connection = state.connections.find(request.connectionId);
                // A second request for a nick that already has a query on this connection opens
                // nothing. The same nick on another connection counts as a different query.
                if (connection != nullptr && state.queries.find(connection->id, nick) == nullptr) {
                    openQueryWindow(state, *connection, nick, request.openMode);
                }
            });
            return 0;
        }
        case ConnectCode::windowClosed: {
            if (!needsBlock()) {
                return 0;
            }
            const auto& request = *blockAs<sdk::WindowClosedRequest>(block);
            const std::string nick = textOf(request.windowName);
            // The query is removed by connection and name, not by window id. A missing name
            // reaches the removal as an empty string.
            context.engine.withState([&](EngineState& state) {
                if (state.connections.find(request.connectionId) != nullptr) {
                    state.queries.remove(request.connectionId, nick);
                }
            });
            return 0;
        }
        case ConnectCode::dccPrompt: {
            if (!needsBlock()) {
                return 0;
            }
            const auto& request = *blockAs<sdk::DccPromptRequest>(block);
            // The check runs under the lock and the prompt after it, so an open prompt does not
            // hold up the engine. The prompt gets the id and a copy of the nick, not a pointer to
            // the connection.
            const bool exists = context.engine.withState(
                [&](EngineState& state) { return state.connections.find(request.connectionId) != nullptr; });
            if (exists) {
                context.dialogs.showDccPrompt(request.kind, request.connectionId, textOf(request.nick));
            }
            return 0;
        }
        case ConnectCode::connectAll: {
            // The block is itself the number here: 1 connects and 0 disconnects. A null block is
            // thus a valid request to disconnect everything, which is why it is not refused as
            // elsewhere.
            const auto value = reinterpret_cast<std::intptr_t>(block);
            if (value != 0 && value != 1) {
                return 0;
            }
            context.engine.withState([&](EngineState& state) {
                // The commands in this loop act on the connections being walked, so it goes over a
                // snapshot rather than the live list.
                for (Connection* connection : state.connections.snapshot()) {
                    // A link the server dropped waits for its own reconnection; asked to reconnect
                    // now, it is as idle as one that was never connected.
                    if (value == 1 && connection->state == LinkState::WaitingToReconnect) {
                        connection->state = LinkState::Idle;
                    }
                    // For 1, only idle links are started, including those just reset above; a link
                    // that is already connected is left as it is. For 0, each connection gets the
                    // disconnect command whatever its state.
                    if (value == 1 && connection->state == LinkState::Idle) {
                        // Each to its own last server, port and password.
                        cmdServer(CommandCall{state, connection, "SERVER", ""});
                    } else if (value == 0) {
                        cmdDisconnect(CommandCall{state, connection, "DISCON", ""});
                    }
                }
            });
            return 0;
        }
        case ConnectCode::editBarText: {
            if (!needsBlock()) {
                return 0;
            }
            const auto& request = *blockAs<sdk::EditBarTextRequest>(block);
            if (request.mediumId != 0 || request.text == nullptr) {
                return 0;
            }
            // The host names the window by number, but the engine takes the line under the
            // window's nick. The text of an unknown window is dropped.
            const std::optional<std::string> nick = context.engine.withState([&](EngineState& state) {
                const QueryWindow* window = state.queries.findById(request.listEntry);
                return window != nullptr ? std::optional(window->nick) : std::nullopt;
            });
            if (nick) {
                context.engine.sendToEngine(request.connectionId, *nick, request.text);
            }
            return 0;
        }
        case ConnectCode::toolbarButton:
            return needsBlock() ? toolbarButton(context, *blockAs<sdk::ToolbarButtonRequest>(block)) : 0;
        case ConnectCode::profileStatus:
            sendProfileStatus(context);
            return 0;
        case ConnectCode::closePreferences:
            context.dialogs.closePreferences();
            return 0;
        case ConnectCode::connectProfile:
            return needsBlock() ? connectProfile(context, *blockAs<sdk::ProfileRequest>(block)) : 0;
        case ConnectCode::serverManager:
            if (needsBlock()) {
                context.dialogs.openServerManager(blockAs<sdk::ProfileRequest>(block)->parentWindow);
            }
            return 0;
        case ConnectCode::accountPreferences: {
            if (!needsBlock()) {
                return 0;
            }
            const auto& request = *blockAs<sdk::ProfileRequest>(block);
            // The null test guards the view, which cannot be built from a null pointer. The medium
            // must match exactly, and another medium's request is ignored.
            if (request.mediumName == nullptr || std::string_view(request.mediumName) != "IRC") {
                return 0;
            }
            if (const auto profile = preferencesProfile(context, textOf(request.profileName))) {
                context.dialogs.openPreferences(*profile, request.parentWindow);
            }
            return 0;
        }
        case ConnectCode::deleteProfile:
            if (needsBlock()) {
                deleteProfile(context, *blockAs<sdk::ProfileRequest>(block));
            }
            return 0;
        case ConnectCode::menuCommand:
            if (needsBlock()) {
                context.dialogs.runMenuCommand(*blockAs<sdk::MenuCommandRecord>(block));
            }
            return 0;
        case ConnectCode::probe:
            return 1;
        case ConnectCode::initValue:
            // The value is kept as a number and not followed as a pointer, so a null block simply
            // stores 0.
            context.storedWord = reinterpret_cast<std::intptr_t>(block);
            return 0;
        case ConnectCode::componentTable:
            if (needsBlock()) {
                takeTable(context, *blockAs<sdk::ComponentTableRecord>(block));
            }
            return 0;
        case ConnectCode::transferReply:
            return needsBlock() ? transferReply(context.engine, *blockAs<sdk::TransferRecord>(block)) : 0;
        case ConnectCode::transferCancel:
            // The order of the tests matters: `transfers` is dereferenced for the call and may
            // still be null.
            return needsBlock() && context.transfers != nullptr
                       ? transferCancel(context.engine, *context.transfers,
                                        *blockAs<sdk::TransferEvent>(block))
                       : 0;
        case ConnectCode::transferQuery:
            return needsBlock()
                       ? transferQuery(context.engine, context.dialogs, *blockAs<sdk::TransferQuery>(block))
                       : 0;
        case ConnectCode::statusTree:
            return statusTree();
        default:
            return 0;
    }
}

}  // namespace irc
