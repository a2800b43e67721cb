/*
 * Sends the user's messages, notices and actions, opens query windows and edits the ignore list.
 * The sending handlers cut their words from the arguments, build one protocol line, and then post
 * a host event or print a line so that the user sees what was sent. Three of them serve more than
 * one command and tell them apart by call.verb. cmdQuery ends in cmdMsg, and cmdCtcp passes its
 * work on whole. Without a connection all of them return at once except cmdIgnore, which needs
 * none.
 */
#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/engine_dcc.h"
#include "irc/engine/protocol/ctcp.h"
#include "irc/engine/protocol/message_handlers.h"
#include "irc/engine/protocol/tokens.h"

namespace irc {

namespace {

// An action is an ordinary PRIVMSG whose text is wrapped in the CTCP marker byte 1. Target "#a"
// and text "waves" give "PRIVMSG #a :", the marker, "ACTION waves", the marker and a line feed.
std::string actionLine(std::string_view target, std::string_view text) {
    return "PRIVMSG " + std::string(target) + " :\1ACTION " + std::string(text) + "\1\n";
}

// With the setting on and a target starting with "#", the nick gets its channel symbol: "@" for an
// operator, else "+" for voice, so a member with both shows "@". An unknown channel or member
// falls back to the plain nick. The connection is used unchecked, so callers test it first.
std::string ownNickShown(const CommandCall& call, std::string_view target) {
    const Connection& c = *call.connection;
    if (call.state.settings.getBool(Var::ShowOv) && target.starts_with("#")) {
        if (const ChannelRecord* record = call.state.channels.find(c.id, target)) {
            if (const ChannelMember* member = record->members.find(c.nick)) {
                return (member->op ? "@" : member->voice ? "+" : "") + c.nick;
            }
        }
    }
    return c.nick;
}

/// A message text holds no line break: what follows one is dropped, never sent as a command.
std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

void cmdMsg(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    std::string_view rest = call.arguments;
    const auto destination = splitToken(rest);
    if (!destination) {
        printSyntax(call.state, call.connection, call.verb, "[destination] [msg]");
        return;
    }
    // "=bob" and "^bob" both name a DCC chat with bob, the second an encrypted one. This path
    // returns before anything is sent to the server or echoed by an event here.
    if (destination->starts_with("=") || destination->starts_with("^")) {
        // The chat's peer reads lines, so the message goes with its line feed.
        sendDccChatLine(call.state, destination->starts_with("^"), destination->substr(1),
                        std::string(firstLine(rest)) + "\n");
        return;
    }
    const std::string target(*destination);
    const std::string message(firstLine(rest));
    // The verb is itself the protocol command of the line, so a caller must pass a word the server
    // knows, as cmdQuery does with PRIVMSG.
    send(call, std::string(call.verb) + " " + target + " :" + message + "\n");
    const bool notice = call.verb == "NOTICE";
    HostEvent event = makeEvent(call.connection->id, notice ? Event::OwnNotice : Event::OwnMessage);
    // The field depends on the event: an own notice carries the receiver here, an own message the
    // user's nick as shown in the target.
    event.nick = notice ? target : ownNickShown(call, target);
    event.windowKey = target;
    event.text = message;
    call.state.post(std::move(event));
}

void cmdMe(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, "ME", "[action]");
        return;
    }
    const std::string text(firstLine(call.arguments));
    // An action has no target word; it goes to the window that processEngineInput last noted for
    // this connection.
    send(call, actionLine(call.connection->inputWindow, text));
    HostEvent event = makeEvent(call.connection->id, Event::OwnAction);
    // In an OwnAction event the action text travels in nick and the user's nick in text, the
    // reverse of OwnMessage. cmdAmsg fills the event the same way.
    event.nick = text;
    event.windowKey = call.connection->inputWindow;
    event.text = call.connection->nick;
    call.state.post(std::move(event));
}

void cmdDescribe(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, "DESCRIBE", "[nick] [msg]");
        return;
    }
    std::string_view rest = call.arguments;
    const auto target = splitToken(rest);
    // Arguments that are not empty but yield no word end here, without the syntax line.
    if (!target) {
        return;
    }
    const std::string text(firstLine(rest));
    send(call, actionLine(*target, text));
    HostEvent event = makeEvent(call.connection->id, Event::OwnDescribe);
    // OwnDescribe uses three fields: the receiver in nick, the action text in mask and the user's
    // own nick in text.
    event.nick = std::string(*target);
    event.mask = text;
    event.text = call.connection->nick;
    call.state.post(std::move(event));
}

void cmdAmsg(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, call.verb, "[msg]");
        return;
    }
    // The names of the connection's channels are joined into one target list, so a single line
    // reaches them all. With no channel joined the list stays empty and nothing is sent.
    std::string targets;
    for (const ChannelRecord* record : call.state.channels.ofConnection(call.connection->id)) {
        targets += record->name + ",";
    }
    if (targets.empty()) {
        return;
    }
    const std::string text(firstLine(call.arguments));
    if (call.verb == "AME") {
        send(call, actionLine(targets, text));
        // The action goes to all the channels but is echoed once, in the window it was typed in.
        HostEvent event = makeEvent(call.connection->id, Event::OwnAction);
        event.nick = text;
        event.windowKey = call.connection->inputWindow;
        event.text = call.connection->nick;
        call.state.post(std::move(event));
        return;
    }
    send(call, "PRIVMSG " + targets + " :" + text + "\n");
    print(call, "> " + text + "\n");
}

void cmdOmsg(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    const std::size_t blank = call.arguments.find(' ');
    if (blank == std::string_view::npos) {
        printSyntax(call.state, call.connection, call.verb, "[#<channel>] [message]");
        return;
    }
    const std::string channel(call.arguments.substr(0, blank));
    const std::string message(firstLine(call.arguments.substr(blank + 1)));
    const bool notice = call.verb == "ONOTICE";
    const std::string command = notice ? "NOTICE" : "PRIVMSG";
    const std::string shown =
        notice ? "-> -@" + channel + "- " + message : "-> *@" + channel + "* " + message;
    const int kind = call.connection->serverKind;
    // Kind 2 takes "@" before the channel for both commands, kind 3 only for notices. ONOTICE with
    // "#a hi" on kind 3 sends "NOTICE @#a :hi", while the message form goes on to the operator
    // list below. This path does not need the channel's record.
    if (kind == 2 || (kind == 3 && notice)) {
        send(call, command + " @" + channel + " :" + message + "\n");
        print(call, shown);
        return;
    }
    const ChannelRecord* record = call.state.channels.find(call.connection->id, channel);
    if (record == nullptr) {
        print(call, "*** You're not on " + channel + "!\n");
        return;
    }
    std::string targets;
    // Here the operators are addressed one by one from the member list: with ann and bob as
    // operators the targets are "ann,bob".
    for (const ChannelMember& member : record->members) {
        if (member.op) {
            targets += (targets.empty() ? "" : ",") + member.nick;
        }
    }
    send(call, command + " " + targets + " :" + message + "\n");
    print(call, shown);
}

void cmdQuery(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    std::string_view rest = call.arguments;
    auto nickWord = splitToken(rest);
    if (!nickWord) {
        return;
    }
    // A nick copied from a channel may carry the symbols of its ranks.
    const std::string nickText(call.connection->channelSyntax.namesEntry(*nickWord).nick);
    // An open window is not opened again, but a message given with the command is still sent.
    openQueryWindow(call.state, *call.connection, nickText);
    // A second view is cut here just to learn whether a message was given; with none, the command
    // ends with the window open.
    std::string_view message = rest;
    const auto word = splitToken(message);
    if (!word) {
        return;
    }
    const std::string text = nickText + " " + std::string(*word) + " " + std::string(message);
    constexpr std::size_t kLongestQueryText = 4000;
    // The limit counts the nick and the blanks as well as the message. The window has been opened
    // by then, so only the sending is skipped.
    if (text.size() > kLongestQueryText) {
        return;
    }
    // The new call holds a view of text, which lives until cmdMsg has returned.
    cmdMsg(CommandCall{call.state, call.connection, "PRIVMSG", text});
}

void cmdCtcp(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    if (call.arguments.empty()) {
        printSyntax(call.state, call.connection, call.verb, "[dest] [type] {args}");
        return;
    }
    ctcpCommand(call.state, *call.connection, call.verb, call.arguments);
}

namespace {

struct IgnoreWord {
    const char* word;
    IgnoreType type;
};

// The order in which /IGNORE compares its type word.
constexpr IgnoreWord kIgnoreWords[] = {
    {"all", IgnoreType::All},         {"msgs", IgnoreType::Msgs},   {"invites", IgnoreType::Invites},
    {"notices", IgnoreType::Notices}, {"ctcps", IgnoreType::Ctcps}, {"public", IgnoreType::Public},
    {"wallops", IgnoreType::Wallops},
};

}  // namespace

void cmdIgnore(const CommandCall& call) {
    EngineState& state = call.state;
    // Ignores are not tied to a connection, so the command also runs without one and then prints
    // under id 0.
    const int id = call.connection ? call.connection->id : 0;
    std::string_view rest = call.arguments;
    const auto mask = splitToken(rest);
    if (!mask) {
        for (const std::string& line : state.ignores.listing()) {
            state.status(id, line);
        }
        return;
    }
    const auto typeWord = splitToken(rest);
    if (!typeWord) {
        printSyntax(state, call.connection, call.verb, "[wildcard/nick] [type]");
        return;
    }
    for (const IgnoreWord& row : kIgnoreWords) {
        if (base::equalsFolded(*typeWord, row.word)) {
            // The confirmation depends on the result of add; when it reports false the command
            // ends silently.
            if (state.ignores.add(*mask, static_cast<int>(row.type))) {
                state.status(id, "*** " + std::string(*mask) + " added to the ignore list.\n");
            }
            return;
        }
    }
    // "none" is kept out of the table because it removes entries instead of adding a type.
    if (base::equalsFolded(*typeWord, "none")) {
        const std::string stored = IgnoreList::normalise(*mask);
        // removeMask runs once, in the loop's first part, and the loop then prints one line for
        // each entry it removed: two entries give two lines, none gives no line.
        for (std::size_t removed = state.ignores.removeMask(stored); removed > 0; --removed) {
            state.status(id, "*** " + stored + " removed from ignorance list.\n");
        }
        return;
    }
    state.status(id, "*** Unknown ignore type: " + std::string(*typeWord) + "\n");
}

}  // namespace irc
