#pragma once
/// The host's status actions for the IRC medium: "Away", "Back" and "Do Nothing", applied to
/// every connected server.

#include "irc/engine/engine_state.h"

#include <string>
#include <string_view>

namespace irc {

enum class StatusAction { Away = 1, Back = 2, DoNothing = 3 };

/// The away text as one line: a CR LF pair, a lone CR and a lone LF each become one blank.
std::string awayLine(std::string_view text);

/// `medium` must be exactly "IRC". An automatic change never overrides an away the user set.
void applyStatusAction(EngineState& state, std::string_view medium, std::string_view label,
                       std::string_view awayText, bool automatic);

}  // namespace irc
