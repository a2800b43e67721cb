/*
 * Plays the network's part from memory, with no real sockets: a test sets the outcomes by editing
 * the public fields. A connect is merely recorded, and wait() later turns it into Connected or
 * ConnectFailed. Incoming bytes go from a socket's inbox to receive(), and send() appends to its
 * sent text. Lookups take two steps: the request queues an answer under its ticket, and the
 * matching take call hands it over.
 */
#pragma once
// A network of scripted servers for the engine's conversation tests: names resolve from a table,
// connects succeed or are refused as a test says, and each socket keeps the lines it was sent.

#include "irc/engine/net/network.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace irc::testing {

class ScriptedNetwork final : public Network {
public:
    struct Socket {
        bool connectStarted = false;
        bool connected = false;
        bool refuse = false;
        bool closed = false;
        bool peerClosed = false;
        Ipv4Address address;
        std::uint16_t port = 0;
        std::string inbox;
        std::string sent;
    };

    std::map<std::string, Ipv4Address> names = {{"irc.example.net", {0x7f000001}},
                                                {"two.example.net", {0x7f000002}}};
    /// Connects to these ports are refused.
    std::map<std::uint16_t, bool> refusedPorts;
    std::map<SocketId, Socket> sockets;
    std::int64_t clock = 1000000;
    /// Names whose lookup never answers.
    std::set<std::string> unanswered;
    int wakes = 0;  ///< the loop was woken from its wait

    SocketId openTcp() override {
        sockets[++lastId_] = Socket{};
        return lastId_;
    }
    int lastError() const override { return 0; }
    ConnectOutcome connect(SocketId socket, Ipv4Address address, std::uint16_t port) override {
        Socket& s = sockets[socket];
        s.connectStarted = true;
        s.address = address;
        s.port = port;
        // Decided now, not in wait(), so a later change to refusedPorts leaves this socket's
        // outcome as it is. The key's presence counts, not the bool stored under it.
        s.refuse = refusedPorts.contains(port);
        return {};
    }
    ReceiveOutcome receive(SocketId socket) override {
        Socket& s = sockets[socket];
        // Bytes still in the inbox go out before the peer's close is reported, so a test may set
        // both and lose no data.
        if (!s.inbox.empty()) {
            ReceiveOutcome outcome{.status = ReceiveStatus::Data, .bytes = std::move(s.inbox)};
            // A moved-from string has no guaranteed content; clearing it keeps the same bytes from
            // being received twice.
            s.inbox.clear();
            return outcome;
        }
        if (s.peerClosed) {
            return {.status = ReceiveStatus::Closed};
        }
        return {};
    }
    std::size_t send(SocketId socket, std::string_view bytes) override {
        Socket& s = sockets[socket];
        if (s.closed) {
            return 0;
        }
        s.sent.append(bytes);
        return bytes.size();
    }
    void close(SocketId socket) override {
        // Counted on each call, so a test can tell a double close from a single one. The entry
        // stays in sockets, so its sent text can still be read.
        ++closes[socket];
        sockets[socket].closed = true;
    }
    std::string localAddress(SocketId) override { return "127.0.0.1"; }
    // Returns at once, perhaps with nothing: the timeout is ignored, and waiting does not move
    // clock.
    std::vector<Ready> wait(const std::vector<Watch>& watches, std::chrono::milliseconds) override {
        ++waits;
        std::vector<Ready> ready;
        for (const Watch& watch : watches) {
            Socket& s = sockets[watch.socket];
            if (s.closed) {
                continue;
            }
            if (watch.interest == Interest::Connect && s.connectStarted && !s.connected) {
                if (s.refuse) {
                    ready.push_back({watch.socket, Readiness::ConnectFailed, 111});
                } else {
                    // Set so that a successful connect is reported once. A refused one leaves this
                    // false and is reported again by each wait for it until the socket is closed.
                    s.connected = true;
                    ready.push_back({watch.socket, Readiness::Connected, 0});
                }
            } else if (watch.interest == Interest::Read && (!s.inbox.empty() || s.peerClosed)) {
                // Nothing is consumed here, so a socket stays readable until receive() empties its
                // inbox, or until close() if the peer has closed.
                ready.push_back({watch.socket, Readiness::Readable, 0});
            }
        }
        return ready;
    }
    void wake() override { ++wakes; }
    void resolve(std::uint64_t ticket, std::string name) override {
        if (unanswered.contains(name)) {
            return;
        }
        const auto found = names.find(name);
        // A name missing from the table is still answered, with an empty address, unlike the
        // silence for an unanswered name.
        resolved_.push_back(
            Resolved{ticket, found == names.end() ? std::nullopt : std::optional(found->second)});
    }
    std::vector<Resolved> takeResolved() override {
        std::vector<Resolved> taken(resolved_.begin(), resolved_.end());
        resolved_.clear();
        return taken;
    }
    /// Addresses that a reverse lookup knows, by their dotted text.
    std::map<std::string, std::string> hostNames = {{"127.0.0.1", "localhost"}};
    // A forward lookup shares the table of resolve() but gives dotted text. The unanswered set is
    // not consulted, so each request gets an answer, empty on a miss.
    void lookUp(std::uint64_t ticket, std::string text, bool reverse) override {
        std::optional<std::string> answer;
        if (reverse) {
            if (const auto found = hostNames.find(text); found != hostNames.end()) {
                answer = found->second;
            }
        } else if (const auto found = names.find(text); found != names.end()) {
            answer = dottedAddress(found->second);
        }
        lookedUp_.push_back(LookedUp{ticket, answer});
    }
    std::vector<LookedUp> takeLookedUp() override {
        std::vector<LookedUp> taken(lookedUp_.begin(), lookedUp_.end());
        lookedUp_.clear();
        return taken;
    }
    std::int64_t now() override { return clock; }
    std::int64_t localOffset() override { return zone(clock); }
    std::int64_t localOffsetAt(std::int64_t unixSeconds) override { return zone(unixSeconds); }
    /// The time zone: its offset from UTC at an instant.
    std::function<std::int64_t(std::int64_t)> zone = [](std::int64_t) { return std::int64_t{0}; };

    std::map<SocketId, int> closes;
    int waits = 0;

private:
    SocketId lastId_ = 0;
    std::deque<Resolved> resolved_;
    std::deque<LookedUp> lookedUp_;
};

}  // namespace irc::testing
