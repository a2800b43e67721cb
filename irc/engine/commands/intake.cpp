#include "irc/engine/commands/intake.h"

#include "irc/engine/commands/command_table.h"
#include "irc/engine/commands/outgoing_text.h"
#include "irc/engine/engine_dcc.h"

namespace irc {

namespace {

/// What a connection that is not connected still lets through.
constexpr const char* kUnconnectedCommands[] = {"/KILLCONSOLE", "/SERVER",     "/DISCONNECT",
                                                "/NEWSERVER",   "/ECHO",       "/PART",
                                                "/CLOSEQUERY",  "/IDENTDSTOP", "/IDENTDSTART"};

bool passesUnconnectedGate(std::string_view text) {
    const std::string upper = base::toAsciiUpper(text);
    for (const char* prefix : kUnconnectedCommands) {
        if (upper.starts_with(prefix)) {
            return true;
        }
    }
    // A message passes only to a DCC chat, which needs no server.
    if (upper.starts_with("/MSG")) {
        std::string_view rest = std::string_view(text).substr(4);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        return !rest.empty() && (rest.front() == '=' || rest.front() == '^');
    }
    return false;
}

bool isCommandCharacter(EngineState& state, char c) {
    // "/" always marks a command: the engine and the windows issue their own lines with it.
    if (c == '/') {
        return true;
    }
    const std::string* characters = state.settings.getString(Var::CmdCharacter);
    return characters != nullptr && characters->find(c) != std::string::npos;
}

std::string ownNickShown(EngineState& state, const Connection& connection, std::string_view window) {
    if (state.settings.getBool(Var::ShowOv) && window.starts_with("#")) {
        if (const ChannelRecord* record = state.channels.find(connection.id, window)) {
            if (const ChannelMember* member = record->members.find(connection.nick)) {
                return (member->op ? "@" : member->voice ? "+" : "") + connection.nick;
            }
        }
    }
    return connection.nick;
}

/// Which connection a host command runs with.
enum class HostCommandConnection { none, first };

struct HostCommand {
    std::string_view prefix;  ///< compared with the start of the upper-cased text
    const char* row;          ///< the command table's row that runs it
    const char* verb;         ///< the verb it is called with; null for the row's own
    HostCommandConnection connection;
};

// In this order: "/DCCCLOSEID" before "/DCC", and each a prefix (a text beginning /LISTS runs LIST).
constexpr HostCommand kHostCommands[] = {
    {"/DCCCLOSEID", "DCCCLOSEID", "/DCCCLOSEID", HostCommandConnection::none},
    {"/LIST", "LIST", nullptr, HostCommandConnection::none},
    {"/FINGER", "FINGER", nullptr, HostCommandConnection::none},
    {"/CLOSEDCCWINDOW", "CLOSEDCCWINDOW", nullptr, HostCommandConnection::first},
    {"/DCC", "DCC", nullptr, HostCommandConnection::first},
    {"/IDENTDSTART", "IDENTDSTART", nullptr, HostCommandConnection::none},
    {"/IDENTDSTOP", "IDENTDSTOP", nullptr, HostCommandConnection::none},
};

/// A command the host gives without a connection (the toolbar, menus, a DCC window); the text
/// ends in its line feed.
void runHostCommand(EngineState& state, std::string_view text) {
    const std::string upper = base::toAsciiUpper(text);
    std::string_view arguments;
    if (const std::size_t blank = text.find(' '); blank != std::string_view::npos) {
        arguments = text.substr(blank + 1);
        if (arguments.ends_with('\n')) {
            arguments.remove_suffix(1);
        }
    }
    for (const HostCommand& command : kHostCommands) {
        if (!upper.starts_with(command.prefix)) {
            continue;
        }
        const CommandEntry* row = findCommand(command.row);
        if (row == nullptr) {
            return;
        }
        Connection* connection = nullptr;
        if (command.connection == HostCommandConnection::first) {
            const std::vector<Connection*> all = state.connections.snapshot();
            connection = all.empty() ? nullptr : all.front();
        }
        const char* verb = command.verb != nullptr ? command.verb : (row->verb != nullptr ? row->verb : "");
        row->handler(CommandCall{state, connection, verb, arguments});
        return;
    }
}

}  // namespace

void printSyntax(EngineState& state, const Connection* connection, std::string_view verb,
                 std::string_view hint) {
    state.status(connection ? connection->id : 0,
                 "*** Syntax: " + std::string(verb) + " " + std::string(hint));
}

void processEngineInput(EngineState& state, int connectionId, std::string_view target,
                        std::string_view text) {
    if (text.size() > kMaxTypedText) {
        return;
    }
    std::string copy(text);
    if (copy.find('\n') == std::string::npos) {
        copy.push_back('\n');
    }
    if (connectionId == -1) {
        if (target.size() > 1 && (target.front() == '=' || target.front() == '^')) {
            // The window's text comes in the host's markup; the peer reads IRC text. A line of an
            // encrypted chat window goes out with a second line feed, as its peers expect.
            const bool encrypted = target.front() == '^';
            std::string line = copy.starts_with("/") ? copy : convertOutgoing(copy);
            if (encrypted) {
                line.push_back('\n');
            }
            sendDccChatLine(state, encrypted, target.substr(1), line);
            return;
        }
        runHostCommand(state, copy);
        return;
    }
    Connection* connection = state.connections.find(connectionId);
    if (connection == nullptr) {
        return;
    }
    connection->inputWindow = std::string(target);
    if (connection->state == LinkState::Idle && !passesUnconnectedGate(copy)) {
        state.status(*connection, "*** You're not connected to a server!");
        return;
    }
    state.scripts.setCurrentConnection(connection->id);
    const std::string line = copy.starts_with("/") ? copy : convertOutgoing(copy);
    processLine(state, *connection, target, line);
}

void processLine(EngineState& state, Connection& connection, std::optional<std::string_view> window,
                 std::string_view line) {
    if (line.size() > kMaxTypedText || line.empty()) {
        return;
    }
    const std::string message(line);
    std::string_view cut = line.substr(0, line.find_first_of("\r\n"));
    const bool isCommand = !cut.empty() && isCommandCharacter(state, cut.front());
    if (isCommand) {
        cut.remove_prefix(1);
        const std::size_t blank = cut.find(' ');
        const std::string word = base::toAsciiUpper(cut.substr(0, blank));
        const std::string_view arguments =
            blank == std::string_view::npos ? std::string_view{} : cut.substr(blank + 1);
        if (state.scripts.hasAlias(word)) {
            state.scripts.runAlias(word, arguments, connection.id);
            return;
        }
        const int id = connection.id;
        const CommandLookup found = lookupCommand(state, &connection, word);
        if (found.row != nullptr && (found.count < 0 || found.count == 1)) {
            found.row->handler(
                CommandCall{state, &connection, found.row->verb ? found.row->verb : "", arguments});
            return;
        }
        if (Connection* live = state.connections.find(id)) {
            state.sendServer(*live, word + " " + std::string(arguments) + "\n");
        }
        return;
    }
    if (!window || *window == "Console") {
        state.status(connection, "*** You're not on a channel!\n");
        return;
    }
    // Each line of a plain text is its own message, ending in exactly one line feed.
    std::string_view rest = message;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (piece.empty()) {
            continue;
        }
        HostEvent echo = makeEvent(connection.id, Event::ChannelMessage);
        echo.nick = ownNickShown(state, connection, *window);
        echo.windowKey = std::string(*window);
        echo.text = std::string(piece);
        state.post(std::move(echo));
        state.sendServer(connection, "PRIVMSG " + std::string(*window) + " :" + std::string(piece) + "\n");
    }
}

}  // namespace irc
