/*
 * Decides whether a peer's request may add an offer or start a connection, by counting the
 * sessions of the table afresh at each call. No tally is kept, so a count follows at once when a
 * session leaves the table or its hasWorker changes. The request handler asks admitOffer before it
 * creates a session, and admitStart for one that exists.
 */
#include "irc/engine/dcc/peer_limits.h"

#include "base/ascii.h"

namespace irc::dcc {
namespace {

struct Counts {
    std::size_t sender = 0;
    std::size_t all = 0;
};

/// The peers' sessions that are waiting (no worker) or running (a worker), for `sender` and in all.
Counts count(const SessionTable& table, std::string_view sender, bool running, const Session* except) {
    Counts counts;
    // The callback returns false each time, so the search matches nothing and serves as a walk
    // over the sessions.
    table.findIf([&](const Session& s) {
        if (&s != except && s.fromPeer && s.hasWorker == running) {
            ++counts.all;
            if (base::equalsFolded(s.peerNick, sender)) {
                ++counts.sender;
            }
        }
        return false;
    });
    return counts;
}

}  // namespace

Admission admitOffer(const SessionTable& table, std::string_view sender, const PeerLimits& limits) {
    // The new offer is not in the table yet: with waitingPerSender at 3, three waiting offers
    // refuse the fourth.
    const Counts waiting = count(table, sender, false, nullptr);
    if (waiting.sender >= limits.waitingPerSender || waiting.all >= limits.waitingInAll) {
        return Admission::tooManyWaiting;
    }
    const Counts running = count(table, sender, true, nullptr);
    if (running.sender >= limits.runningPerSender || running.all >= limits.runningInAll) {
        return Admission::tooManyRunning;
    }
    return Admission::admitted;
}

Admission admitStart(const SessionTable& table, const Session& session, const PeerLimits& limits) {
    bool fromPeer = false;
    std::string peer;
    table.findIf([&](const Session& s) {
        if (&s == &session) {
            fromPeer = s.fromPeer;
            peer = s.peerNick;
            return true;
        }
        return false;
    });
    // fromPeer also stays false when the search did not find the session.
    if (!fromPeer) {
        return Admission::admitted;
    }
    // The session is left out, so it never counts against itself.
    const Counts running = count(table, peer, true, &session);
    if (running.sender >= limits.runningPerSender || running.all >= limits.runningInAll) {
        return Admission::tooManyRunning;
    }
    return Admission::admitted;
}

std::string refusalLine(Admission admission, std::string_view what, std::string_view sender) {
    const std::string head = "*** DCC " + std::string(what) + " from " + std::string(sender) + " refused: ";
    switch (admission) {
        case Admission::tooManyRunning:
            return head + "too many DCC connections are running; wait for one to finish.";
        case Admission::tooManyLately:
            return head + "too many DCC offers came in the last minute.";
        case Admission::tooManyWaiting:
        case Admission::admitted:
            break;
    }
    return head + "too many DCC offers are waiting for an answer.";
}

}  // namespace irc::dcc
