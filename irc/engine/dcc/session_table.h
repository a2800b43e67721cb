#pragma once
/// The DCC sessions of the engine and the one lock that guards them. Lookups take the lock and hand
/// out shared ownership, so a session stays alive while a caller uses it even if its worker ends it
/// meanwhile. A session is ended by asking its worker (the close request and a wake-up); it is never
/// freed under a running worker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "irc/engine/dcc/echat_cipher.h"
#include "irc/engine/dcc/reply_budget.h"

namespace irc::dcc {

/// The kinds, numbered as the DCC listing names them.
enum class SessionKind : std::int32_t {
    chat = 0,
    echat = 1,
    get = 2,
    send = 3,
    resume = 4,
    confHost = 5,
    econfHost = 6,
    confJoin = 7,
    econfJoin = 8,
};

/// The transfer id of a session that has none (talk numbers its transfers from 0).
inline constexpr std::int32_t kNoTransfer = -1;
inline constexpr std::intptr_t kNoAlert = -1;
/// Session numbers run 0 .. 65534 and wrap.
inline constexpr std::uint32_t kSessionNumberWrap = 65535;

inline constexpr std::string_view kStatusWaiting = "Waiting";
inline constexpr std::string_view kStatusOffered = "Offered";
inline constexpr std::string_view kStatusInvited = "Invited";
inline constexpr std::string_view kStatusActive = "Active";

/// One negotiated or running DCC connection. Fields other than the atomics change only under the
/// table's lock (`SessionTable::update`).
struct Session {
    Session(std::uint32_t sessionNumber, SessionKind sessionKind, std::int32_t connection, std::int64_t now)
        : number(sessionNumber),
          numberText(std::to_string(sessionNumber)),
          connectionId(connection),
          created(now),
          kind(sessionKind) {}

    const std::uint32_t number;
    const std::string numberText;
    /// Writes go to the server connection of this id, looked up at each write.
    const std::int32_t connectionId;
    const std::int64_t created;

    std::atomic<bool> closeRequested{false};
    std::atomic<bool> active{false};
    std::atomic<bool> hasWorker{false};
    std::atomic<bool> peerConnected{false};
    /// Set once `talk` has been told how the transfer ended ("File transfer aborted locally."), so
    /// that the teardown does not report it again as an error.
    std::atomic<bool> endReported{false};

    SessionKind kind;
    /// Made by another user's request: such sessions count against the peers' limits.
    bool fromPeer = false;
    std::string fromNick;
    std::string toNick;
    std::string peerNick;
    std::string ownNick;
    std::string status;
    std::string argument;
    std::optional<std::string> localPath;
    std::int32_t transferId = kNoTransfer;
    std::intptr_t alertId = kNoAlert;
    std::uint32_t peerAddress = 0;
    std::uint16_t peerPort = 0;
    std::uint64_t fileSize = 0;
    std::uint64_t resumePosition = 0;  ///< a resume: the position asked for, which ACCEPT must name
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesRead = 0;
    std::int64_t blockSize = 0;
    std::int64_t conferenceId = 0;
    std::optional<SessionKey> key;
    WireIv ownIv{};
    WireIv peerIv{};
};

using SessionPtr = std::shared_ptr<Session>;

/// What a teardown reports once the session is out of the table (outside the lock).
struct Teardown {
    std::int32_t connectionId = 0;
    std::string peerNick;
    std::string numberText;
    std::optional<std::int32_t> transferId;  ///< set only for a session that had a transfer
};

class SessionTable {
public:
    /// A new listed session with the next number, newest first.
    SessionPtr create(SessionKind kind, std::int32_t connectionId, std::int64_t now);

    /// The first session of the kind whose peer nick equals `nick` without regard to case.
    SessionPtr find(SessionKind kind, std::string_view nick) const;
    SessionPtr findByTransfer(std::int32_t transferId) const;
    /// The first session, newest first, for which `match` holds; `match` runs under the lock.
    SessionPtr findIf(const std::function<bool(const Session&)>& match) const;
    std::vector<SessionPtr> all() const;

    /// Runs `change` on the session under the lock.
    void update(Session& session, const std::function<void(Session&)>& change);

    /// Marks the session as having a worker; false when it already has one, so that no session is
    /// ever started twice.
    static bool claimWorker(Session& session);

    /// Takes the session out of the table; nothing when it was no longer listed.
    std::optional<Teardown> remove(const Session& session);

    /// Sets every session's close request (the plug-in is unloading).
    void requestCloseAll();

    /// The budget of our own answers to peers' requests; used by the request handler alone, on
    /// the engine's thread.
    ReplyBudget& replyBudget() { return replies_; }
    /// The budget of new offers from peers, likewise.
    ReplyBudget& offerBudget() { return offers_; }

private:
    mutable std::mutex lock_;
    std::vector<SessionPtr> sessions_;  ///< newest first
    std::uint32_t nextNumber_ = 0;
    ReplyBudget replies_{kAnswersPerMinute};
    ReplyBudget offers_{kPeerOffersPerMinute};
};

}  // namespace irc::dcc
