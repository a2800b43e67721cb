#include "irc/engine/protocol/line_dispatch.h"

#include "irc/engine/protocol/ctcp.h"
#include "irc/engine/protocol/message_handlers.h"

#include <cstdlib>

namespace irc {

namespace {

/// Lines that keep the channel state right even from a sender ignored with ALL.
bool passesIgnoreAll(std::string_view command) {
    return command == "KICK" || command == "MODE" || command == "JOIN" || command == "PART" ||
           command == "QUIT" || command == "NICK";
}

void parseAndDispatch(EngineState& state, Connection& connection, const std::string& raw) {
    const ServerLine line = parseServerLine(trimLineEnd(raw));
    if (line.command.empty()) {
        return;
    }
    const auto full = line.fullMask();
    if (full && !line.sender.empty() && !passesIgnoreAll(line.command) &&
        state.ignores.isIgnored(*full, IgnoreType::All)) {
        return;
    }
    const int numeric = std::atoi(line.command.c_str());
    state.scripts.setArgList(line.params);
    state.scripts.setConstant(script::ScriptConstant::FromUserHost, line.userHost);
    state.scripts.setConstant(script::ScriptConstant::FromUser, line.user);
    state.scripts.setConstant(script::ScriptConstant::FromHost, line.host);
    state.scripts.setConstant(script::ScriptConstant::FullMask, full);
    state.scripts.setConstant(script::ScriptConstant::From, std::optional<std::string>(line.sender));
    state.scripts.setConstant(script::ScriptConstant::Type, std::optional<std::string>(line.command));
    const LineContext saved = state.current;
    state.current.connection = &connection;
    state.current.line = &line;
    state.current.numeric = numeric;
    const int id = connection.id;
    state.hooks.dispatchServer(line.command, [&](BuiltinHook hook) {
        // A handler may have dropped the connection; look it up again.
        Connection* live = state.connections.find(id);
        if (live == nullptr) {
            return;
        }
        if (hook == BuiltinHook::Numeric) {
            if (numeric != 0) {
                onNumeric(state, *live, line, numeric);
            }
            return;
        }
        runMessageHandler(state, hook, *live, line);
    });
    state.current = saved;
    // Raw hooks after the parser see no words, as those before it.
    state.scripts.setArgList({});
}

}  // namespace

void dispatchLine(EngineState& state, Connection& connection, const std::string& line) {
    const int id = connection.id;
    state.scripts.setArgList({});
    const LineContext saved = state.current;
    state.current.connection = &connection;
    state.hooks.dispatchRaw([&](BuiltinHook hook) {
        if (hook != BuiltinHook::RawParser) {
            return;
        }
        if (Connection* live = state.connections.find(id)) {
            parseAndDispatch(state, *live, line);
        }
    });
    state.current = saved;
}

void dispatchLines(EngineState& state, Connection& connection) {
    const int id = connection.id;
    while (Connection* live = state.connections.find(id)) {
        if (live->state != LinkState::Connected) {
            return;
        }
        auto line = live->framer.next();
        if (!line) {
            return;
        }
        dispatchLine(state, *live, *line);
    }
}

}  // namespace irc
