#pragma once
/// The slash commands: one sorted table of names, verbs and handlers, and the lookup that lets a
/// command be abbreviated while the abbreviation fits one row.

#include "irc/engine/engine_state.h"

#include <string>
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

/// Writes a line to the call's server; a call without a connection writes nothing.
void send(const CommandCall& call, std::string text);
/// Prints a line on the call's console, or on the first one when the call has no connection.
void print(const CommandCall& call, std::string text);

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
