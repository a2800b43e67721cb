#include "irc/engine/net/win32_dcc_socket.h"

#include <ws2tcpip.h>

namespace irc::win32dcc {
namespace {

enum class Waited { socket, stopped, timedOut, failed };

/// Waits for `events` on `socket` (through `socketEvent`) or the session's wake-up.
Waited waitFor(SOCKET socket, WSAEVENT socketEvent, long events, const StopSignal& stop, DWORD timeout,
               WSANETWORKEVENTS& happened) {
    if (stop.requested) {
        return Waited::stopped;
    }
    if (WSAEventSelect(socket, socketEvent, events) == SOCKET_ERROR) {
        return Waited::failed;
    }
    const WSAEVENT handles[] = {socketEvent, stop.wake.handle()};
    const DWORD result = WSAWaitForMultipleEvents(2, handles, FALSE, timeout, FALSE);
    if (stop.requested || result == WSA_WAIT_EVENT_0 + 1) {
        return Waited::stopped;
    }
    if (result == WSA_WAIT_TIMEOUT) {
        return Waited::timedOut;
    }
    if (result != WSA_WAIT_EVENT_0 || WSAEnumNetworkEvents(socket, socketEvent, &happened) == SOCKET_ERROR) {
        return Waited::failed;
    }
    return Waited::socket;
}

/// A wait's events, undone so that the socket can be used blocking again.
void clearSelect(SOCKET socket) {
    WSAEventSelect(socket, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(socket, FIONBIO, &blocking);
}

}  // namespace

void OwnedSocket::reset(SOCKET socket) {
    if (socket_) {
        shutdown(socket_.get(), SD_BOTH);
    }
    socket_.reset(socket);
}

ListenResult listenOnRange(std::int64_t firstPort, std::int64_t lastPort, std::uint32_t address) {
    OwnedSocket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!socket) {
        return {std::nullopt, "*** DCC Error: Failed to bind socket.  Error code " +
                                  std::to_string(WSAGetLastError()) + "."};
    }
    const dcc::PortChoice choice = dcc::choosePort(firstPort, lastPort, [&](std::uint16_t port) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = address;
        local.sin_port = htons(port);
        if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0) {
            return dcc::BindAttempt{dcc::BindStatus::bound, 0};
        }
        const int error = WSAGetLastError();
        const bool inUse = error == WSAEADDRINUSE || error == WSAEACCES;
        return dcc::BindAttempt{inUse ? dcc::BindStatus::inUse : dcc::BindStatus::failed, error};
    });
    if (!choice.port) {
        return {std::nullopt, choice.failureLine};
    }
    if (listen(socket.get(), 1) == SOCKET_ERROR) {
        return {std::nullopt, "*** DCC Error: Failed to bind socket.  Error code " +
                                  std::to_string(WSAGetLastError()) + "."};
    }
    return {Listening{std::move(socket), *choice.port}, {}};
}

std::optional<OwnedSocket> acceptPeer(const OwnedSocket& listener, const StopSignal& stop, int& error) {
    error = 0;
    const win32::SocketEvent event(WSACreateEvent());
    WSANETWORKEVENTS happened{};
    const Waited waited = waitFor(listener.get(), event.get(), FD_ACCEPT, stop, WSA_INFINITE, happened);
    if (waited != Waited::socket) {
        error = waited == Waited::failed ? WSAGetLastError() : 0;
        return std::nullopt;
    }
    if (happened.iErrorCode[FD_ACCEPT_BIT] != 0) {
        error = happened.iErrorCode[FD_ACCEPT_BIT];
        return std::nullopt;
    }
    OwnedSocket peer(accept(listener.get(), nullptr, nullptr));
    if (!peer) {
        error = WSAGetLastError();
        return std::nullopt;
    }
    clearSelect(peer.get());
    return peer;
}

std::optional<OwnedSocket> connectPeer(std::uint32_t address, std::uint16_t port, const StopSignal& stop,
                                       int& error) {
    error = 0;
    OwnedSocket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!socket) {
        error = WSAGetLastError();
        return std::nullopt;
    }
    const win32::SocketEvent event(WSACreateEvent());
    // The event selection makes the socket non-blocking, so the attempt can be waited for.
    if (WSAEventSelect(socket.get(), event.get(), FD_CONNECT) == SOCKET_ERROR) {
        error = WSAGetLastError();
        return std::nullopt;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(port);
    if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == SOCKET_ERROR &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        error = WSAGetLastError();
        return std::nullopt;
    }
    WSANETWORKEVENTS happened{};
    const Waited waited = waitFor(socket.get(), event.get(), FD_CONNECT, stop, WSA_INFINITE, happened);
    if (waited != Waited::socket) {
        error = waited == Waited::failed ? WSAGetLastError() : 0;
        return std::nullopt;
    }
    if (happened.iErrorCode[FD_CONNECT_BIT] != 0) {
        error = happened.iErrorCode[FD_CONNECT_BIT];
        return std::nullopt;
    }
    clearSelect(socket.get());
    return socket;
}

bool writeAll(SOCKET socket, std::string_view bytes, std::chrono::milliseconds limit) {
    while (!bytes.empty()) {
        const int sent = ::send(socket, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) {
            return false;
        }
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(socket, &writable);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
        timeval wait{static_cast<long>(micros / 1000000), static_cast<long>(micros % 1000000)};
        if (::select(0, nullptr, &writable, nullptr, &wait) != 1) {
            return false;
        }
    }
    return true;
}

WinsockStream::WinsockStream(OwnedSocket socket, StopSignal stop)
    : socket_(std::move(socket)), stop_(stop), socketEvent_(WSACreateEvent()) {
    // One selection for the stream's life: it makes the socket non-blocking, and each refused
    // receive or send signals the event again once it can go on.
    WSAEventSelect(socket_.get(), socketEvent_.get(), FD_READ | FD_WRITE | FD_CLOSE);
}

WinsockStream::~WinsockStream() {
    socket_.reset();  // before its event
}

WinsockStream::Wait WinsockStream::wait(DWORD timeout) {
    if (stop_.requested) {
        return Wait::stopped;
    }
    const WSAEVENT handles[] = {socketEvent_.get(), stop_.wake.handle()};
    const DWORD result = WSAWaitForMultipleEvents(2, handles, FALSE, timeout, FALSE);
    if (stop_.requested || result == WSA_WAIT_EVENT_0 + 1) {
        return Wait::stopped;
    }
    if (result == WSA_WAIT_TIMEOUT) {
        return Wait::timedOut;
    }
    WSANETWORKEVENTS happened{};
    if (result != WSA_WAIT_EVENT_0 ||
        WSAEnumNetworkEvents(socket_.get(), socketEvent_.get(), &happened) == SOCKET_ERROR) {
        return Wait::failed;
    }
    return Wait::ready;
}

dcc::ReadResult WinsockStream::read(std::span<char> into, std::optional<std::chrono::milliseconds> limit) {
    const DWORD timeout =
        limit ? static_cast<DWORD>(std::max<std::int64_t>(0, limit->count())) : WSA_INFINITE;
    for (;;) {
        // Try first: bytes may already wait, and FD_READ is only signalled again after a recv.
        const int got = recv(socket_.get(), into.data(), static_cast<int>(into.size()), 0);
        if (got > 0) {
            return {dcc::ReadStatus::data, static_cast<std::size_t>(got), 0};
        }
        if (got == 0) {
            return {dcc::ReadStatus::closed, 0, 0};
        }
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            return {dcc::ReadStatus::failed, 0, error};
        }
        switch (wait(timeout)) {
            case Wait::ready:
                continue;
            case Wait::stopped:
                return {dcc::ReadStatus::stopped, 0, 0};
            case Wait::timedOut:
                return {dcc::ReadStatus::timedOut, 0, 0};
            case Wait::failed:
                return {dcc::ReadStatus::failed, 0, WSAGetLastError()};
        }
    }
}

bool WinsockStream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (stop_.requested) {
            return false;
        }
        const int sent = send(socket_.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (wait(WSA_INFINITE) != Wait::ready) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace irc::win32dcc
