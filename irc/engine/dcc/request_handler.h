#pragma once
/// The CTCP DCC requests of peers: offers become sessions (or are forwarded, dropped or refused),
/// and the peer's RESUME and ACCEPT continue our own sessions.

#include <cstdint>
#include <string_view>

#include "irc/engine/dcc/dcc_side.h"
#include "irc/engine/dcc/session_table.h"

namespace irc::dcc {

enum class RequestResult {
    handled = 0,     ///< handled or ignored
    duplicate = 1,   ///< forwarded, or a repeat of a listed offer
    malformed = -1,  ///< a syntax error, or a file offer left for the user to answer
};

/// `text` is the PRIVMSG text, beginning with "\001DCC"; `sender` as received.
RequestResult handleDccRequest(SessionTable& table, DccSide& side, const DccSettings& settings,
                               std::int32_t connectionId, std::string_view sender, std::string_view text);

/// Ends a session from outside its worker: one without a worker is torn down at once, one with a
/// worker is asked to close (its worker tears it down).
void closeSession(SessionTable& table, DccSide& side, const SessionPtr& session);

/// The teardown of a session whose worker has ended or that never had one.
void tearDown(SessionTable& table, DccSide& side, const Session& session);

/// Starts the session's worker unless it already has one; false when it had.
bool startOnce(DccSide& side, const SessionPtr& session, WorkerJob job);

/// `startOnce` for a session that a peer's request may have made: when too many peers'
/// connections run already, the start is refused with a status line and the session ends.
bool startAdmitted(SessionTable& table, DccSide& side, const SessionPtr& session, WorkerJob job);

}  // namespace irc::dcc
