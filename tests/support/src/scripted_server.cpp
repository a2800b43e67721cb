/*
 * Lets a test play the server's side of loopback connections: wait for the client's lines, send
 * replies and end the connection. One reader thread accepts connections and feeds what arrives
 * into the `LineInbox` of the connection concerned, while the test's thread waits on that inbox
 * and sends on the socket directly. Both sides share a connection's state, and a `WakeUp`
 * interrupts the reader when a connection is ended by the test or the server is destroyed. The
 * server's own expect and send methods act on the newest connection, waiting for a first one if
 * there is none yet.
 */
#include "support/scripted_server.h"

#include "line_inbox.h"
#include "loopback_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace support {

namespace detail {

// Held jointly by the reader's list and the `ScriptedConnection`. `wake` refers to the listener's
// member, so a connection must not be ended after its server is gone. `disconnected` is atomic
// because the test's thread sets it while the reader checks it.
struct ScriptedConnectionState {
    ScriptedConnectionState(net::Socket socket, const net::WakeUp& wake)
        : socket(std::move(socket)), wake(wake) {}

    net::Socket socket;
    const net::WakeUp& wake;
    LineInbox inbox{"the client"};
    std::atomic<bool> disconnected{false};
    bool readerDone = false;  // touched by the reader thread only
};

}  // namespace detail

namespace {
constexpr std::size_t kReadBlock = 4096;
}

// The thread starts in the constructor's body, once the members it uses exist, and is joined in
// the destructor before they are destroyed.
struct ScriptedServer::Listener {
    Listener() {
        std::string error;
        socket = net::Socket::listenOnLoopback(error);
        if (!socket.valid() || !wake.valid()) {
            ADD_FAILURE() << "The scripted server cannot listen: " << error;
            // Returning here leaves `reader` without a thread, which is how `listening` knows of
            // the failure and why the destructor checks `joinable`.
            return;
        }
        reader = std::thread([this] { run(); });
    }

    ~Listener() {
        if (reader.joinable()) {
            // The flag must be set before the signal. In the other order the reader could drain
            // the byte, see the flag still clear and block again, and `join` would never return.
            stopping = true;
            wake.signal();
            reader.join();
        }
    }

    /// Accepts connections and reads every open one, until the server is destroyed.
    void run() {
        std::vector<std::shared_ptr<detail::ScriptedConnectionState>> states;
        char buffer[kReadBlock];
        for (;;) {
            // The list is rebuilt each round with fixed places: 0 for the wake-up, 1 for the
            // listening socket, and connections from 2 on.
            std::vector<const net::Socket*> sockets{&wake.socket(), &socket};
            // Runs parallel to `sockets` from place 2. With three states of which the second has
            // ended, `ready[3]` belongs to `open[1]`, the third state. A connection accepted
            // during this round is not in it and is first read in the next.
            std::vector<detail::ScriptedConnectionState*> open;
            for (const auto& state : states) {
                // An ended socket stays readable, so keeping it in the list would make every wait
                // return at once.
                if (!state->readerDone && !state->disconnected) {
                    sockets.push_back(&state->socket);
                    open.push_back(state.get());
                }
            }
            const std::vector<bool> ready = net::waitReadable(sockets);
            if (stopping) {
                return;
            }
            // An unread signal would keep the socket readable and the loop spinning.
            if (ready[0]) {
                wake.drain();
            }
            if (ready[1]) {
                if (net::Socket accepted = socket.accept(); accepted.valid()) {
                    states.push_back(
                        std::make_shared<detail::ScriptedConnectionState>(std::move(accepted), wake));
                    {
                        // The lock covers only the list that the test's thread also reads;
                        // `states` belongs to the reader alone.
                        const std::lock_guard lock(mutex);
                        connections.push_back(std::make_unique<ScriptedConnection>(states.back()));
                    }
                    arrived.notify_all();
                }
            }
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (!ready[i + 2]) {
                    continue;
                }
                // Only a socket reported ready is read, so this does not hold up the other
                // connections. Data beyond one block stays in the system's buffer for the next
                // round.
                const auto count = open[i]->socket.receive(buffer, sizeof buffer);
                if (count > 0) {
                    open[i]->inbox.feed({buffer, static_cast<std::size_t>(count)});
                } else {
                    // A close by the peer (0) and an error (below 0) both end reading, and closing
                    // the inbox tells waiting expectations that nothing more will come.
                    open[i]->readerDone = true;
                    open[i]->inbox.markClosed();
                }
            }
        }
    }

    net::Socket socket;
    net::WakeUp wake;
    std::atomic<bool> stopping{false};
    std::thread reader;

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::unique_ptr<ScriptedConnection>> connections;
};

ScriptedConnection::ScriptedConnection(std::shared_ptr<detail::ScriptedConnectionState> state)
    : state_(std::move(state)) {}

ScriptedConnection::~ScriptedConnection() = default;

std::optional<MatchedLine> ScriptedConnection::expect(std::string_view line,
                                                      std::chrono::milliseconds timeout, CallSite where) {
    return state_->inbox.await(detail::exactly(std::string(line)), "the line \"" + std::string(line) + "\"",
                               timeout, where);
}

std::optional<MatchedLine> ScriptedConnection::expectPrefix(std::string_view prefix,
                                                            std::chrono::milliseconds timeout,
                                                            CallSite where) {
    return state_->inbox.await(detail::startingWith(std::string(prefix)),
                               "a line starting \"" + std::string(prefix) + "\"", timeout, where);
}

std::optional<MatchedLine> ScriptedConnection::expectMatch(std::string_view pattern,
                                                           std::chrono::milliseconds timeout,
                                                           CallSite where) {
    return state_->inbox.await(detail::matchingWhole(pattern),
                               "a line matching /" + std::string(pattern) + "/", timeout, where);
}

bool ScriptedConnection::expectClosed(std::chrono::milliseconds timeout, CallSite where) {
    return state_->inbox.awaitClosed(timeout, where);
}

void ScriptedConnection::send(std::string_view line, CallSite where) {
    sendRaw(std::string(line) + "\r\n", where);
}

// Sends the bytes as they are, with no line end added, so a test can send part of a line or
// several at once.
void ScriptedConnection::sendRaw(std::string_view bytes, CallSite where) {
    if (state_->disconnected || !state_->socket.sendAll(bytes)) {
        ADD_FAILURE_AT(where.file, where.line)
            << "The scripted server could not send \"" << bytes << "\": the connection is closed.";
    }
}

void ScriptedConnection::disconnect() {
    // `exchange` lets only the first call of `disconnect` or `reset` act; a later call of either
    // does nothing.
    if (!state_->disconnected.exchange(true)) {
        state_->socket.shutdownBoth();
        // The inbox is closed here because the reader leaves out a disconnected socket and may
        // never read its end.
        state_->inbox.markClosed();
        // The reader stops waiting on this socket; the handle itself is closed with the server.
        state_->wake.signal();
    }
}

// Follows the same steps as `disconnect`, but drops the connection abruptly.
void ScriptedConnection::reset() {
    if (!state_->disconnected.exchange(true)) {
        state_->socket.reset();
        state_->inbox.markClosed();
        state_->wake.signal();
    }
}

std::vector<std::string> ScriptedConnection::received() const {
    return state_->inbox.lines();
}
std::string ScriptedConnection::unfinishedLine() const {
    return state_->inbox.unfinished();
}
bool ScriptedConnection::closed() const {
    return state_->inbox.closed();
}

ScriptedServer::ScriptedServer() : listener_(std::make_unique<Listener>()) {}

ScriptedServer::~ScriptedServer() = default;

bool ScriptedServer::listening() const {
    return listener_->reader.joinable();
}

std::uint16_t ScriptedServer::port() const {
    return listener_->socket.localPort();
}

// `index` counts from 0 and the failure message from 1, so a missing index 0 is reported as
// connection 1. A connection that came earlier is returned without waiting. The pointer stays
// valid while the list grows, since the list owns each connection through a `unique_ptr`, and ends
// with the server.
ScriptedConnection* ScriptedServer::connection(std::size_t index, std::chrono::milliseconds timeout,
                                               CallSite where) {
    std::unique_lock lock(listener_->mutex);
    if (!listener_->arrived.wait_for(lock, timeout, [&] { return listener_->connections.size() > index; })) {
        ADD_FAILURE_AT(where.file, where.line)
            << "Expected connection " << index + 1 << " to the scripted server within " << timeout.count()
            << " ms; " << listener_->connections.size() << " came.";
        return nullptr;
    }
    return listener_->connections[index].get();
}

std::size_t ScriptedServer::connectionCount() const {
    const std::lock_guard lock(listener_->mutex);
    return listener_->connections.size();
}

ScriptedConnection* ScriptedServer::current(std::chrono::milliseconds timeout, CallSite where) {
    {
        // The lock is released before `connection` is called, which takes the same mutex; holding
        // it across the call would deadlock.
        const std::lock_guard lock(listener_->mutex);
        if (!listener_->connections.empty()) {
            return listener_->connections.back().get();
        }
    }
    return connection(0, timeout, where);
}

std::optional<MatchedLine> ScriptedServer::expect(std::string_view line, std::chrono::milliseconds timeout,
                                                  CallSite where) {
    // The timeout can apply twice, once for a first connection and once for the line: 500 ms may
    // become a full second. With no connection, `connection` has already failed the test, so only
    // an empty result is returned.
    ScriptedConnection* client = current(timeout, where);
    return client ? client->expect(line, timeout, where) : std::nullopt;
}

std::optional<MatchedLine> ScriptedServer::expectPrefix(std::string_view prefix,
                                                        std::chrono::milliseconds timeout, CallSite where) {
    ScriptedConnection* client = current(timeout, where);
    return client ? client->expectPrefix(prefix, timeout, where) : std::nullopt;
}

std::optional<MatchedLine> ScriptedServer::expectMatch(std::string_view pattern,
                                                       std::chrono::milliseconds timeout, CallSite where) {
    ScriptedConnection* client = current(timeout, where);
    return client ? client->expectMatch(pattern, timeout, where) : std::nullopt;
}

bool ScriptedServer::expectClosed(std::chrono::milliseconds timeout, CallSite where) {
    ScriptedConnection* client = current(timeout, where);
    return client && client->expectClosed(timeout, where);
}

void ScriptedServer::send(std::string_view line, CallSite where) {
    if (ScriptedConnection* client = current(kDefaultTimeout, where)) {
        client->send(line, where);
    }
}

void ScriptedServer::sendRaw(std::string_view bytes, CallSite where) {
    if (ScriptedConnection* client = current(kDefaultTimeout, where)) {
        client->sendRaw(bytes, where);
    }
}

// The head goes out without a line end, so the client is left holding an incomplete line until
// more is sent.
void ScriptedServer::stallMidLine(std::string_view head, CallSite where) {
    sendRaw(head, where);
}

void ScriptedServer::disconnect(CallSite where) {
    if (ScriptedConnection* client = current(kDefaultTimeout, where)) {
        client->disconnect();
    }
}

std::vector<std::string> ScriptedServer::received(CallSite where) {
    ScriptedConnection* client = current(kDefaultTimeout, where);
    return client ? client->received() : std::vector<std::string>{};
}

}  // namespace support
