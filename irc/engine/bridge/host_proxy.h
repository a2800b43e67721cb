#pragma once
/// The engine's `ProxyPort` over the host's "proxy" table, which arrives through `addCompPtr` 313
/// before the first connection. Without the table every connection is direct.

#include "irc/engine/net/proxy_port.h"

#include "sdk/proxy_table.h"

#include <functional>
#include <mutex>

namespace irc {

class HostProxy final : public ProxyPort {
public:
    /// `handleOf` gives the system socket behind an engine socket id (0 when it is gone).
    explicit HostProxy(std::function<sdk::SocketHandle(SocketId)> handleOf);

    void take(const sdk::ProxyTable* table);
    void clear();
    bool present() const;

    ProxySettings settings() override;
    bool socks4Request(SocketId socket, Ipv4Address server, std::uint16_t port) override;
    bool socks4Reply(SocketId socket) override;
    bool socks5Greeting(SocketId socket) override;
    int socks5GreetingReply(SocketId socket) override;
    bool socks5ConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) override;
    Socks5Reply socks5ConnectReply(SocketId socket) override;
    bool socks5AuthRequest(SocketId socket, Ipv4Address server, std::uint16_t port) override;
    bool socks5AuthReply(SocketId socket) override;
    bool httpConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) override;
    bool httpConnectReply(SocketId socket) override;

private:
    sdk::Proxy table() const;

    std::function<sdk::SocketHandle(SocketId)> handleOf_;
    mutable std::mutex mutex_;
    sdk::Proxy proxy_;
};

/// An IPv4 socket address in network byte order, as the proxy steps take it.
sdk::SocketAddressV4 socketAddress(Ipv4Address address, std::uint16_t port);

}  // namespace irc
