/*
 * Puts POSIX sockets and Winsock behind one owning `Socket`, and builds on it a way to wake a
 * thread that is blocked waiting. The handle is kept as an unsigned integer and cast back by
 * `native` at each system call. Both functions that create sockets from nothing start the socket
 * library first, so later calls on a valid socket can rely on it. `waitReadable` blocks without a
 * time limit, so a caller that must be interruptible includes the receiving end of a `WakeUp`,
 * which another thread makes readable by sending a byte.
 */
#include "loopback_socket.h"

#include <cstring>
#include <utility>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace support::net {

namespace {

#ifdef _WIN32
using NativeHandle = SOCKET;
constexpr int kShutdownBoth = SD_BOTH;
constexpr int kSendFlags = 0;

/// Winsock wants one start-up per process before any other call.
void startSockets() {
    // A function-local static is initialised once, even when several threads get here together, so
    // repeated calls cost nothing.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

std::string lastError() {
    return "Winsock error " + std::to_string(WSAGetLastError());
}
void closeHandle(NativeHandle handle) {
    closesocket(handle);
}
#else
using NativeHandle = int;
constexpr int kShutdownBoth = SHUT_RDWR;
// A peer that has gone must show as a failed send, not as a signal that ends the test program.
constexpr int kSendFlags = MSG_NOSIGNAL;

void startSockets() {}
std::string lastError() {
    return std::strerror(errno);
}
void closeHandle(NativeHandle handle) {
    ::close(handle);
}
#endif

NativeHandle native(std::uintptr_t handle) {
    return static_cast<NativeHandle>(handle);
}

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

Socket::~Socket() {
    close();
}

Socket::Socket(Socket&& other) noexcept : handle_(std::exchange(other.handle_, kInvalid)) {}

// The socket held so far is closed before the new handle is taken. Without the self-check, moving
// a socket onto itself would close it and leave it invalid.
Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kInvalid);
    }
    return *this;
}

void Socket::close() {
    if (valid()) {
        closeHandle(native(handle_));
        handle_ = kInvalid;
    }
}

// A failed `socket` or `accept` gives -1 on POSIX and `INVALID_SOCKET` on Windows. Converted to
// `std::uintptr_t`, both are all ones, which equals `kInvalid`, so a result can be wrapped first
// and tested here.
bool Socket::valid() const {
    return handle_ != kInvalid;
}

Socket Socket::listenOnLoopback(std::string& error) {
    startSockets();
    Socket listener(static_cast<std::uintptr_t>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!listener.valid()) {
        error = "socket: " + lastError();
        return {};
    }
    // Port 0 lets the system choose a free port; `localPort` reads back which one it was.
    const sockaddr_in address = loopback(0);
    if (::bind(native(listener.handle_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "bind: " + lastError();
        return {};
    }
    if (::listen(native(listener.handle_), SOMAXCONN) != 0) {
        error = "listen: " + lastError();
        return {};
    }
    return listener;
}

Socket Socket::connectTo(const std::string& host, std::uint16_t port, std::string& error) {
    startSockets();
    addrinfo hints{};
    // Only IPv4 results are asked for, since the socket below is an `AF_INET` one. The first
    // address found is the only one tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); status != 0) {
        error = "cannot resolve " + host + " (" + std::to_string(status) + ")";
        return {};
    }
    Socket connection(static_cast<std::uintptr_t>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!connection.valid()) {
        error = "socket: " + lastError();
    } else if (::connect(native(connection.handle_), found->ai_addr, static_cast<int>(found->ai_addrlen)) !=
               0) {
        // The message is built before the close, which could overwrite the system's last error.
        error = "connect to " + host + ":" + service + ": " + lastError();
        connection.close();
    } else {
        // Scripts send many short lines; each should leave at once.
        const int on = 1;
        ::setsockopt(native(connection.handle_), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on);
    }
    ::freeaddrinfo(found);
    return connection;
}

// Returns 0 if the address cannot be read. The port arrives in network byte order and is converted
// for the caller.
std::uint16_t Socket::localPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(native(handle_), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

Socket Socket::accept() const {
    Socket accepted(static_cast<std::uintptr_t>(::accept(native(handle_), nullptr, nullptr)));
    if (accepted.valid()) {
        const int on = 1;
        ::setsockopt(native(accepted.handle_), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on);
    }
    return accepted;
}

bool Socket::sendAll(std::string_view bytes) const {
    // `send` may take only part of the data. If it takes 4 of 10 bytes, the next round sends the
    // remaining 6. Empty input succeeds without a call.
    while (!bytes.empty()) {
        const auto sent = ::send(native(handle_), bytes.data(), static_cast<int>(bytes.size()), kSendFlags);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::ptrdiff_t Socket::receive(char* buffer, std::size_t size) const {
    return ::recv(native(handle_), buffer, static_cast<int>(size), 0);
}

void Socket::shutdownBoth() const {
    ::shutdown(native(handle_), kShutdownBoth);
}

void Socket::reset() const {
    linger abort{};
    abort.l_onoff = 1;
    abort.l_linger = 0;
    ::setsockopt(native(handle_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
#ifdef _WIN32
    shutdownBoth();
#else
    // Dissolving the association of a connected TCP socket sends the peer a reset.
    sockaddr unspecified{};
    unspecified.sa_family = AF_UNSPEC;
    ::connect(native(handle_), &unspecified, sizeof unspecified);
#endif
}

// The result has the same order and length as `sockets`. If the wait itself fails, every entry is
// false.
std::vector<bool> waitReadable(std::span<const Socket* const> sockets) {
    std::vector<bool> readable(sockets.size(), false);
#ifdef _WIN32
    fd_set set;
    FD_ZERO(&set);
    for (const Socket* socket : sockets) {
        FD_SET(native(socket->handle_), &set);
    }
    // `select` rewrites the set to hold only the ready sockets, which the loop below then looks
    // up. Winsock ignores the first argument.
    if (::select(0, &set, nullptr, nullptr, nullptr) <= 0) {
        return readable;
    }
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        readable[i] = FD_ISSET(native(sockets[i]->handle_), &set) != 0;
    }
#else
    std::vector<pollfd> polled;
    for (const Socket* socket : sockets) {
        polled.push_back({.fd = native(socket->handle_), .events = POLLIN, .revents = 0});
    }
    // A signal can interrupt the wait before a socket is ready, so `EINTR` starts it again.
    while (::poll(polled.data(), polled.size(), -1) < 0) {
        if (errno != EINTR) {
            return readable;
        }
    }
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        // `poll` reports hang-ups and errors even though only `POLLIN` was requested. Counting
        // them as readable lets the caller's next `receive` discover the end.
        readable[i] = polled[i].revents != 0;
    }
#endif
    return readable;
}

// One thread can make both ends, because the system completes the connection in the listener's
// queue before `accept` is called. The listener closes on return; the pair no longer needs it. A
// failed step leaves an end invalid, which `valid` reports.
WakeUp::WakeUp() {
    std::string error;
    const Socket listener = Socket::listenOnLoopback(error);
    if (!listener.valid()) {
        return;
    }
    theirs_ = Socket::connectTo("127.0.0.1", listener.localPort(), error);
    if (theirs_.valid()) {
        ours_ = listener.accept();
    }
}

void WakeUp::signal() const {
    theirs_.sendAll("!");
}

// Takes up to 64 pending signals at once, so several can merge into one wake-up. It blocks if none
// is pending.
void WakeUp::drain() const {
    char buffer[64];
    ours_.receive(buffer, sizeof buffer);
}

}  // namespace support::net
