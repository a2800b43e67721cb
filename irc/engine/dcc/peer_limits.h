#pragma once
/// How much other users can make the engine hold through DCC requests: the offers that wait for
/// the user's answer (each one a prompt or a transfer window) and the connections that run at once
/// (each one a thread and a socket). Both are counted per sender and over all senders, so that
/// neither one user nor a crowd of clones can exhaust the program.

#include <cstddef>
#include <string>
#include <string_view>

#include "irc/engine/dcc/session_table.h"

namespace irc::dcc {

struct PeerLimits {
    std::size_t waitingPerSender = 3;
    std::size_t waitingInAll = 10;
    std::size_t runningPerSender = 3;
    std::size_t runningInAll = 10;
};

inline constexpr PeerLimits kPeerLimits{};

enum class Admission { admitted, tooManyWaiting, tooManyRunning, tooManyLately };

/// Whether a new offer from `sender` (lower case) may wait for an answer: not while the sender or
/// all peers have too many offers waiting or connections running (an offer may be taken at once).
Admission admitOffer(const SessionTable& table, std::string_view sender,
                     const PeerLimits& limits = kPeerLimits);

/// Whether a session made by a peer's request may start its connection now. Sessions of our own
/// making are always admitted.
Admission admitStart(const SessionTable& table, const Session& session,
                     const PeerLimits& limits = kPeerLimits);

/// The status line of a refusal; `what` names the request ("CHAT", "SEND"...).
std::string refusalLine(Admission admission, std::string_view what, std::string_view sender);

}  // namespace irc::dcc
