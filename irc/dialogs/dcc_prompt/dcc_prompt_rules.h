#pragma once
/// What the DCC accept prompt asks and what its answers do: Yes accepts the peer's chat offer, No
/// closes it, each as a /dcc subcommand of the offer's connection (when it still exists).

#include "sdk/medium_requests.h"

#include <string>

namespace irc {
struct EngineState;
}

namespace irc::dialogs {

/// "Do you want to accept a DCC CHAT from bob?"
std::string dccPromptQuestion(sdk::DccPromptKind kind, const std::string& nick);

void answerDccPrompt(EngineState& state, sdk::DccPromptKind kind, int connectionId, const std::string& nick,
                     bool accepted);

}  // namespace irc::dialogs
