/*
 * Words the question of a DCC chat prompt and turns its answer into a DCC subcommand run on the
 * offer's connection.
 */
#include "irc/dialogs/dcc_prompt/dcc_prompt_rules.h"

#include "irc/engine/engine_dcc.h"
#include "irc/engine/engine_state.h"

namespace irc::dialogs {
namespace {

const char* kindName(sdk::DccPromptKind kind) {
    return kind == sdk::DccPromptKind::encryptedChat ? "ECHAT" : "CHAT";
}

}  // namespace

std::string dccPromptQuestion(sdk::DccPromptKind kind, const std::string& nick) {
    return std::string("Do you want to accept a DCC ") + kindName(kind) + " from " + nick + "?";
}

void answerDccPrompt(EngineState& state, sdk::DccPromptKind kind, int connectionId, const std::string& nick,
                     bool accepted) {
    Connection* connection = state.connections.find(connectionId);
    // The connection may have ended while the prompt was open; the answer is then dropped.
    if (connection == nullptr) {
        return;
    }
    // For a plain chat from bob, Yes runs the words "chat", "bob" and No runs "close", "chat",
    // "bob".
    const std::string type = kind == sdk::DccPromptKind::encryptedChat ? "echat" : "chat";
    // The nick is a value, never a word of a line that is split again.
    const dcc::DccWords words = accepted ? dcc::DccWords{type, nick} : dcc::DccWords{"close", type, nick};
    runDccWords(state, *connection, words);
}

}  // namespace irc::dialogs
