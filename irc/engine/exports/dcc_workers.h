#pragma once
/// The worker threads of DCC sessions in irc.dll: one per started session, over Winsock streams
/// with a wake-up each. A worker ends by itself when its session is asked to close; all are waited
/// for at unload.

#include "irc/engine/dcc_port.h"
#include "irc/engine/engine.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace irc {

class DccWorkers final : public DccPort {
public:
    explicit DccWorkers(Engine& engine) : engine_(engine) {}
    ~DccWorkers() override { stopAll(); }
    DccWorkers(const DccWorkers&) = delete;
    DccWorkers& operator=(const DccWorkers&) = delete;

    /// Asks every worker to end and waits for them (unload).
    void stopAll();

    void startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) override;
    void stopWorker(const dcc::SessionPtr& session) override;
    void askToAccept(const dcc::SessionPtr& session) override;
    FileAnswer offerFile(const dcc::SessionPtr& session) override;
    void resumePosition(const dcc::SessionPtr&, std::uint64_t) override {}
    void completed(const dcc::SessionPtr&, std::string_view) override {}
    void requestSend(std::int32_t, const std::string&, const std::string&) override {}
    void transferEnded(std::int32_t, std::int32_t) override {}
    std::optional<std::uint64_t> localFileSize(const std::string& path) override;

    struct Worker;

private:
    Engine& engine_;
    std::mutex lock_;
    std::list<std::shared_ptr<Worker>> workers_;
    bool stopping_ = false;
};

}  // namespace irc
