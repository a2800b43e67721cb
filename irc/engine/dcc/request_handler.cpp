/*
 * Answers one DCC request from a peer: it forwards the request, refuses it, or acts on the
 * sessions in the table. handleDccRequest tries forwarding on the raw text, then parses it and
 * passes the offer to the handler of its type. Handlers of new offers look for a duplicate, then
 * ask mayWait, and only then call newOffer; onAccept and onResume work on sessions that exist.
 * Workers start through startAdmitted, which applies the limits before startOnce claims the
 * session, and sessions end through closeSession or tearDown.
 */
#include "irc/engine/dcc/request_handler.h"

#include <cstdlib>
#include <string>

#include "base/ascii.h"
#include "irc/engine/dcc/file_names.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/dcc/peer_limits.h"
#include "irc/engine/dcc/transfer_arithmetic.h"

namespace irc::dcc {
namespace {

// What the handlers need to know about one request. It refers to the table, side and settings
// without owning them, so it must not outlive the call that builds it. handleDccRequest fills it
// by position, so the field order here and the initialiser there have to change together.
struct Request {
    SessionTable& table;
    DccSide& side;
    const DccSettings& settings;
    std::int32_t connectionId;
    std::string senderAsReceived;
    std::string sender;  ///< lower case, as sessions store it
    std::string ownNick;

    void status(const std::string& line) const { side.status(connectionId, line); }
    /// A line of our own in answer to the request, unless too many went out lately.
    void answer(const std::string& line) const {
        // A line over the budget is dropped for good: it is not queued, and the handler is not
        // told.
        if (table.replyBudget().take(side.now())) {
            side.sendServer(connectionId, line);
        }
    }

    /// False, after the refusal's status line, when the sender or all peers have too many offers
    /// waiting for an answer already.
    bool mayWait(std::string_view what) const {
        Admission admission = admitOffer(table, sender);
        // The budget is asked only after the counts have passed, because a successful take uses up
        // a place. An offer refused by admitOffer costs none, and mayWait belongs once in the path
        // of each new offer, right before newOffer.
        if (admission == Admission::admitted && !table.offerBudget().take(side.now())) {
            admission = Admission::tooManyLately;
        }
        if (admission == Admission::admitted) {
            return true;
        }
        status(refusalLine(admission, what, senderAsReceived));
        return false;
    }

    // fromNick records who made the offer, and peerNick who is at the other end. Both are the
    // sender here. The handlers look for our own nick in fromNick to tell an offer of ours that
    // crosses the request from an earlier request of the peer.
    SessionPtr newOffer(SessionKind kind, const Offer& offer) const {
        SessionPtr session = table.create(kind, connectionId, side.now());
        table.update(*session, [&](Session& s) {
            s.fromPeer = true;
            s.fromNick = sender;
            s.toNick = ownNick;
            s.peerNick = sender;
            s.ownNick = ownNick;
            s.status = std::string(kStatusOffered);
            s.argument = offer.argument;
            s.peerAddress = offer.address;
            s.peerPort = offer.port;
            s.fileSize = offer.size;
        });
        return session;
    }
};

/// The forwarding of a type, tested on the text's prefix before anything else of the request.
const DccSettings::Forward* forwardFor(const DccSettings& settings, std::string_view text) {
    struct Prefix {
        std::string_view text;
        const DccSettings::Forward DccSettings::*forward;
    };
    // ACCEPT and RESUME have no entry, so replies about a transfer are handled here even when SEND
    // is forwarded. The match is on upper case, and a prefix is enough: "\001DCC ECH" also covers
    // ECHAT.
    static constexpr Prefix kPrefixes[] = {
        {"\001DCC CHAT", &DccSettings::chat},
        {"\001DCC ECH", &DccSettings::echat},
        {"\001DCC SEND", &DccSettings::send},
        {"\001DCC INVITE", &DccSettings::invite},
    };
    for (const Prefix& prefix : kPrefixes) {
        if (text.starts_with(prefix.text)) {
            return &(settings.*prefix.forward);
        }
    }
    return nullptr;
}

RequestResult onChat(Request& r, const Offer& offer) {
    if (r.settings.chatRequests == DccSettings::ignore) {
        return RequestResult::handled;
    }
    // Our own chat offer to this peer, if there is one. The loop only notes it; it is closed after
    // mayWait has passed, so a refused request leaves our offer standing.
    SessionPtr crossing;
    for (const SessionPtr& session : r.table.all()) {
        if (session->kind != SessionKind::chat) {
            continue;
        }
        // The second test matters when the sender is our own nick: our offer to ourselves would
        // look like a repeated request, but has to reach the crossing test below.
        if (base::equalsFolded(session->fromNick, r.sender) &&
            !base::equalsFolded(session->fromNick, r.ownNick)) {
            r.status("*** DCC CHAT (chat) request received from " + r.senderAsReceived +
                     " while one exists in database.");
            return RequestResult::duplicate;
        }
        if (base::equalsFolded(session->fromNick, r.ownNick) &&
            base::equalsFolded(session->peerNick, r.sender)) {
            crossing = session;
            break;
        }
    }
    if (!r.mayWait("CHAT")) {
        return RequestResult::handled;
    }
    if (crossing) {
        closeSession(r.table, r.side, crossing);
    }
    SessionPtr session = r.newOffer(SessionKind::chat, offer);
    // With a crossing offer the user is not asked again, having already offered a chat to this
    // peer. The pointer keeps the closed session alive for its nick.
    if (crossing) {
        r.status("*** DCC CHAT (chat) already exists for " + crossing->peerNick + ", connecting...");
        startAdmitted(r.table, r.side, session, WorkerJob::connectChat);
    } else if (r.settings.chatRequests == DccSettings::accept) {
        startAdmitted(r.table, r.side, session, WorkerJob::connectChat);
    } else {
        r.side.askToAccept(session);
    }
    return RequestResult::handled;
}

RequestResult onEchat(Request& r, const Offer& offer) {
    if (r.settings.echatRequests == DccSettings::ignore) {
        return RequestResult::handled;
    }
    // The status line informs our user and the answer informs the peer; only the answer is subject
    // to the reply budget.
    if (!r.settings.encryption) {
        r.status("*** Incoming DCC ECHAT received from " + r.sender +
                 ", but encryption disabled.  Ignoring.\n");
        r.answer(encryptionRefusalLine(r.senderAsReceived));
        return RequestResult::handled;
    }
    for (const SessionPtr& session : r.table.all()) {
        if (session->kind != SessionKind::echat) {
            continue;
        }
        if (base::equalsFolded(session->fromNick, r.sender)) {
            r.status("*** DCC ECHAT (echat) request received from " + r.senderAsReceived +
                     " while one exists in database.\n");
            return RequestResult::duplicate;
        }
        if (base::equalsFolded(session->fromNick, r.ownNick) &&
            base::equalsFolded(session->peerNick, r.sender)) {
            // Crossing encrypted offers cannot agree on who speaks first: both are dropped.
            r.status("*** DCC ECHAT offered by " + session->peerNick +
                     ", but we're already offering.  Please retry.\n");
            // No session exists yet for the incoming offer, so closing ours and returning drops
            // both.
            closeSession(r.table, r.side, session);
            return RequestResult::handled;
        }
    }
    if (!r.mayWait("ECHAT")) {
        return RequestResult::handled;
    }
    SessionPtr session = r.newOffer(SessionKind::echat, offer);
    if (r.settings.echatRequests == DccSettings::accept) {
        startAdmitted(r.table, r.side, session, WorkerJob::connectChat);
    } else {
        r.side.askToAccept(session);
    }
    return RequestResult::handled;
}

// The offer is taken by value because its name is replaced before newOffer copies it into the
// session.
RequestResult onSend(Request& r, Offer offer) {
    const SessionPtr repeated = r.table.findIf([&](const Session& s) {
        return s.kind == SessionKind::get && s.fromNick == r.sender && s.argument == offer.argument;
    });
    if (repeated) {
        return RequestResult::duplicate;
    }
    if (!r.mayWait("SEND")) {
        return RequestResult::handled;
    }
    offer.argument = receivedFileName(offer.argument);
    SessionPtr session = r.newOffer(SessionKind::get, offer);
    return r.side.offerFile(session) ? RequestResult::handled : RequestResult::malformed;
}

// An invitation is known by its kind, host and id, so the same id from another host, or in
// encrypted form, is a separate one.
RequestResult onInvite(Request& r, const Offer& offer) {
    const SessionKind kind = offer.encrypted ? SessionKind::econfJoin : SessionKind::confJoin;
    const std::string host = base::toAsciiLower(offer.hostNick);
    if (r.table.findIf([&](const Session& s) {
            return s.kind == kind && base::equalsFolded(s.fromNick, host) && s.argument == offer.argument;
        })) {
        return RequestResult::duplicate;
    }
    if (offer.encrypted && !r.settings.encryption) {
        r.status("*** Incoming DCC ECONFERENCE invitation received from " + r.sender +
                 ", but encryption disabled.  Ignoring.\n");
        r.answer(encryptionRefusalLine(r.senderAsReceived));
        return RequestResult::handled;
    }
    if (!r.mayWait("INVITE")) {
        return RequestResult::handled;
    }
    SessionPtr session = r.newOffer(kind, offer);
    // newOffer put the sender in both nick fields, but the invitation names its host separately,
    // so the host replaces it. No worker starts and no question is asked here; the session stays
    // in the table as invited.
    r.table.update(*session, [&](Session& s) {
        s.fromNick = host;
        s.peerNick = host;
        s.status = std::string(kStatusInvited);
        s.conferenceId = std::atoll(offer.argument.c_str());
    });
    return RequestResult::handled;
}

// The peer agrees to a RESUME that we sent. Port and position must both equal those of the
// session: if we asked for 4096, an ACCEPT for 0 starts nothing. The name is not compared, since a
// peer may send a placeholder, as our own acceptLine does.
RequestResult onAccept(Request& r, const Offer& offer) {
    for (const SessionPtr& session : r.table.all()) {
        if (session->kind == SessionKind::resume && base::equalsFolded(session->peerNick, r.sender) &&
            session->peerPort == offer.port && session->resumePosition == offer.position) {
            startAdmitted(r.table, r.side, session, WorkerJob::resumeReceive);
        }
    }
    return RequestResult::handled;
}

// The peer wants the rest of a file we offer. In a send session peerPort holds the port we listen
// on, as the acceptLine call shows, so the port in the request picks out the offer.
RequestResult onResume(Request& r, const Offer& offer) {
    for (const SessionPtr& session : r.table.all()) {
        if (session->kind != SessionKind::send || !base::equalsFolded(session->peerNick, r.sender) ||
            session->peerPort != offer.port) {
            continue;
        }
        switch (judgePeerResume(session->peerConnected, offer.position, session->fileSize)) {
            case PeerResume::accept:
                // The new position is stored before the ACCEPT goes out, so the session is ready
                // by the time the peer can act on it. bytesSent starts there too: resuming 1000
                // bytes at 400 leaves 600 to send.
                r.table.update(*session, [&](Session& s) {
                    s.resumePosition = offer.position;
                    s.bytesSent = offer.position;
                });
                r.side.resumePosition(session, offer.position);
                r.side.sendServer(r.connectionId,
                                  acceptLine(session->peerNick, session->peerPort, offer.position));
                break;
            // Both refusals print the same line; they differ in whether our offer survives, and
            // the peer is sent no reply in either case.
            case PeerResume::refuseAndStop:
                r.status("*** Invalid file position requested for RESUME by user " + session->peerNick +
                         "\n");
                closeSession(r.table, r.side, session);
                break;
            case PeerResume::refuseAndKeep:
                r.status("*** Invalid file position requested for RESUME by user " + session->peerNick +
                         "\n");
                break;
        }
    }
    return RequestResult::handled;
}

}  // namespace

// The claim comes before the start, so a session whose claim fails gets no second worker, for
// instance when an ACCEPT is repeated.
bool startOnce(DccSide& side, const SessionPtr& session, WorkerJob job) {
    if (!SessionTable::claimWorker(*session)) {
        return false;
    }
    side.startWorker(session, job);
    return true;
}

// Starts the job if the peer limits allow it. False means either that the limits refused, which
// prints a line, or that startOnce could not claim the session, which prints none.
bool startAdmitted(SessionTable& table, DccSide& side, const SessionPtr& session, WorkerJob job) {
    const Admission admission = admitStart(table, *session);
    if (admission == Admission::admitted) {
        return startOnce(side, session, job);
    }
    // SEND stands for every kind other than chat and echat.
    std::string what = "SEND";
    std::string peer;
    table.update(*session, [&](Session& s) {
        if (s.kind == SessionKind::chat || s.kind == SessionKind::echat) {
            what = s.kind == SessionKind::chat ? "CHAT" : "ECHAT";
        }
        peer = s.peerNick;
    });
    side.status(session->connectionId, refusalLine(admission, what, peer));
    // A refused session without a worker has nothing left to wait for and is removed; one that is
    // already running keeps its place.
    if (!session->hasWorker) {
        tearDown(table, side, *session);
    }
    return false;
}

// ended is called only when remove hands back a teardown, so a call for which remove returns
// nothing has no further effect.
void tearDown(SessionTable& table, DccSide& side, const Session& session) {
    if (const auto teardown = table.remove(session)) {
        side.ended(*teardown);
    }
}

// A session with a worker is only told to stop and is not removed here, so callers must not count
// on it being gone from the table afterwards. Without a worker it is torn down at once.
void closeSession(SessionTable& table, DccSide& side, const SessionPtr& session) {
    if (session->hasWorker) {
        side.stopWorker(session);
    } else {
        tearDown(table, side, *session);
    }
}

RequestResult handleDccRequest(SessionTable& table, DccSide& side, const DccSettings& settings,
                               std::int32_t connectionId, std::string_view sender, std::string_view text) {
    Request r{table,
              side,
              settings,
              connectionId,
              std::string(sender),
              base::toAsciiLower(sender),
              side.ownNick(connectionId)};
    const DccSettings::Forward* forward = forwardFor(settings, text);
    // Forwarding comes before parsing, so even a text that we could not read is passed on, and no
    // session is made for it. The result is duplicate even if the budget dropped the line.
    if (forward && forward->on && !forward->nick.empty()) {
        r.answer(forwardingLine(forward->nick, text));
        return RequestResult::duplicate;
    }
    const OfferParse parse = parseOffer(text);
    if (!parse.offer) {
        // The line is empty when a word was missing: the user sees nothing, but the result is
        // still malformed.
        const std::string line = offerErrorLine(parse, text, r.sender);
        if (!line.empty()) {
            r.status(line);
        }
        return RequestResult::malformed;
    }
    switch (parse.offer->type) {
        case OfferType::chat:
            return onChat(r, *parse.offer);
        case OfferType::echat:
            return onEchat(r, *parse.offer);
        case OfferType::send:
            return onSend(r, *parse.offer);
        case OfferType::invite:
            return onInvite(r, *parse.offer);
        case OfferType::accept:
            return onAccept(r, *parse.offer);
        case OfferType::resume:
            return onResume(r, *parse.offer);
        case OfferType::unknown:
            break;
    }
    r.status(unknownOfferLine(*parse.offer, r.senderAsReceived));
    return RequestResult::handled;
}

}  // namespace irc::dcc
