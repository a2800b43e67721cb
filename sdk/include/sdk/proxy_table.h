#pragma once
/// The host's proxy component as `irc` receives it with `addCompPtr` code 313 "proxy": the proxy
/// settings and the SOCKS4, SOCKS5 and HTTP CONNECT steps on a socket already connected to the proxy.

#include "sdk/layout.h"

namespace sdk {

enum class ProxyType : std::int32_t {
    none = 0,
    socks4 = 1,
    socks5 = 2,
    http = 3,
};

/// The proxy settings the host fills in; the fields not named are the host's.
struct ProxySettings {
    char reserved0[1024]{};
    char host[1024]{};
    char reserved2048[1024]{};
    char port[1024]{};  ///< decimal text
    char reserved4096[1028]{};
    ProxyType type = ProxyType::none;
    std::int32_t enabled = 0;  ///< 0: connect directly
    std::int32_t authenticate = 0;
    std::int32_t reserved5136 = 0;
};
SDK_LAYOUT(ProxySettings, 5140);
SDK_OFFSET(ProxySettings, host, 1024);
SDK_OFFSET(ProxySettings, port, 3072);
SDK_OFFSET(ProxySettings, type, 5124);
SDK_OFFSET(ProxySettings, enabled, 5128);
SDK_OFFSET(ProxySettings, authenticate, 5132);

/// An IPv4 socket address as Windows Sockets lays it out, passed by value to the proxy steps.
struct SocketAddressV4 {
    std::uint16_t family = 0;
    std::uint16_t port = 0;     ///< network byte order
    std::uint32_t address = 0;  ///< network byte order
    char zero[8]{};
};
SDK_LAYOUT(SocketAddressV4, 16);
static_assert(sizeof(SocketAddressV4) == 16);

/// The scratch buffer length every proxy step is given.
inline constexpr std::int32_t kProxyBufferLength = 1024;

enum class Socks5ConnectResult : std::int32_t {
    failed = 0,
    connected = 1,
    incomplete = 2,
};

/// The method a SOCKS5 proxy chose, or 0 for failure.
inline constexpr std::int32_t kSocks5UserPassword = 2;

/// The proxy component's eleven slots, in the host's order; a non-zero result is success.
struct ProxyTable {
    std::int32_t(SDK_CALL* getSettings)(std::intptr_t reserved, ProxySettings* settings) = nullptr;
    std::int32_t(SDK_CALL* socks4Request)(SocketHandle socket, SocketAddressV4 destination, char* buffer,
                                          std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks4Reply)(SocketHandle socket, char* buffer, std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks5Greeting)(const char* medium, SocketHandle socket, char* buffer,
                                           std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks5GreetingReply)(SocketHandle socket, char* buffer,
                                                std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks5ConnectRequest)(SocketHandle socket, std::intptr_t reserved,
                                                 SocketAddressV4 destination, char* buffer,
                                                 std::int32_t length) = nullptr;
    Socks5ConnectResult(SDK_CALL* socks5ConnectReply)(SocketHandle socket, char* buffer,
                                                      std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks5AuthRequest)(const char* medium, SocketHandle socket,
                                              SocketAddressV4 destination, char* buffer,
                                              std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* socks5AuthReply)(SocketHandle socket, char* buffer, std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* httpConnectRequest)(const char* medium, SocketHandle socket,
                                               std::intptr_t reserved, SocketAddressV4 destination,
                                               char* buffer, std::int32_t length) = nullptr;
    std::int32_t(SDK_CALL* httpConnectReply)(SocketHandle socket, char* buffer,
                                             std::int32_t length) = nullptr;
};
SDK_LAYOUT(ProxyTable, 44);

/// `irc`'s copy of the proxy table. Without a table connections are direct, so every step fails
/// (answers 0) while its slot is empty.
class Proxy {
public:
    void take(const ProxyTable* table) {
        if (table != nullptr) {
            slots_ = *table;
        }
    }
    void clear() { slots_ = {}; }
    bool present() const { return slots_.getSettings != nullptr; }

    /// The host's settings; zero (connect directly) without a table.
    ProxySettings settings() const {
        ProxySettings result{};
        if (slots_.getSettings) {
            slots_.getSettings(0, &result);
        }
        return result;
    }
    std::int32_t socks4Request(SocketHandle socket, SocketAddressV4 destination, char* buffer) const {
        return slots_.socks4Request ? slots_.socks4Request(socket, destination, buffer, kProxyBufferLength)
                                    : 0;
    }
    std::int32_t socks4Reply(SocketHandle socket, char* buffer) const {
        return slots_.socks4Reply ? slots_.socks4Reply(socket, buffer, kProxyBufferLength) : 0;
    }
    std::int32_t socks5Greeting(const char* medium, SocketHandle socket, char* buffer) const {
        return slots_.socks5Greeting ? slots_.socks5Greeting(medium, socket, buffer, kProxyBufferLength) : 0;
    }
    std::int32_t socks5GreetingReply(SocketHandle socket, char* buffer) const {
        return slots_.socks5GreetingReply ? slots_.socks5GreetingReply(socket, buffer, kProxyBufferLength)
                                          : 0;
    }
    std::int32_t socks5ConnectRequest(SocketHandle socket, SocketAddressV4 destination, char* buffer) const {
        return slots_.socks5ConnectRequest
                   ? slots_.socks5ConnectRequest(socket, 0, destination, buffer, kProxyBufferLength)
                   : 0;
    }
    Socks5ConnectResult socks5ConnectReply(SocketHandle socket, char* buffer) const {
        return slots_.socks5ConnectReply ? slots_.socks5ConnectReply(socket, buffer, kProxyBufferLength)
                                         : Socks5ConnectResult::failed;
    }
    std::int32_t socks5AuthRequest(const char* medium, SocketHandle socket, SocketAddressV4 destination,
                                   char* buffer) const {
        return slots_.socks5AuthRequest
                   ? slots_.socks5AuthRequest(medium, socket, destination, buffer, kProxyBufferLength)
                   : 0;
    }
    std::int32_t socks5AuthReply(SocketHandle socket, char* buffer) const {
        return slots_.socks5AuthReply ? slots_.socks5AuthReply(socket, buffer, kProxyBufferLength) : 0;
    }
    std::int32_t httpConnectRequest(const char* medium, SocketHandle socket, SocketAddressV4 destination,
                                    char* buffer) const {
        return slots_.httpConnectRequest
                   ? slots_.httpConnectRequest(medium, socket, 0, destination, buffer, kProxyBufferLength)
                   : 0;
    }
    std::int32_t httpConnectReply(SocketHandle socket, char* buffer) const {
        return slots_.httpConnectReply ? slots_.httpConnectReply(socket, buffer, kProxyBufferLength) : 0;
    }

private:
    ProxyTable slots_{};
};

}  // namespace sdk
