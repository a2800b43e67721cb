#include "irc/engine/net/win32_dcc_proxy.h"

#include <ws2tcpip.h>

#include <cstdlib>

namespace irc::win32dcc {
namespace {

/// The proxy's address in host order: a dotted address or a name looked up here (the worker may
/// block on it).
std::optional<std::uint32_t> proxyAddress(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    const std::uint32_t address =
        ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

enum class Ready { readable, stopped, failed };

/// Waits until the proxy's reply can be read (or it closed), so that the step's blocking receive
/// finds it there; the socket is blocking again afterwards.
Ready awaitReply(SOCKET socket, const StopSignal& stop) {
    if (stop.requested) {
        return Ready::stopped;
    }
    const win32::SocketEvent event(WSACreateEvent());
    Ready ready = Ready::failed;
    if (WSAEventSelect(socket, event.get(), FD_READ | FD_CLOSE) != SOCKET_ERROR) {
        const WSAEVENT handles[] = {event.get(), stop.wake.handle()};
        const DWORD result = WSAWaitForMultipleEvents(
            2, handles, FALSE, static_cast<DWORD>(std::chrono::milliseconds(kProxyStepLimit).count()), FALSE);
        ready = stop.requested || result == WSA_WAIT_EVENT_0 + 1 ? Ready::stopped
                : result == WSA_WAIT_EVENT_0                     ? Ready::readable
                                                                 : Ready::failed;
    }
    WSAEventSelect(socket, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(socket, FIONBIO, &blocking);
    return ready;
}

/// The proxy's steps for the peer, one reply awaited before each step that reads one.
Ready handshake(ProxyPort& proxy, const ProxySettings& settings, SOCKET socket, Ipv4Address peer,
                std::uint16_t port, const StopSignal& stop) {
    const SocketId id = static_cast<SocketId>(socket);
    const auto step = [&](bool sent, auto reply) {
        if (!sent) {
            return Ready::failed;
        }
        const Ready ready = awaitReply(socket, stop);
        if (ready != Ready::readable) {
            return ready;
        }
        return reply() ? Ready::readable : Ready::failed;
    };
    switch (settings.type) {
        case ProxyType::Socks4:
            return step(proxy.socks4Request(id, peer, port), [&] { return proxy.socks4Reply(id); });
        case ProxyType::Http:
            return step(proxy.httpConnectRequest(id, peer, port), [&] { return proxy.httpConnectReply(id); });
        case ProxyType::Socks5: {
            int method = 0;
            Ready ready = step(proxy.socks5Greeting(id), [&] {
                method = proxy.socks5GreetingReply(id);
                return method != 0;
            });
            if (ready == Ready::readable && settings.authenticate && method == kSocks5UserPassword) {
                ready =
                    step(proxy.socks5AuthRequest(id, peer, port), [&] { return proxy.socks5AuthReply(id); });
            }
            if (ready != Ready::readable) {
                return ready;
            }
            if (!proxy.socks5ConnectRequest(id, peer, port)) {
                return Ready::failed;
            }
            // The reply may come in pieces: each one more is waited for.
            for (;;) {
                ready = awaitReply(socket, stop);
                if (ready != Ready::readable) {
                    return ready;
                }
                switch (proxy.socks5ConnectReply(id)) {
                    case Socks5Reply::Connected:
                        return Ready::readable;
                    case Socks5Reply::NotYet:
                        continue;
                    case Socks5Reply::Failed:
                        return Ready::failed;
                }
            }
        }
        case ProxyType::None:
            break;
    }
    return Ready::failed;
}

std::string proxyName(ProxyType type) {
    return type == ProxyType::Socks4 ? "SOCKS4" : type == ProxyType::Socks5 ? "SOCKS5" : "HTTP";
}

}  // namespace

ProxiedConnect connectThroughProxy(ProxyPort& proxy, const ProxySettings& settings, std::uint32_t address,
                                   std::uint16_t port, const StopSignal& stop) {
    ProxiedConnect result;
    const std::string name = proxyName(settings.type);
    const auto where = proxyAddress(settings.host);
    const long proxyPort = std::strtol(settings.port.c_str(), nullptr, 10);
    if (!where || proxyPort <= 0 || proxyPort > 0xFFFF) {
        result.failureLine = "*** DCC: the " + name + " proxy " + settings.host + ":" + settings.port +
                             " cannot be reached.  Please check your proxy settings.";
        return result;
    }
    auto socket = connectPeer(*where, static_cast<std::uint16_t>(proxyPort), stop, result.error);
    if (!socket) {
        if (!stop.requested) {
            result.failureLine = "*** DCC: couldn't connect to the " + name + " proxy " + settings.host +
                                 ":" + settings.port + ".";
        }
        return result;
    }
    switch (handshake(proxy, settings, socket->get(), Ipv4Address{address}, port, stop)) {
        case Ready::readable:
            result.socket = std::move(socket);
            return result;
        case Ready::stopped:
            return result;
        case Ready::failed:
            break;
    }
    result.failureLine = "*** DCC: the " + name + " proxy did not connect to the peer.";
    return result;
}

}  // namespace irc::win32dcc
