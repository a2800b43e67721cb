#pragma once
/// The eleven steps of the proxy table as the engine calls them, each on a socket already connected
/// to the proxy: requests are sent whole, replies read exactly to their end. Any number of
/// connections may be in a handshake at once, on any thread: the only state between calls is the
/// SOCKS5 connect reply of each socket, which may arrive in parts ("not complete yet").

#include "host/proxy/proxy_handshake.h"
#include "host/proxy/proxy_settings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace host::proxy {

/// The answers of the SOCKS5 connect reply step.
enum class ConnectProgress : std::int32_t { failed = 0, connected = 1, incomplete = 2 };
/// The answers of the SOCKS5 greeting reply step: 0 is failure.
enum class GreetingAnswer : std::int32_t { failed = 0, noAuthentication = 1, password = 2 };

class ProxySteps {
public:
    using SocketKey = std::uintptr_t;
    explicit ProxySteps(std::function<ProxyConfig()> config) : config_(std::move(config)) {}

    bool socks4Request(ByteStream& stream, Destination destination);
    bool socks4Reply(ByteStream& stream);
    bool socks5Greeting(ByteStream& stream);
    GreetingAnswer socks5GreetingReply(ByteStream& stream);
    bool socks5AuthRequest(ByteStream& stream);
    bool socks5AuthReply(ByteStream& stream);
    /// Also forgets any partial reply the socket had.
    bool socks5ConnectRequest(SocketKey socket, ByteStream& stream, Destination destination);
    /// Reads what the stream has; a stream that would block before the end leaves the part read kept
    /// for the next call on the same socket.
    ConnectProgress socks5ConnectReply(SocketKey socket, ByteStream& stream);
    bool httpConnectRequest(ByteStream& stream, Destination destination);
    bool httpConnectReply(ByteStream& stream);

private:
    static bool send(ByteStream& stream, const Bytes& request);

    std::function<ProxyConfig()> config_;
    std::mutex mutex_;
    std::map<SocketKey, ReplyReader> pending_;
};

}  // namespace host::proxy
