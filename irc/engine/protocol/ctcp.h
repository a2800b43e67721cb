#pragma once
/// CTCP: the user's own requests with /CTCP and /PING, the intake of requests and replies from peers,
/// and the built-in answers. A reply is matched to a pending request only when it came as a NOTICE
/// (or the user asked the own nick), so a peer's request is never taken for a reply.

#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc {

enum class CtcpDirection { Request, Reply };

void ctcpCommand(EngineState& state, Connection& connection, std::string_view verb,
                 std::string_view arguments);
void handleCtcp(EngineState& state, Connection& connection, std::string_view senderMask,
                std::string_view senderNick, std::string_view text, std::string_view target,
                CtcpDirection direction);
/// Runs a built-in CTCP answer for the line being dispatched.
void runCtcpBuiltin(EngineState& state, BuiltinHook hook);

}  // namespace irc
