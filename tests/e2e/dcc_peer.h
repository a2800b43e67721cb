#pragma once
// The other end of DCC connections for the end-to-end tests.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace e2e {

/// The other end of DCC connections on loopback, with plain sockets and a time limit on each wait.
class DccPeer {
public:
    ~DccPeer() {
        for (const int socket : {listener_, data_}) {
            if (socket >= 0) {
                ::close(socket);
            }
        }
    }
    /// Listens on an ephemeral loopback port; the port.
    std::uint16_t listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    /// Takes the next connection, waiting for it as long as `patience`.
    bool accept(std::chrono::milliseconds patience = std::chrono::milliseconds(kWaitMs)) {
        pollfd ready{listener_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(patience.count())) != 1) {
            return false;
        }
        data_ = ::accept(listener_, nullptr, nullptr);
        return data_ >= 0;
    }
    bool connect(std::uint16_t port) {
        data_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(port);
        return ::connect(data_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(data_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    /// Up to `most` bytes; empty when the other side closed or nothing came in time.
    std::string receive(std::size_t most) {
        pollfd ready{data_, POLLIN, 0};
        if (::poll(&ready, 1, kWaitMs) != 1) {
            return {};
        }
        std::string bytes(most, '\0');
        const ssize_t got = ::recv(data_, bytes.data(), most, 0);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }
    /// Whether the other side closed the connection within `patience`; what it sends meanwhile is
    /// dropped.
    bool closedWithin(std::chrono::milliseconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        char bytes[4096];
        while (std::chrono::steady_clock::now() < until) {
            pollfd ready{data_, POLLIN, 0};
            if (::poll(&ready, 1, 1000) == 1 && ::recv(data_, bytes, sizeof bytes, 0) <= 0) {
                return true;
            }
        }
        return false;
    }
    /// The last of the 4-byte big-endian acknowledgements that arrived until `until` was reached.
    std::uint32_t acknowledgedUpTo(std::uint32_t until) {
        std::string pending;
        std::uint32_t last = 0;
        while (last < until) {
            const std::string more = receive(64);
            if (more.empty()) {
                break;
            }
            pending += more;
            while (pending.size() >= 4) {
                const auto* b = reinterpret_cast<const unsigned char*>(pending.data());
                last = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                       (std::uint32_t{b[2]} << 8) | b[3];
                pending.erase(0, 4);
            }
        }
        return last;
    }

private:
    static constexpr int kWaitMs = 60000;
    static sockaddr_in loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }
    int listener_ = -1;
    int data_ = -1;
};

}  // namespace e2e
