/*
 * Runs each DCC session on a thread of its own and lets other threads stop it or write to its
 * chat. startWorker picks the job; when that returns, the thread tears the session down and sets
 * `finished`, which joinFinished and stopAll look for before they join. A stop takes two steps,
 * the session's closeRequested flag and then the worker's wake-up, so that a blocked wait notices
 * the flag. lock_ guards the list and stopping_, while each worker's socketLock guards the chat
 * socket lent to writers.
 */
#include "irc/engine/exports/dcc_workers.h"

#include "irc/engine/dcc/chat_session.h"
#include "irc/engine/dcc/file_transfer.h"
#include "irc/engine/dcc/key_exchange.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/exports/dcc_engine_reach.h"
#include "irc/engine/exports/dcc_file_jobs.h"
#include "irc/engine/net/win32_dcc_file.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include "sdk/transfer_records.h"

namespace irc {

// Held by shared pointer because writeChat keeps its own reference while it writes: the lock it
// holds must outlive the worker's removal from the list.
struct DccWorkers::Worker {
    dcc::SessionPtr session;
    win32dcc::WakeUp wake;
    win32dcc::WakeUp finished;
    std::thread thread;
    /// The chat's data socket while its stream lives; writers of typed lines take the lock.
    std::mutex socketLock;
    // INVALID_SOCKET means that nothing can be written: before a chat is up, after it ended, and
    // for file transfers throughout.
    SOCKET dataSocket = INVALID_SOCKET;
};

namespace {

using win32dcc::OwnedSocket;
using win32dcc::StopSignal;

/// How long a typed line may wait for room on a full link.
constexpr std::chrono::milliseconds kChatWriteLimit{10000};

class ChatToEngine final : public dcc::ChatReport {
public:
    ChatToEngine(EngineReach& reach, const dcc::Session& session, Event lineCode, const StopSignal& stop)
        : reach_(reach), session_(session), lineCode_(lineCode), stop_(stop) {}
    // The wait comes before the event, so a peer that sends quickly holds up this reader; the stop
    // signal goes along so that the wait can be broken off. The counter adds the length of the
    // text: "hello" adds 5.
    void line(const std::string& text) override {
        reach_.waitForRoom(stop_);
        reach_.event(lineCode_, text, session_.numberText);
        reach_.update([&](dcc::Session& s) { s.bytesRead += text.size(); });
    }
    void statusLine(const std::string& line) override { reach_.status(line); }

private:
    EngineReach& reach_;
    const dcc::Session& session_;
    Event lineCode_;
    const StopSignal& stop_;
};

/// Lends the stream's socket to the writers of typed lines until the chat ends.
class SharedSocket {
public:
    SharedSocket(DccWorkers::Worker& worker, SOCKET socket) : worker_(worker) {
        const std::lock_guard guard(worker_.socketLock);
        worker_.dataSocket = socket;
    }
    // Taking the lock waits for a writer in the middle of a line. runChat declares this object
    // after the stream, so it is destroyed first and no writer still uses the socket when the
    // stream goes.
    ~SharedSocket() {
        const std::lock_guard guard(worker_.socketLock);
        worker_.dataSocket = INVALID_SOCKET;
    }
    SharedSocket(const SharedSocket&) = delete;
    SharedSocket& operator=(const SharedSocket&) = delete;

private:
    DccWorkers::Worker& worker_;
};

// One path for plain and encrypted chats in both directions: `offering` listens and accepts,
// otherwise it connects out. Each failed step just returns, as the thread function does the
// teardown.
void runChat(EngineReach& reach, DccWorkers::Worker& worker, const StopSignal& stop, bool offering) {
    const dcc::SessionPtr& session = worker.session;
    const bool encrypted = session->kind == dcc::SessionKind::echat;
    std::optional<OwnedSocket> data;
    int error = 0;
    if (offering) {
        // The listener lives only in this block, so it is gone before the chat starts and one
        // offer takes one connection.
        const auto listener =
            listenAndOffer(reach, htonl(INADDR_ANY), [&](std::uint32_t own, std::uint16_t port) {
                return encrypted ? dcc::echatOfferLine(session->toNick, own, port)
                                 : dcc::chatOfferLine(session->toNick, own, port);
            });
        if (listener) {
            data = win32dcc::acceptPeer(*listener, stop, error);
        }
    } else {
        data = reach.connectOut(session->peerAddress, session->peerPort, stop, error);
    }
    if (!data) {
        return;
    }
    // Read after connecting, since for an offer listenAndOffer has only now stored our own address
    // and port here; for a connection out they are the peer's.
    const auto [address, port] =
        reach.read([](const dcc::Session& s) { return std::pair(s.peerAddress, s.peerPort); });
    const std::string where = "[" + dottedAddress(address) + "," + std::to_string(port) + "] established\n";
    if (offering) {
        reach.status((encrypted ? "*** DCC ECHAT connection to " : "*** DCC CHAT connection to ") +
                     session->peerNick + where);
    } else {
        reach.status((encrypted ? "*** DCC echat connection to " : "*** DCC chat connection to ") +
                     session->peerNick + where);
    }
    session->peerConnected = true;
    // The window opens on the connection, so that the exchange's outcome shows in it; lines are
    // refused until the session is active.
    reach.openChatWindow(encrypted ? Event::DccEchatOpen : Event::DccChatOpen);
    win32dcc::WinsockStream stream(std::move(*data), stop);
    std::optional<dcc::SessionKey> key;
    dcc::WireIv peerIv{};
    if (encrypted) {
        const std::optional<dcc::WireIv> ownIv = dcc::makeOwnIv();
        if (!ownIv) {
            reach.status("*** Error in Diffie-Hellman exchange.\n");
            return;
        }
        dcc::EchatSetup setup =
            dcc::setUpEchat(stream, offering ? dcc::EchatRole::offering : dcc::EchatRole::accepting, *ownIv);
        // Without a key the chat never becomes active, and no line can have been sent in the
        // clear. An empty failure line means there is nothing to print.
        if (!setup.key) {
            if (!setup.failureLine.empty()) {
                reach.status(setup.failureLine);
            }
            return;
        }
        key = setup.key;
        peerIv = setup.peerIv;
        // Key and both IVs are stored before `active` is set, so whoever sees an active encrypted
        // session finds them there.
        reach.update([&](dcc::Session& s) {
            s.key = key;
            s.ownIv = *ownIv;
            s.peerIv = peerIv;
        });
    }
    // Lent before `active` is set: a line typed as soon as the session is active must find a
    // socket and not get notConnected.
    const SharedSocket shared(worker, stream.handle());
    session->active = true;
    reach.update([](dcc::Session& s) { s.status = std::string(dcc::kStatusActive); });
    ChatToEngine report(reach, *session, encrypted ? Event::DccEchatLine : Event::DccChatLine, stop);
    if (encrypted) {
        dcc::runEchatReader(stream, report, session->peerNick, *key, peerIv);
    } else {
        dcc::runChatReader(stream, report, session->peerNick);
    }
}

}  // namespace

// joinFinished takes lock_ itself, so it has to run before the guard here; a std::mutex can't be
// locked twice by one thread. Once stopAll has set stopping_, a start is dropped.
void DccWorkers::startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) {
    joinFinished();
    const std::lock_guard guard(lock_);
    if (stopping_) {
        return;
    }
    auto worker = std::make_shared<Worker>();
    worker->session = session;
    // A plain pointer is enough for the thread: the list, and later the method that joins it,
    // keeps the worker alive until the join is done.
    Worker* raw = worker.get();
    workers_.push_back(worker);
    // lock_ is still held while `thread` is assigned, so joinFinished on another thread can't meet
    // a worker that has finished but has no thread to join yet.
    worker->thread = std::thread([this, raw, job] {
        EngineReach reach(engine_, raw->session, proxy_);
        const StopSignal stop{raw->session->closeRequested, raw->wake};
        switch (job) {
            case dcc::WorkerJob::offerChat:
                runChat(reach, *raw, stop, true);
                break;
            case dcc::WorkerJob::connectChat:
                runChat(reach, *raw, stop, false);
                break;
            case dcc::WorkerJob::offerSend:
                runSendJob(reach, talk_, raw->session, stop);
                break;
            case dcc::WorkerJob::receive:
                runReceiveJob(reach, talk_, raw->session, stop, false);
                break;
            case dcc::WorkerJob::resumeReceive:
                runReceiveJob(reach, talk_, raw->session, stop, true);
                break;
        }
        // `finished` must come after the teardown. Once it is set, stopAll joins without serving
        // sent messages, so a request made to its thread after that would leave both waiting for
        // each other.
        reach.tearDown();
        raw->finished.set();
    });
}

// Finished workers are moved out under the lock and joined after its release. A timeout of 0 only
// tests the event, so running workers cost no wait.
void DccWorkers::joinFinished() {
    std::list<std::shared_ptr<Worker>> done;
    {
        const std::lock_guard guard(lock_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (::WaitForSingleObject((*it)->finished.handle(), 0) == WAIT_OBJECT_0) {
                done.push_back(std::move(*it));
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& worker : done) {
        worker->thread.join();
    }
}

// The flag goes first: a worker woken before it was set would find no request to close and could
// wait again. This returns without waiting; the join comes later, from joinFinished or stopAll.
void DccWorkers::stopWorker(const dcc::SessionPtr& session) {
    session->closeRequested = true;
    const std::lock_guard guard(lock_);
    for (const auto& worker : workers_) {
        if (worker->session == session) {
            worker->wake.set();
        }
    }
}

// Swapping the list out keeps lock_ free during the waits. A second call, such as the destructor's
// after an unload, finds an empty list and returns at once.
void DccWorkers::stopAll() {
    std::list<std::shared_ptr<Worker>> workers;
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
        workers.swap(workers_);
    }
    // All are asked before the first is waited for, so they end side by side: ten workers needing
    // a second each take about one second, not ten.
    for (const auto& worker : workers) {
        worker->session->closeRequested = true;
        worker->wake.set();
    }
    for (const auto& worker : workers) {
        // A worker may be inside a request to this thread: serve those while waiting.
        const HANDLE finished = worker->finished.handle();
        // WAIT_OBJECT_0 + 1 says that a sent message is waiting. PeekMessage delivers it and
        // leaves posted messages in the queue; any other result, normally the finished event, ends
        // the loop.
        while (::MsgWaitForMultipleObjects(1, &finished, FALSE, INFINITE, QS_SENDMESSAGE) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        if (worker->thread.joinable()) {
            worker->thread.join();
        }
    }
}

void DccWorkers::askToAccept(const dcc::SessionPtr& session) {
    if (ask_) {
        ask_(session);
    }
}

// The fields are copied inside withState and `talk` is called after it, so the engine's state
// isn't held while the offer is made.
DccPort::FileAnswer DccWorkers::offerFile(const dcc::SessionPtr& session) {
    const TalkTransfers::FileOffer offer = engine_.withState([&](EngineState& state) {
        TalkTransfers::FileOffer taken;
        state.dccSessions.update(*session, [&](dcc::Session& s) {
            taken = {s.connectionId, s.fileSize, s.ownNick, s.peerNick, s.argument};
        });
        return taken;
    });
    return talk_.offerFile(offer);
}

void DccWorkers::resumePosition(const dcc::SessionPtr& session, std::uint64_t position) {
    talk_.resumePosition(session->transferId, position);
}

void DccWorkers::completed(const dcc::SessionPtr& session, std::string_view sentence) {
    talk_.event(session->connectionId, session->transferId, sdk::kTransferComplete, sentence);
}

void DccWorkers::requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file) {
    talk_.requestSend(connectionId, nick, file);
}

void DccWorkers::transferEnded(std::int32_t connectionId, std::int32_t transferId) {
    talk_.event(connectionId, transferId, sdk::kTransferError, dcc::kTransferErrorText);
}

// Nothing comes back both for a file that can't be opened and for one whose size can't be read; an
// empty file gives 0.
std::optional<std::uint64_t> DccWorkers::localFileSize(const std::string& path) {
    const auto file = win32dcc::DccFile::open(path, win32dcc::FileOpen::read);
    return file ? file->size() : std::nullopt;
}

// The write happens outside lock_, so a full link, waited on for up to 10 seconds, holds up
// neither starts nor stops of other sessions.
DccPort::ChatWrite DccWorkers::writeChat(const dcc::SessionPtr& session, std::string_view bytes) {
    std::shared_ptr<Worker> worker;
    {
        const std::lock_guard guard(lock_);
        for (const auto& each : workers_) {
            if (each->session == session) {
                worker = each;
            }
        }
    }
    if (!worker) {
        return ChatWrite::notConnected;
    }
    // Held for the whole write: two lines sent at once go out one after the other, and the chat
    // can't take its socket back in between.
    const std::lock_guard guard(worker->socketLock);
    if (worker->dataSocket == INVALID_SOCKET) {
        return ChatWrite::notConnected;
    }
    return win32dcc::writeAll(worker->dataSocket, bytes, kChatWriteLimit) ? ChatWrite::sent
                                                                          : ChatWrite::failed;
}

}  // namespace irc
