#pragma once
/// The road of one server line: the raw hooks, the built-in parser among them, the ignore check
/// and the server-message hooks of its command word.

#include "irc/engine/engine_state.h"

#include <string>

namespace irc {

/// Runs every whole line buffered for the connection.
void dispatchLines(EngineState& state, Connection& connection);
void dispatchLine(EngineState& state, Connection& connection, const std::string& line);

}  // namespace irc
