#pragma once
/// Everything typed into an IRC window, and every line the engine issues as though it were typed,
/// enters here: host commands, the gate for unconnected connections, the conversion of formatted
/// text, and the line processor that runs an alias, a slash command or sends a message.

#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc {

/// The longest text taken from the host.
inline constexpr std::size_t kMaxTypedText = 1024;

void processEngineInput(EngineState& state, int connectionId, std::string_view target, std::string_view text);
void processLine(EngineState& state, Connection& connection, std::optional<std::string_view> window,
                 std::string_view line);

/// "*** Syntax: " with the verb and the hint.
void printSyntax(EngineState& state, const Connection* connection, std::string_view verb,
                 std::string_view hint);

}  // namespace irc
