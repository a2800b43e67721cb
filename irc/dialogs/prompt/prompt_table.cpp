/*
 * Holds the wording of the prompts as a table and carries out an accepted answer. promptText gives
 * the dialog its caption, its label and whether one window serves the kind. acceptPrompt turns the
 * answer into a raw server line, a direct call of a command handler, or console input such as
 * "/dcc chat bob". It changes the EngineState it is given, so the caller holds the engine lock
 * meanwhile.
 */
#include "irc/dialogs/prompt/prompt_table.h"

#include "irc/engine/commands/command_table.h"
#include "irc/engine/commands/intake.h"

#include <string>

namespace irc::dialogs {
namespace {

// Rows are found by kind, not by position, but the first row is also the fallback of promptText. A
// new kind needs a row here and a case in acceptPrompt.
constexpr PromptText kPrompts[] = {
    {PromptKind::JoinChannel, "Join a channel", "Enter a channel name:", true},
    {PromptKind::SetAway, "Set away message", "Enter an away message:", true},
    {PromptKind::Whois, "Whois lookup", "Enter a nickname to lookup:", true},
    {PromptKind::Query, "Query", "Enter a nickname to query:", true},
    {PromptKind::ChangeNick, "Change Nickname", "Enter a new nickname:", true},
    {PromptKind::KickReason, "Enter a kick reason", "Enter a kick reason", false},
    {PromptKind::DccSend, "DCC Send", "Enter a nickname to send a file to:", true},
    {PromptKind::DccChat, "DCC Chat", "Enter a nickname to Chat with:", true},
    {PromptKind::DccEchat, "DCC EChat", "Enter a nickname to EChat with:", true},
};

// Calls the handler directly with the row's own verb, or with the looked-up name when the row has
// none. An unknown name does nothing.
void runCommand(EngineState& state, Connection& connection, std::string_view name,
                const std::string& arguments) {
    if (const CommandEntry* row = findCommand(name)) {
        row->handler(CommandCall{state, &connection, row->verb ? row->verb : name, arguments});
    }
}

void console(EngineState& state, Connection& connection, const std::string& line) {
    processEngineInput(state, connection.id, "Console", line);
}

}  // namespace

const PromptText& promptText(PromptKind kind) {
    for (const PromptText& text : kPrompts) {
        if (text.kind == kind) {
            return text;
        }
    }
    // A kind without a row still gets a valid reference, here to the join prompt.
    return kPrompts[0];
}

// The empty test comes first, so an empty answer keeps the prompt open even when the connection is
// gone. An answer of spaces counts as given.
PromptOutcome acceptPrompt(EngineState& state, const PromptRequest& prompt, std::string_view answerView) {
    if (answerView.empty()) {
        return PromptOutcome::NeedsAnswer;
    }
    Connection* connection = state.connections.find(prompt.connectionId);
    if (connection == nullptr) {
        return PromptOutcome::Close;
    }
    // The answer is one line: a break would start a second server command.
    std::string answer(answerView);
    // Each break becomes one space, so "a\r\nb" turns into "a", two spaces and "b".
    for (char& c : answer) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    switch (prompt.kind) {
        case PromptKind::JoinChannel:
            runCommand(state, *connection, "JOIN", answer);
            break;
        case PromptKind::SetAway:
            connection->awayAutomatic = false;
            state.sendServer(*connection, "AWAY :" + answer + "\n");
            break;
        case PromptKind::Whois:
            state.sendServer(*connection, "WHOIS " + answer + "\n");
            break;
        case PromptKind::Query:
            runCommand(state, *connection, "QUERY", answer);
            break;
        case PromptKind::ChangeNick:
            state.sendServer(*connection, "NICK " + answer + "\n");
            break;
        case PromptKind::KickReason:
            // The colon makes the reason one last parameter, spaces included: channel "#c", nick
            // "bob" and answer "too loud" give "KICK #c bob :too loud".
            state.sendServer(*connection,
                             "KICK " + prompt.channel + " " + prompt.nick + " :" + answer + "\n");
            break;
        case PromptKind::DccSend:
            console(state, *connection, "/dcc send " + answer);
            break;
        case PromptKind::DccChat:
            console(state, *connection, "/dcc chat " + answer);
            break;
        case PromptKind::DccEchat:
            console(state, *connection, "/dcc echat " + answer);
            break;
    }
    return PromptOutcome::Close;
}

}  // namespace irc::dialogs
