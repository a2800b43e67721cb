// The engine's network over real loopback sockets: a link that the server resets ends at once,
// whether or not the client is sending anything at the time, and a send that fails ends it too.

#include "irc/engine/net/win32_network.h"

#include "support/wait_for.h"
#include "win32/socket.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace irc::testing {
namespace {

using namespace std::chrono_literals;

/// A server's side of one link, on loopback. Closing it with bytes it has not read makes the
/// system reset the link instead of closing it.
class Peer {
public:
    Peer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            ::listen(listener_.get(), 1) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    std::uint16_t port() const { return port_; }
    bool accept() {
        link_ = win32::Socket(::accept(listener_.get(), nullptr, nullptr));
        return static_cast<bool>(link_);
    }
    void send(const std::string& bytes) {
        ::send(link_.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
    }
    /// Waits until the client's bytes have arrived, unread.
    bool holdsUnread() {
        return support::waitFor([&] {
            char byte = 0;
            return ::recv(link_.get(), &byte, 1, MSG_PEEK) == 1;
        });
    }
    void reset() { link_ = win32::Socket(); }

private:
    win32::Socket listener_{::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
    win32::Socket link_;
    std::uint16_t port_ = 0;
};

class NetworkLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(winsock.ok());
        ASSERT_TRUE(network.open());
        ASSERT_NE(peer.port(), 0);
        socket = network.openTcp();
        ASSERT_NE(socket, kNoSocket);
        ASSERT_EQ(network.connect(socket, Ipv4Address{0x7f000001}, peer.port()).start, ConnectStart::Pending);
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(support::waitFor([&] { return readiness(Interest::Connect) == Readiness::Connected; }));
        // The client's registration, which the server never reads: its close then resets the link.
        ASSERT_EQ(network.send(socket, "NICK vellouser\n"), 15u);
        ASSERT_TRUE(peer.holdsUnread());
        peer.send(":hub 001 vellouser :Welcome\r\n");
        const ReceiveOutcome welcome = readWhenReady();
        ASSERT_EQ(welcome.status, ReceiveStatus::Data);
        ASSERT_EQ(welcome.bytes, ":hub 001 vellouser :Welcome\r\n");
    }

    /// What one pass of the loop sees of the socket.
    std::optional<Readiness> readiness(Interest interest) {
        for (const Ready& ready : network.wait({Watch{socket, interest}}, 250ms)) {
            if (ready.socket == socket) {
                return ready.readiness;
            }
        }
        return std::nullopt;
    }

    /// Passes of the loop until the socket reports readable; then what the read gave.
    ReceiveOutcome readWhenReady() {
        ReceiveOutcome outcome;
        EXPECT_TRUE(support::waitFor([&] {
            if (readiness(Interest::Read) != Readiness::Readable) {
                return false;
            }
            outcome = network.receive(socket);
            return outcome.status != ReceiveStatus::WouldBlock;
        }));
        return outcome;
    }

    win32::WinsockSession winsock;
    Win32Network network;
    Peer peer;
    SocketId socket = kNoSocket;
};

TEST_F(NetworkLinks, AResetEndsALinkOnWhichTheClientSendsNothing) {
    peer.reset();
    const ReceiveOutcome end = readWhenReady();
    EXPECT_TRUE(end.status == ReceiveStatus::Error || end.status == ReceiveStatus::Closed)
        << static_cast<int>(end.status);
}

TEST_F(NetworkLinks, ASendThatFailsEndsTheLinkWithItsError) {
    peer.reset();
    // The first send after a reset may still be taken; a later one fails.
    ASSERT_TRUE(support::waitFor([&] { return network.send(socket, "PING :still there\n") == 0; }));
    EXPECT_EQ(readiness(Interest::Read), Readiness::Readable);
    const ReceiveOutcome end = network.receive(socket);
    EXPECT_EQ(end.status, ReceiveStatus::Error);
    EXPECT_EQ(end.error, WSAECONNRESET);
}

}  // namespace
}  // namespace irc::testing
