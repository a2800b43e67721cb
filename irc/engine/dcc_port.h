#pragma once
/// What the engine's DCC requests and commands reach beyond the engine: the workers (Win32 threads
/// over sockets) and `talk`'s file transfers and prompts. Every call is made outside the engine
/// lock. Until the plug-in attaches one, `NoDccPort` starts nothing and refuses every file.

#include "irc/engine/dcc/dcc_side.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irc {

class DccPort {
public:
    virtual ~DccPort() = default;
    virtual void startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) = 0;
    /// Sets the close request, closes the session's socket and wakes its worker.
    virtual void stopWorker(const dcc::SessionPtr& session) = 0;
    /// The accept prompt of an incoming chat offer, or the host alert first (talk's "aimicq_mode").
    virtual void askToAccept(const dcc::SessionPtr& session) = 0;
    /// The file-transfer request to `talk` for an incoming offer: its transfer id, or -1 when
    /// refused; `talk`'s immediate answer, when it gave one, in `accepted`, `resume` and `path`.
    struct FileAnswer {
        std::int32_t transferId = dcc::kNoTransfer;
        bool accepted = false;
        bool resume = false;
        std::optional<std::string> path;
    };
    virtual FileAnswer offerFile(const dcc::SessionPtr& session) = 0;
    virtual void resumePosition(const dcc::SessionPtr& session, std::uint64_t position) = 0;
    virtual void completed(const dcc::SessionPtr& session, std::string_view sentence) = 0;
    virtual void requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) = 0;
    /// The "error" transfer event of a torn-down session that had a transfer.
    virtual void transferEnded(std::int32_t connectionId, std::int32_t transferId) = 0;
    virtual std::optional<std::uint64_t> localFileSize(const std::string& path) = 0;
    /// How a chat line went onto the session's data socket.
    enum class ChatWrite { sent, notConnected, failed };
    /// Writes the bytes of one chat line (a plain line or an encrypted frame) to the session's data
    /// socket, beside its reader.
    virtual ChatWrite writeChat(const dcc::SessionPtr& session, std::string_view bytes) = 0;
};

class NoDccPort final : public DccPort {
public:
    void startWorker(const dcc::SessionPtr&, dcc::WorkerJob) override {}
    void stopWorker(const dcc::SessionPtr& session) override { session->closeRequested = true; }
    void askToAccept(const dcc::SessionPtr&) override {}
    FileAnswer offerFile(const dcc::SessionPtr&) override { return {}; }
    void resumePosition(const dcc::SessionPtr&, std::uint64_t) override {}
    void completed(const dcc::SessionPtr&, std::string_view) override {}
    void requestSend(std::int32_t, const std::string&, const std::string&) override {}
    void transferEnded(std::int32_t, std::int32_t) override {}
    std::optional<std::uint64_t> localFileSize(const std::string&) override { return std::nullopt; }
    ChatWrite writeChat(const dcc::SessionPtr&, std::string_view) override { return ChatWrite::notConnected; }
};

}  // namespace irc
