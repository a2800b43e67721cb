#pragma once
/// What the DCC request handler and the /dcc commands reach outside the session table: the
/// connection's console and server, the user's nick, the workers, the accept prompt and `talk`'s
/// file transfers. The engine implements it over its state and the Win32 workers; tests record it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "irc/engine/dcc/session_table.h"

namespace irc::dcc {

/// What a started worker does with its session.
enum class WorkerJob {
    offerChat,  ///< listen, offer, wait for the peer (chat and encrypted chat)
    connectChat,
    offerSend,  ///< listen, offer the file, wait for the peer, send
    receive,    ///< connect and receive from the start
    resumeReceive,
};

/// The settings the handler reads, taken from the engine's settings for each request.
struct DccSettings {
    enum Requests { ask = 1, accept = 2, ignore = 3 };
    int chatRequests = ask;
    int echatRequests = ask;
    bool encryption = false;
    bool stripSpaces = false;
    std::int64_t blockSize = 0;
    struct Forward {
        bool on = false;
        std::string nick;
    };
    Forward chat, echat, send, invite;
};

class DccSide {
public:
    virtual ~DccSide() = default;
    virtual void status(std::int32_t connectionId, const std::string& line) = 0;
    /// Writes a line ending in its line feed to the server of the connection, looked up by id now;
    /// false when that connection is not connected.
    virtual bool sendServer(std::int32_t connectionId, const std::string& text) = 0;
    virtual std::string ownNick(std::int32_t connectionId) = 0;
    /// Starts the session's worker; the caller has claimed it (`SessionTable::claimWorker`).
    virtual void startWorker(const SessionPtr& session, WorkerJob job) = 0;
    /// Sets the close request and wakes the session's worker, which then tears the session down.
    virtual void stopWorker(const SessionPtr& session) = 0;
    /// Asks the user about an incoming chat offer (the prompt, or the host alert first).
    virtual void askToAccept(const SessionPtr& session) = 0;
    /// Hands a file offer to `talk`; true when it accepted at once (a local path may then be set).
    virtual bool offerFile(const SessionPtr& session) = 0;
    /// Tells `talk` the position a transfer continues from (its `TransferInfo`).
    virtual void resumePosition(const SessionPtr& session, std::uint64_t position) = 0;
    /// The size of an existing local file, or nothing when it cannot be opened.
    virtual std::optional<std::uint64_t> localFileSize(const std::string& path) = 0;
    /// The transfer event "complete" for a session's transfer.
    virtual void completed(const SessionPtr& session, std::string_view sentence) = 0;
    /// Hands a send request for `nick` (with an optional file) to `talk`.
    virtual void requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) = 0;
    /// `DccClosed` and, for a session with a transfer, the "error" transfer event.
    virtual void ended(const Teardown& teardown) = 0;
    virtual std::int64_t now() = 0;
};

}  // namespace irc::dcc
