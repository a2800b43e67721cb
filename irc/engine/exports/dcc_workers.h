#pragma once
/// The worker threads of DCC sessions in irc.dll: one per started session, over Winsock streams
/// with a wake-up each. A worker ends by itself when its session is asked to close; finished
/// workers are joined as new ones start, and all are waited for at unload.

#include "irc/engine/bridge/dcc_talk.h"
#include "irc/engine/dcc_port.h"
#include "irc/engine/engine.h"
#include "irc/engine/net/proxy_port.h"

#include "sdk/host_request.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace irc {

class DccWorkers final : public DccPort {
public:
    /// `askToAccept` shows the accept prompt of a chat offer (or its alert) on the host's side.
    /// `proxy`, when given, is the host's proxy for connections out, over sockets named by their
    /// system handle.
    DccWorkers(Engine& engine, sdk::RequestPort& host,
               std::function<void(const dcc::SessionPtr&)> askToAccept, ProxyPort* proxy = nullptr)
        : engine_(engine), talk_(host), ask_(std::move(askToAccept)), proxy_(proxy) {}
    ~DccWorkers() override { stopAll(); }
    DccWorkers(const DccWorkers&) = delete;
    DccWorkers& operator=(const DccWorkers&) = delete;

    /// Asks every worker to end and waits for them (unload), handling the requests they send to
    /// this thread meanwhile.
    void stopAll();

    void startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) override;
    void stopWorker(const dcc::SessionPtr& session) override;
    void askToAccept(const dcc::SessionPtr& session) override;
    FileAnswer offerFile(const dcc::SessionPtr& session) override;
    void resumePosition(const dcc::SessionPtr& session, std::uint64_t position) override;
    void completed(const dcc::SessionPtr& session, std::string_view sentence) override;
    void requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) override;
    void transferEnded(std::int32_t connectionId, std::int32_t transferId) override;
    std::optional<std::uint64_t> localFileSize(const std::string& path) override;
    ChatWrite writeChat(const dcc::SessionPtr& session, std::string_view bytes) override;

    /// `talk`'s records, also for the answers to its own requests.
    TalkTransfers& talk() { return talk_; }

    struct Worker;

private:
    void joinFinished();

    Engine& engine_;
    TalkTransfers talk_;
    std::function<void(const dcc::SessionPtr&)> ask_;
    ProxyPort* proxy_;
    std::mutex lock_;
    std::list<std::shared_ptr<Worker>> workers_;
    bool stopping_ = false;
};

}  // namespace irc
