#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The few socket calls the test rig makes, behind one face for POSIX and Winsock. This is test
/// code only: the client has its own network layer, and nothing here is meant to become it.
namespace support::net {

/// An owned stream socket. Any number of threads may send and receive on it at once; only its
/// owner closes it, and only when no other thread is waiting on it.
class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Listens on 127.0.0.1 on a port the system chooses. Invalid on failure, with `error` set.
    static Socket listenOnLoopback(std::string& error);
    /// Connects to an IPv4 address or host name. Invalid on failure, with `error` set.
    static Socket connectTo(const std::string& host, std::uint16_t port, std::string& error);

    bool valid() const;
    std::uint16_t localPort() const;
    /// Takes the next waiting connection of a listening socket (blocks while there is none).
    Socket accept() const;
    bool sendAll(std::string_view bytes) const;
    /// Reads what has arrived, blocking while nothing has: the count of bytes, 0 once the peer has
    /// closed, or less than 0 on an error.
    std::ptrdiff_t receive(char* buffer, std::size_t size) const;
    /// Ends both directions, so that the peer sees the connection close; the handle stays open.
    void shutdownBoth() const;
    /// Ends the connection abruptly, so that the peer sees it reset rather than closed (on Windows,
    /// where the handle must stay open, it closes as `shutdownBoth` does).
    void reset() const;

private:
    friend std::vector<bool> waitReadable(std::span<const Socket* const> sockets);
    explicit Socket(std::uintptr_t handle) : handle_(handle) {}
    void close();

    static constexpr std::uintptr_t kInvalid = ~std::uintptr_t{0};
    std::uintptr_t handle_ = kInvalid;
};

/// Blocks until at least one of the sockets has something to read, a connection to accept or an
/// end; the result says which.
std::vector<bool> waitReadable(std::span<const Socket* const> sockets);

/// Two connected loopback sockets, so that a thread waiting on its sockets can also be woken.
class WakeUp {
public:
    WakeUp();
    bool valid() const { return ours_.valid() && theirs_.valid(); }
    /// The socket to wait on beside the others.
    const Socket& socket() const { return ours_; }
    void signal() const;
    /// Reads the pending signals, once `socket()` has been reported readable.
    void drain() const;

private:
    Socket ours_;
    Socket theirs_;
};

}  // namespace support::net
