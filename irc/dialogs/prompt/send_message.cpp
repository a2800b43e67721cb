/*
 * Finds the connection on which a contact can be messaged and opens or focuses the query window
 * there. Both entry points lead to sendOn, which wants a followed nick that is online, and then to
 * openOrFocus. Focus changes, message boxes and the chooser are handed to afterUnlock, so they run
 * once the engine lock is released.
 */
#include "irc/dialogs/prompt/send_message.h"

#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/protocol/message_handlers.h"

namespace irc::dialogs {
namespace {

// A query whose windowId is -1 has no window to focus and is treated like a missing one.
void openOrFocus(const MenuCommandContext& context, Connection& connection, const std::string& nick) {
    const QueryWindow* window = context.state.queries.find(connection.id, nick);
    if (window != nullptr && window->windowId != -1) {
        // The values are copied because the lambda runs after the unlock, when the query may have
        // changed.
        const int id = connection.id;
        const int windowId = window->windowId;
        afterUnlock(context,
                    [id, windowId, nick](DialogPort& port) { port.focusQueryWindow(id, windowId, nick); });
        return;
    }
    openQueryWindow(context.state, connection, nick);
}

/// Opens the query when the connection follows the nick and sees it online.
void sendOn(const MenuCommandContext& context, Connection& connection, const std::string& nick,
            const char* offlineText) {
    const NotifyEntry* entry =
        context.contacts ? context.contacts->notify.findNotify(nick, connection.id) : nullptr;
    // A nick that this connection does not follow ends here without a message; only a followed,
    // offline nick brings up the box.
    if (entry == nullptr) {
        return;
    }
    if (!entry->online) {
        const std::string text = offlineText;
        afterUnlock(context, [text](DialogPort& port) { port.messageBox(text, "Buddy Offline"); });
        return;
    }
    openOrFocus(context, connection, nick);
}

}  // namespace

void sendMessageToContact(const MenuCommandContext& context, int connectionId,
                          const std::string& contactText) {
    // Only the part before the first colon counts: "bob:2:masks" gives "bob".
    const std::size_t colon = contactText.find(':');
    if (colon == std::string::npos) {
        return;
    }
    const std::string nick = contactText.substr(0, colon);
    int connected = 0;
    Connection* last = nullptr;
    for (const auto& connection : context.state.connections.all()) {
        if (connection->state == LinkState::Connected) {
            ++connected;
            last = connection.get();
        }
    }
    // A given connection settles the matter: an unknown id does not fall back to another
    // connection.
    if (connectionId != kNoConnection) {
        if (Connection* connection = context.state.connections.find(connectionId)) {
            sendOn(context, *connection, nick, "Buddy Offline: User is not online.");
        }
        return;
    }
    if (context.contacts == nullptr || context.contacts->notify.findGlobalNotify(nick) == nullptr) {
        return;
    }
    if (connected == 1) {
        sendOn(context, *last, nick, "Buddy Offline: User is not online.");
        return;
    }
    // Reached with two or more connected links, and also with none.
    afterUnlock(context, [nick](DialogPort& port) { port.chooseConnection(nick); });
}

// The state is tested again because the link may have dropped while the chooser was open.
void sendMessageFrom(const MenuCommandContext& context, int connectionId, const std::string& nick) {
    Connection* connection = context.state.connections.find(connectionId);
    if (connection == nullptr || connection->state != LinkState::Connected) {
        return;
    }
    sendOn(context, *connection, nick, "Buddy Offline: User is not online on this server.");
}

}  // namespace irc::dialogs
