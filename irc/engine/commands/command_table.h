#pragma once
/// The slash commands: one sorted table of names, verbs and handlers, and the lookup that lets a
/// command be abbreviated while the abbreviation fits one row.

#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc {

/// What a handler is called with: the connection (none for some host commands), the row's verb and
/// the text after the command word, never absent.
struct CommandCall {
    EngineState& state;
    Connection* connection;
    std::string_view verb;
    std::string_view arguments;
};

using CommandHandler = void (*)(const CommandCall&);

enum CommandFlag : int { kNoAbbreviation = 1 };

struct CommandEntry {
    const char* name;
    const char* verb;  ///< null where the handler puts no verb on the wire
    CommandHandler handler;
    int flags;
};

struct CommandLookup {
    const CommandEntry* row = nullptr;
    /// Candidates; negative for an exact name.
    int count = 0;
};

/// The word must be upper case already.
CommandLookup lookupCommand(EngineState& state, const Connection* connection, std::string_view word);
/// The row of an exact name.
const CommandEntry* findCommand(std::string_view name);

void doNothing(const CommandCall&);

}  // namespace irc
