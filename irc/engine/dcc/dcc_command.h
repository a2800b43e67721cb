#pragma once
/// The /dcc subcommands: accepting and making offers, fetching and resuming files, starting a send
/// `talk` confirmed, and closing sessions. Typed lines are split into words; `talk`'s requests
/// hand their nick, name and path as values (`DccWords`), so a peer's name never supplies a word.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "irc/engine/dcc/dcc_side.h"
#include "irc/engine/dcc/session_table.h"

namespace irc::dcc {

/// The words after "/dcc": the subcommand first.
using DccWords = std::vector<std::string>;

enum class CommandResult { done = 0, failed = -1 };

/// A typed "/dcc ..." line (one trailing line feed and carriage return are cut).
CommandResult runDccCommand(SessionTable& table, DccSide& side, const DccSettings& settings,
                            std::int32_t connectionId, std::string_view text);

CommandResult runDccWords(SessionTable& table, DccSide& side, const DccSettings& settings,
                          std::int32_t connectionId, const DccWords& words);

/// Asks the peer to continue an offered file at the local file's size (the session becomes a
/// resume), or reports that the whole file is here already.
void requestResume(SessionTable& table, DccSide& side, const SessionPtr& session);

}  // namespace irc::dcc
