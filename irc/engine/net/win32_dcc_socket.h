#pragma once
/// The data sockets of DCC sessions over Windows Sockets. Every wait covers the socket and the
/// session's wake-up together, so a worker asked to close ends at once instead of blocking in a
/// receive, an accept or a connection attempt.

#include "irc/engine/dcc/byte_stream.h"
#include "irc/engine/dcc/port_choice.h"

#include <winsock2.h>

#include "win32/socket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace irc::win32dcc {

/// A manual-reset event that wakes a session's waits; set once when the session is to close.
class WakeUp {
public:
    WakeUp() : event_(WSACreateEvent()) {}
    void set() { WSASetEvent(event_.get()); }
    WSAEVENT handle() const { return event_.get(); }

private:
    win32::SocketEvent event_;
};

/// A socket that is shut down both ways before it closes, so that the peer sees the end of the
/// stream before the handle goes.
class OwnedSocket {
public:
    OwnedSocket() = default;
    explicit OwnedSocket(SOCKET socket) : socket_(socket) {}
    ~OwnedSocket() { reset(); }
    OwnedSocket(OwnedSocket&& other) noexcept = default;
    OwnedSocket& operator=(OwnedSocket&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    SOCKET get() const { return socket_.get(); }
    explicit operator bool() const { return static_cast<bool>(socket_); }
    SOCKET release() { return socket_.release(); }
    void reset(SOCKET socket = INVALID_SOCKET);

private:
    win32::Socket socket_;
};

/// What a session's socket waits are stopped by.
struct StopSignal {
    const std::atomic<bool>& requested;
    const WakeUp& wake;
};

struct Listening {
    OwnedSocket socket;
    std::uint16_t port = 0;
};

/// Binds the first free port of the range on `address` (network order; INADDR_ANY for every
/// interface) and listens with a backlog of 1; "access denied" counts as in use. On failure the
/// line to print is in `failureLine`.
struct ListenResult {
    std::optional<Listening> listening;
    std::string failureLine;
};
ListenResult listenOnRange(std::int64_t firstPort, std::int64_t lastPort, std::uint32_t address);

/// The peer's connection on a listener, or nothing when stopped or failed (`error` then holds
/// the socket error, 0 when stopped).
std::optional<OwnedSocket> acceptPeer(const OwnedSocket& listener, const StopSignal& stop, int& error);

/// A connection to the peer (address in host order), or nothing as above.
std::optional<OwnedSocket> connectPeer(std::uint32_t address, std::uint16_t port, const StopSignal& stop,
                                       int& error);

/// Writes all of `bytes` to a socket another thread reads, waiting up to `limit` for room each
/// time the link is full; false when the link fails or stays full.
bool writeAll(SOCKET socket, std::string_view bytes, std::chrono::milliseconds limit);

/// The ByteStream of a connected data socket.
class WinsockStream final : public dcc::ByteStream {
public:
    WinsockStream(OwnedSocket socket, StopSignal stop);
    ~WinsockStream() override;

    dcc::ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds> limit) override;
    bool write(std::string_view bytes) override;
    bool stopRequested() const override { return stop_.requested; }
    /// The data socket, which other threads may write whole chat lines to while this stream lives.
    SOCKET handle() const { return socket_.get(); }

private:
    /// Waits until the socket can go on, or the wake-up.
    enum class Wait { ready, stopped, timedOut, failed };
    Wait wait(DWORD timeout);

    OwnedSocket socket_;
    StopSignal stop_;
    win32::SocketEvent socketEvent_;
};

}  // namespace irc::win32dcc
