/*
 * Keeps the listed sessions in one vector, newest first, and does its searches, changes and
 * removals under a single mutex. Lookups return shared pointers, so removing a session only drops
 * the table's own reference. The worker claim needs no lock, because it works on an atomic flag.
 */
#include "irc/engine/dcc/session_table.h"

#include <algorithm>

#include "base/ascii.h"

namespace irc::dcc {

SessionPtr SessionTable::create(SessionKind kind, std::int32_t connectionId, std::int64_t now) {
    const std::lock_guard guard(lock_);
    auto session = std::make_shared<Session>(nextNumber_, kind, connectionId, now);
    // Numbers run up to 65534 and then restart: (65534 + 1) % 65535 is 0. A long-lived session can
    // therefore share its number with a newer one.
    nextNumber_ = (nextNumber_ + 1) % kSessionNumberWrap;
    sessions_.insert(sessions_.begin(), session);
    return session;
}

SessionPtr SessionTable::find(SessionKind kind, std::string_view nick) const {
    return findIf([&](const Session& session) {
        return session.kind == kind && base::equalsFolded(session.peerNick, nick);
    });
}

SessionPtr SessionTable::findByTransfer(std::int32_t transferId) const {
    if (transferId == kNoTransfer) {
        return nullptr;
    }
    return findIf([&](const Session& session) { return session.transferId == transferId; });
}

SessionPtr SessionTable::findIf(const std::function<bool(const Session&)>& match) const {
    // The mutex is not recursive, so a predicate that calls back into the table would deadlock.
    const std::lock_guard guard(lock_);
    const auto found =
        std::find_if(sessions_.begin(), sessions_.end(), [&](const SessionPtr& s) { return match(*s); });
    return found == sessions_.end() ? nullptr : *found;
}

std::vector<SessionPtr> SessionTable::all() const {
    const std::lock_guard guard(lock_);
    return sessions_;
}

void SessionTable::update(Session& session, const std::function<void(Session&)>& change) {
    const std::lock_guard guard(lock_);
    change(session);
}

bool SessionTable::claimWorker(Session& session) {
    // The exchange sets the flag and reads its old value in one step, so of two simultaneous
    // callers just one gets true.
    return !session.hasWorker.exchange(true);
}

std::optional<Teardown> SessionTable::remove(const Session& session) {
    const std::lock_guard guard(lock_);
    const auto found = std::find_if(sessions_.begin(), sessions_.end(),
                                    [&](const SessionPtr& s) { return s.get() == &session; });
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    // The fields are copied before the erase, because dropping the table's reference may destroy
    // the session.
    Teardown teardown{session.connectionId, session.peerNick, session.numberText, std::nullopt};
    if (session.transferId != kNoTransfer && !session.endReported) {
        teardown.transferId = session.transferId;
    }
    sessions_.erase(found);
    return teardown;
}

void SessionTable::requestCloseAll() {
    const std::lock_guard guard(lock_);
    for (const SessionPtr& session : sessions_) {
        session->closeRequested = true;
    }
}

}  // namespace irc::dcc
