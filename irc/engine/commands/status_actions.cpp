/*
 * Sends a change of away status to the connected IRC servers, one connection at a time. awayLine
 * flattens the text first, because a line break inside it would end the AWAY command early and
 * start another.
 */
#include "irc/engine/commands/status_actions.h"

namespace irc {

std::string awayLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            line += ' ';
        } else if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

void applyStatusAction(EngineState& state, std::string_view medium, std::string_view label,
                       std::string_view awayText, bool automatic) {
    if (medium != "IRC") {
        return;
    }
    for (Connection* connection : state.connections.snapshot()) {
        if (connection->state != LinkState::Connected) {
            continue;
        }
        if (automatic && connection->away && !connection->awayAutomatic) {
            continue;
        }
        const std::string text = awayLine(awayText);
        // Remembered for the next automatic change, which the check above compares with it.
        connection->awayAutomatic = automatic;
        if (label == "Away") {
            state.sendServer(*connection, "AWAY :" + text + "\n");
        } else if (label == "Back" && connection->away) {
            // AWAY without a text ends the away state, so it goes only to connections marked away.
            state.sendServer(*connection, "AWAY\n");
        }
    }
}

}  // namespace irc
