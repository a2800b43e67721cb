#pragma once
/// The built-in handlers of server messages (PRIVMSG, JOIN, MODE, ...). Each states how many
/// parameters it needs; a line with fewer is dropped before the handler runs.

#include "irc/engine/engine_state.h"

namespace irc {

void runMessageHandler(EngineState& state, BuiltinHook hook, Connection& connection, const ServerLine& line);
void onNumeric(EngineState& state, Connection& connection, const ServerLine& line, int numeric);

/// Opens the host's query window for a nick unless one is recorded for the connection.
/// `openMode` 1 when the engine opens the window itself; the host's request passes its own.
void openQueryWindow(EngineState& state, Connection& connection, const std::string& nick, int openMode = 1);

}  // namespace irc
