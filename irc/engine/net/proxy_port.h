#pragma once
/// The host's proxy handshakes, one step per call, on a socket already connected to the proxy.
/// Each step may block on the socket, so the engine calls it outside its lock.

#include "irc/engine/net/network.h"

#include <string>

namespace irc {

enum class ProxyType { None = 0, Socks4 = 1, Socks5 = 2, Http = 3 };

struct ProxySettings {
    ProxyType type = ProxyType::None;
    bool use = false;
    bool authenticate = false;
    std::string host;
    std::string port;
};

/// The answer of the SOCKS5 connect reply step.
enum class Socks5Reply { Failed = 0, Connected = 1, NotYet = 2 };

/// The method a SOCKS5 proxy chose in its greeting reply.
inline constexpr int kSocks5UserPassword = 2;

class ProxyPort {
public:
    virtual ~ProxyPort() = default;
    virtual ProxySettings settings() = 0;
    virtual bool socks4Request(SocketId socket, Ipv4Address server, std::uint16_t port) = 0;
    virtual bool socks4Reply(SocketId socket) = 0;
    virtual bool socks5Greeting(SocketId socket) = 0;
    /// 0 for failure, else the method chosen.
    virtual int socks5GreetingReply(SocketId socket) = 0;
    virtual bool socks5ConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) = 0;
    virtual Socks5Reply socks5ConnectReply(SocketId socket) = 0;
    virtual bool socks5AuthRequest(SocketId socket, Ipv4Address server, std::uint16_t port) = 0;
    virtual bool socks5AuthReply(SocketId socket) = 0;
    virtual bool httpConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) = 0;
    virtual bool httpConnectReply(SocketId socket) = 0;
};

}  // namespace irc
