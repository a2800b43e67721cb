/*
 * Carries the engine's proxy handshake steps over to the host's proxy table, turning engine socket
 * ids and addresses into the system handles and network-order structures the table takes. The
 * table is replaced or dropped under the mutex, while a step works on a copy of the holder, so the
 * lock is not held during a call into the host. No handshake progress is kept here: the caller
 * decides which step comes next.
 */
#include "irc/engine/bridge/host_proxy.h"

#include "sdk/host_request.h"

#include <cstring>
#include <memory>
#include <string>

namespace irc {

namespace {

/// The medium name every step names itself with.
constexpr const char* kMedium = "IRC";
// The value of AF_INET. It stays in the machine's own byte order; only the port and the address
// are converted.
constexpr std::uint16_t kAddressFamilyIpv4 = 2;

// Writes the high byte first in memory whatever the machine's order. Port 6667 is 0x1A0B and
// becomes the bytes 1A 0B, which a little-endian machine reads back as 0x0B1A.
std::uint16_t networkOrder16(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    std::uint16_t result = 0;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// The same for four bytes: 0x7F000001 is laid out as 7F 00 00 01, the order of 127.0.0.1.
std::uint32_t networkOrder32(std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    std::uint32_t result = 0;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

}  // namespace

sdk::SocketAddressV4 socketAddress(Ipv4Address address, std::uint16_t port) {
    sdk::SocketAddressV4 result{};
    result.family = kAddressFamilyIpv4;
    result.port = networkOrder16(port);
    result.address = networkOrder32(address.address);
    return result;
}

HostProxy::HostProxy(std::function<sdk::SocketHandle(SocketId)> handleOf) : handleOf_(std::move(handleOf)) {}

void HostProxy::take(const sdk::ProxyTable* table) {
    const std::lock_guard lock(mutex_);
    proxy_.take(table);
}

void HostProxy::clear() {
    const std::lock_guard lock(mutex_);
    proxy_.clear();
}

bool HostProxy::present() const {
    const std::lock_guard lock(mutex_);
    return proxy_.present();
}

// Returns the holder by value, so a later take or clear does not swap it under a step that is
// already running.
sdk::Proxy HostProxy::table() const {
    const std::lock_guard lock(mutex_);
    return proxy_;
}

ProxySettings HostProxy::settings() {
    const sdk::Proxy proxy = table();
    ProxySettings result;
    if (!proxy.present()) {
        // Without a table the caller gets the default settings.
        return result;
    }
    const auto read = std::make_unique<sdk::ProxySettings>();
    *read = proxy.settings();
    // The number passes straight through, so ProxyType and the host's type must keep the same
    // values.
    result.type = static_cast<ProxyType>(static_cast<int>(read->type));
    result.use = read->enabled != 0;
    result.authenticate = read->authenticate != 0;
    // The texts are copied into strings of the result, because the record is freed on return.
    result.host = std::string(sdk::fieldText(read->host));
    result.port = std::string(sdk::fieldText(read->port));
    return result;
}

bool HostProxy::socks4Request(SocketId socket, Ipv4Address server, std::uint16_t port) {
    // A zeroed buffer is made for this one call, as in the other steps; nothing in it carries over
    // to the next step.
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks4Request(handleOf_(socket), socketAddress(server, port), buffer) != 0;
}

bool HostProxy::socks4Reply(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks4Reply(handleOf_(socket), buffer) != 0;
}

bool HostProxy::socks5Greeting(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks5Greeting(kMedium, handleOf_(socket), buffer) != 0;
}

int HostProxy::socks5GreetingReply(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    // The host's number goes back as it is, not reduced to true or false as in most steps.
    return table().socks5GreetingReply(handleOf_(socket), buffer);
}

bool HostProxy::socks5ConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks5ConnectRequest(handleOf_(socket), socketAddress(server, port), buffer) != 0;
}

Socks5Reply HostProxy::socks5ConnectReply(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    switch (table().socks5ConnectReply(handleOf_(socket), buffer)) {
        case sdk::Socks5ConnectResult::connected:
            return Socks5Reply::Connected;
        case sdk::Socks5ConnectResult::incomplete:
            return Socks5Reply::NotYet;
        // Any result other than connected or incomplete ends the attempt; only incomplete maps to
        // NotYet.
        default:
            return Socks5Reply::Failed;
    }
}

bool HostProxy::socks5AuthRequest(SocketId socket, Ipv4Address server, std::uint16_t port) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks5AuthRequest(kMedium, handleOf_(socket), socketAddress(server, port), buffer) != 0;
}

bool HostProxy::socks5AuthReply(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().socks5AuthReply(handleOf_(socket), buffer) != 0;
}

bool HostProxy::httpConnectRequest(SocketId socket, Ipv4Address server, std::uint16_t port) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().httpConnectRequest(kMedium, handleOf_(socket), socketAddress(server, port), buffer) != 0;
}

bool HostProxy::httpConnectReply(SocketId socket) {
    char buffer[sdk::kProxyBufferLength]{};
    return table().httpConnectReply(handleOf_(socket), buffer) != 0;
}

}  // namespace irc
