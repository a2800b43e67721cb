#pragma once
/// Windows Sockets: the library's start and end, an owning socket that is closed exactly once,
/// and the event objects that sockets signal.

#include <winsock2.h>

#include <utility>

#include "win32/unique_handle.h"

namespace win32 {

/// Starts Windows Sockets 2.2 for its lifetime. Check ok() before using sockets.
class WinsockSession {
public:
    WinsockSession();
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession();

    bool ok() const { return started_; }

private:
    bool started_ = false;
};

/// A socket that closes itself. After reset() or release() the old handle is forgotten, so it
/// can never be closed twice (the number may by then belong to another connection).
class Socket {
public:
    Socket() = default;
    explicit Socket(SOCKET value) : value_(value) {}
    Socket(Socket&& other) noexcept : value_(other.release()) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { reset(); }

    SOCKET get() const { return value_; }
    explicit operator bool() const { return value_ != INVALID_SOCKET; }
    SOCKET release() { return std::exchange(value_, INVALID_SOCKET); }
    void reset(SOCKET value = INVALID_SOCKET) {
        const SOCKET old = std::exchange(value_, value);
        if (old != INVALID_SOCKET) {
            ::closesocket(old);
        }
    }

private:
    SOCKET value_ = INVALID_SOCKET;
};

struct SocketEventTraits {
    using Value = WSAEVENT;
    static Value invalid() { return WSA_INVALID_EVENT; }
    static void close(Value value) { ::WSACloseEvent(value); }
};

/// An event from WSACreateEvent, for WSAEventSelect and WSAWaitForMultipleEvents.
using SocketEvent = UniqueHandle<SocketEventTraits>;

}  // namespace win32
