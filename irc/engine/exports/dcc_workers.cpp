#include "irc/engine/exports/dcc_workers.h"

#include "irc/engine/dcc/chat_session.h"
#include "irc/engine/dcc/file_transfer.h"
#include "irc/engine/dcc/key_exchange.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/dcc/request_handler.h"
#include "irc/engine/engine_dcc.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include <ws2tcpip.h>

#include <cstdio>
#include <ctime>

namespace irc {

struct DccWorkers::Worker {
    dcc::SessionPtr session;
    win32dcc::WakeUp wake;
    std::thread thread;
};

namespace {

using win32dcc::OwnedSocket;
using win32dcc::StopSignal;

/// A worker's reach into the engine: every step is one engine call.
class EngineReach {
public:
    EngineReach(Engine& engine, dcc::SessionPtr session) : engine_(engine), session_(std::move(session)) {}

    void status(const std::string& line) {
        engine_.withState([&](EngineState& state) { state.status(session_->connectionId, line); });
    }
    void event(Event code, std::optional<std::string> text, std::optional<std::string> formatted = {}) {
        engine_.withState([&](EngineState& state) {
            HostEvent event;
            event.connectionId = session_->connectionId;
            event.code = code;
            event.nick = session_->peerNick;
            event.text = std::move(text);
            event.formatted = std::move(formatted);
            state.post(std::move(event));
        });
    }
    bool sendServer(const std::string& text) {
        return engine_.withState([&](EngineState& state) {
            return EngineDccSide(state).sendServer(session_->connectionId, text);
        });
    }
    /// The address peers reach us at: the local address of the server connection, host order.
    std::uint32_t ownAddress() {
        const std::string text = engine_.withState([&](EngineState& state) {
            const Connection* connection = state.connections.find(session_->connectionId);
            return connection != nullptr ? state.network.localAddress(connection->socket) : std::string();
        });
        in_addr address{};
        return inet_pton(AF_INET, text.c_str(), &address) == 1 ? ntohl(address.s_addr) : 0;
    }
    std::pair<std::int64_t, std::int64_t> portRange() {
        return engine_.withState([](EngineState& state) {
            return std::pair<std::int64_t, std::int64_t>(state.settings.getInt(Var::DccPortFirst),
                                                         state.settings.getInt(Var::DccPortLast));
        });
    }
    void tearDown() {
        engine_.withState([&](EngineState& state) {
            EngineDccSide side(state);
            dcc::tearDown(state.dccSessions, side, *session_);
        });
    }
    void update(const std::function<void(dcc::Session&)>& change) {
        engine_.withState([&](EngineState& state) { state.dccSessions.update(*session_, change); });
    }
    /// While the windows are behind with what the engine handed them, a chat reader waits, as the
    /// server connections do: the peer's lines wait in its socket instead of in the window queue,
    /// which would otherwise keep typing and quitting waiting behind them.
    void waitForRoom(const StopSignal& stop) {
        while (!stop.requested && engine_.hostBehind()) {
            ::WaitForSingleObject(stop.wake.handle(), kRoomPause);
        }
    }

    static constexpr DWORD kRoomPause = 10;

private:
    Engine& engine_;
    dcc::SessionPtr session_;
};

class ChatToEngine final : public dcc::ChatReport {
public:
    ChatToEngine(EngineReach& reach, const dcc::Session& session, Event lineCode, const StopSignal& stop)
        : reach_(reach), session_(session), lineCode_(lineCode), stop_(stop) {}
    void line(const std::string& text) override {
        reach_.waitForRoom(stop_);
        reach_.event(lineCode_, text, session_.numberText);
    }
    void statusLine(const std::string& line) override { reach_.status(line); }

private:
    EngineReach& reach_;
    const dcc::Session& session_;
    Event lineCode_;
    const StopSignal& stop_;
};

/// Listens on the port range and names the port in the offer; the listener, or nothing after the
/// failure line was printed.
std::optional<OwnedSocket> listenAndOffer(
    EngineReach& reach, std::uint32_t bindAddress,
    const std::function<std::string(std::uint32_t, std::uint16_t)>& offer) {
    const auto [first, last] = reach.portRange();
    win32dcc::ListenResult listened = win32dcc::listenOnRange(first, last, bindAddress);
    if (!listened.listening) {
        reach.status(listened.failureLine);
        return std::nullopt;
    }
    const std::uint32_t own = reach.ownAddress();
    const std::uint16_t port = listened.listening->port;
    reach.update([&](dcc::Session& s) {
        s.peerAddress = own;
        s.peerPort = port;
    });
    if (!reach.sendServer(offer(own, port))) {
        return std::nullopt;
    }
    return std::move(listened.listening->socket);
}

void runChat(EngineReach& reach, const dcc::SessionPtr& session, const StopSignal& stop, bool offering) {
    const bool encrypted = session->kind == dcc::SessionKind::echat;
    std::optional<OwnedSocket> data;
    int error = 0;
    if (offering) {
        const auto listener =
            listenAndOffer(reach, htonl(INADDR_ANY), [&](std::uint32_t own, std::uint16_t port) {
                return encrypted ? dcc::echatOfferLine(session->toNick, own, port)
                                 : dcc::chatOfferLine(session->toNick, own, port);
            });
        if (listener) {
            data = win32dcc::acceptPeer(*listener, stop, error);
        }
    } else {
        data = win32dcc::connectPeer(session->peerAddress, session->peerPort, stop, error);
    }
    if (!data) {
        return;
    }
    win32dcc::WinsockStream stream(std::move(*data), stop);
    std::optional<dcc::SessionKey> key;
    dcc::WireIv peerIv{};
    if (encrypted) {
        const dcc::WireIv ownIv = dcc::makeOwnIv();
        dcc::EchatSetup setup =
            dcc::setUpEchat(stream, offering ? dcc::EchatRole::offering : dcc::EchatRole::accepting, ownIv);
        if (!setup.key) {
            if (!setup.failureLine.empty()) {
                reach.status(setup.failureLine);
            }
            return;
        }
        key = setup.key;
        peerIv = setup.peerIv;
        reach.update([&](dcc::Session& s) {
            s.key = key;
            s.peerIv = peerIv;
        });
    }
    session->active = true;
    session->peerConnected = true;
    reach.update([](dcc::Session& s) { s.status = std::string(dcc::kStatusActive); });
    reach.event(encrypted ? Event::DccEchatOpen : Event::DccChatOpen, session->numberText);
    ChatToEngine report(reach, *session, encrypted ? Event::DccEchatLine : Event::DccChatLine, stop);
    if (encrypted) {
        dcc::runEchatReader(stream, report, session->peerNick, *key, peerIv);
    } else {
        dcc::runChatReader(stream, report, session->peerNick);
    }
}

}  // namespace

void DccWorkers::startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) {
    const std::lock_guard guard(lock_);
    if (stopping_) {
        return;
    }
    auto worker = std::make_shared<Worker>();
    worker->session = session;
    Worker* raw = worker.get();
    workers_.push_back(worker);
    worker->thread = std::thread([this, raw, job] {
        EngineReach reach(engine_, raw->session);
        const StopSignal stop{raw->session->closeRequested, raw->wake};
        switch (job) {
            case dcc::WorkerJob::offerChat:
                runChat(reach, raw->session, stop, true);
                break;
            case dcc::WorkerJob::connectChat:
                runChat(reach, raw->session, stop, false);
                break;
            case dcc::WorkerJob::offerSend:
            case dcc::WorkerJob::receive:
            case dcc::WorkerJob::resumeReceive:
                // File transfers are not driven from here yet.
                break;
        }
        reach.tearDown();
    });
}

void DccWorkers::stopWorker(const dcc::SessionPtr& session) {
    session->closeRequested = true;
    const std::lock_guard guard(lock_);
    for (const auto& worker : workers_) {
        if (worker->session == session) {
            worker->wake.set();
        }
    }
}

void DccWorkers::stopAll() {
    std::list<std::shared_ptr<Worker>> workers;
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
        workers.swap(workers_);
    }
    for (const auto& worker : workers) {
        worker->session->closeRequested = true;
        worker->wake.set();
    }
    for (const auto& worker : workers) {
        if (worker->thread.joinable()) {
            worker->thread.join();
        }
    }
}

void DccWorkers::askToAccept(const dcc::SessionPtr&) {}

DccPort::FileAnswer DccWorkers::offerFile(const dcc::SessionPtr&) {
    return {};
}

std::optional<std::uint64_t> DccWorkers::localFileSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> size;
    if (_fseeki64(file, 0, SEEK_END) == 0) {
        const auto end = _ftelli64(file);
        if (end >= 0) {
            size = static_cast<std::uint64_t>(end);
        }
    }
    std::fclose(file);
    return size;
}

}  // namespace irc
