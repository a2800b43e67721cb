/*
 * Runs the Winsock side of DCC over real loopback sockets: listening on a port range, accepting,
 * connecting, reading and writing. The fixture starts Winsock for each test and holds two stop
 * signals, one per end, each made of a close flag and a wake-up. Most tests take a connected pair,
 * wrap one or both ends in streams and run a blocking call on a second thread. The ports are real,
 * so a test searches a range instead of relying on one number.
 */
#include "irc/engine/net/win32_dcc_socket.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace irc::win32dcc;

// In host byte order: listenOnRange is given it through htonl, connectPeer as it stands.
constexpr std::uint32_t kLoopback = 0x7F000001;

class WinsockDcc : public ::testing::Test {
protected:
    WinsockDcc() {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockDcc() override { WSACleanup(); }

    /// A connected pair: [accepted, connected].
    std::pair<OwnedSocket, OwnedSocket> connectedPair() {
        ListenResult listened = listenOnRange(40000, 40100, htonl(kLoopback));
        EXPECT_TRUE(listened.listening) << listened.failureLine;
        const std::uint16_t port = listened.listening->port;
        // The connecting end runs on its own thread because acceptPeer waits on this one.
        // Listening has already begun, so the port is known and the connection can't come too
        // early.
        auto connecting = std::async(std::launch::async, [&] {
            int error = 0;
            return connectPeer(kLoopback, port, peerStop, error);
        });
        int error = 0;
        auto accepted = acceptPeer(listened.listening->socket, ownStop, error);
        auto connected = connecting.get();
        EXPECT_TRUE(accepted && connected) << error;
        return {std::move(*accepted), std::move(*connected)};
    }

    // Flags and wake-ups must stay declared before the signals, which are built from them in
    // declaration order.
    std::atomic<bool> ownClose{false};
    std::atomic<bool> peerClose{false};
    WakeUp ownWake;
    WakeUp peerWake;
    StopSignal ownStop{ownClose, ownWake};
    StopSignal peerStop{peerClose, peerWake};
};

TEST_F(WinsockDcc, BytesCrossALoopbackPairAndTheCloseIsSeen) {
    auto [accepted, connected] = connectedPair();
    WinsockStream own(std::move(accepted), ownStop);
    {
        // The inner block destroys this stream before the last read, and that is what makes the
        // read report closed.
        WinsockStream peer(std::move(connected), peerStop);
        const std::string big(200000, 'x');
        // 200000 bytes may not fit in the socket buffers, so the write may wait until this thread
        // reads.
        auto writing = std::async(std::launch::async, [&] { return peer.write(big + "end"); });
        std::string got(big.size() + 3, '\0');
        const auto read = irc::dcc::readExactly(own, got, std::nullopt);
        EXPECT_EQ(read.status, irc::dcc::ReadStatus::data);
        EXPECT_TRUE(writing.get());
        EXPECT_EQ(got, big + "end");
    }
    char byte = 0;
    EXPECT_EQ(own.read({&byte, 1}, std::nullopt).status, irc::dcc::ReadStatus::closed);
}

TEST_F(WinsockDcc, TheWakeUpEndsAWaitingReadAndAnAccept) {
    auto [accepted, connected] = connectedPair();
    WinsockStream own(std::move(accepted), ownStop);
    auto reading = std::async(std::launch::async, [&] {
        char byte = 0;
        return own.read({&byte, 1}, std::nullopt).status;
    });
    // The flag goes up before the wake-up, so a reader that wakes finds it set. It stays set and
    // also ends the accept below.
    ownClose = true;
    ownWake.set();
    EXPECT_EQ(reading.get(), irc::dcc::ReadStatus::stopped);

    ListenResult listened = listenOnRange(40000, 40100, htonl(kLoopback));
    ASSERT_TRUE(listened.listening);
    // Starts at -1 so that the 0 expected below shows acceptPeer wrote it.
    int error = -1;
    EXPECT_FALSE(acceptPeer(listened.listening->socket, ownStop, error));
    EXPECT_EQ(error, 0) << "stopped, not failed";
}

TEST_F(WinsockDcc, ATimeLimitEndsAQuietRead) {
    auto [accepted, connected] = connectedPair();
    WinsockStream own(std::move(accepted), ownStop);
    char byte = 0;
    EXPECT_EQ(own.read({&byte, 1}, std::chrono::milliseconds(50)).status, irc::dcc::ReadStatus::timedOut);
}

TEST_F(WinsockDcc, PortsInUseAreSkippedAndAnEmptyRangeBindsNothing) {
    ListenResult first = listenOnRange(40200, 40210, htonl(kLoopback));
    ASSERT_TRUE(first.listening);
    // This search begins on the very port the first listener holds, so it has to move on.
    ListenResult second = listenOnRange(first.listening->port, 40210, htonl(kLoopback));
    ASSERT_TRUE(second.listening);
    EXPECT_GT(second.listening->port, first.listening->port);

    const ListenResult none = listenOnRange(5000, 4999, htonl(INADDR_ANY));
    EXPECT_FALSE(none.listening);
    EXPECT_EQ(
        none.failureLine,
        "*** DCC Error: No available ports.  Please wait for existing transfers to finish and try again.");
}

}  // namespace
