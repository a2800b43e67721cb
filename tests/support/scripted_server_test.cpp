/*
 * Drives the scripted server with raw sockets, so that line splitting, expectations, failure
 * reports and connection handling are checked without a client's own logic in between. The fixture
 * gives each test its own listening server. Tests write bytes, let the server wait for lines, and
 * read its answers back by exact byte count. Where a wait is meant to fail, failuresOf collects
 * the report, so that its text and place can be checked.
 */
#include "support/scripted_server.h"

#include "loopback_socket.h"

#include "caught_failures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using support::failuresOf;
using support::net::Socket;

/// A client of raw bytes, so that the server sees exactly what a test writes.
Socket connectTo(const support::ScriptedServer& server) {
    std::string error;
    Socket socket = Socket::connectTo(server.host(), server.port(), error);
    // Not fatal, since GoogleTest's ASSERT macros can only be used in functions that return void.
    EXPECT_TRUE(socket.valid()) << error;
    return socket;
}

/// Reads until `count` bytes have come or the connection ends.
std::string receiveBytes(const Socket& socket, std::size_t count) {
    std::string bytes;
    char buffer[256];
    while (bytes.size() < count) {
        // Never asks for more than is still missing, so bytes beyond `count` stay in the socket
        // for the next call. A count of 300 takes at most 256 first and then the rest.
        const auto got = socket.receive(buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

class ScriptedServerTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(server.listening()); }

    support::ScriptedServer server;
};

TEST_F(ScriptedServerTest, ExpectationsMoveForwardThroughTheClientsLines) {
    const Socket client = connectTo(server);
    // Lines end in LF alone or CR LF, and may arrive split anywhere.
    ASSERT_TRUE(client.sendAll("NICK vellouser\nUSER vello 0 * :Vel"));
    ASSERT_TRUE(client.sendAll("loran\r\nPING :x\n"));

    EXPECT_TRUE(server.expect("NICK vellouser"));
    const auto user = server.expectMatch(R"(USER (\S+) 0 \* :(.*))");
    ASSERT_TRUE(user);
    // Group 0 is the whole line; the captures follow from 1.
    EXPECT_EQ(user->groups, (std::vector<std::string>{"USER vello 0 * :Velloran", "vello", "Velloran"}));
    EXPECT_EQ(server.expectPrefix("PING")->line, "PING :x");
    EXPECT_EQ(server.received(),
              (std::vector<std::string>{"NICK vellouser", "USER vello 0 * :Velloran", "PING :x"}));

    // A line already passed does not meet a later expectation.
    const auto failures = failuresOf([&] { server.expect("NICK vellouser", 100ms); });
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(ScriptedServerTest, SendsLinesWithCrLfAndRawBytesAsGiven) {
    const Socket client = connectTo(server);
    server.send(":hub 001 vellouser :Welcome");
    server.stallMidLine(":hub PRIVMSG vellouser :hal");
    // 29 bytes for the first line with its CR LF, and 27 for the stalled one, which has no line
    // end.
    EXPECT_EQ(receiveBytes(client, 56), ":hub 001 vellouser :Welcome\r\n:hub PRIVMSG vellouser :hal");
    server.sendRaw("f\n");
    EXPECT_EQ(receiveBytes(client, 2), "f\n");
}

TEST_F(ScriptedServerTest, ATimeoutReportsEverythingReceivedAtTheTestsLine) {
    const Socket client = connectTo(server);
    ASSERT_TRUE(client.sendAll("NICK vellouser\nPRIVMSG #velloran :half a li"));
    ASSERT_TRUE(server.expect("NICK vellouser"));
    // The unfinished text may arrive after the NICK line has been matched; without this wait the
    // report could miss it.
    ASSERT_TRUE(support::waitFor([&] { return !server.connection(0)->unfinishedLine().empty(); }));

    // The call must stay on the very next line, or the number compared below is wrong.
    const int line = __LINE__ + 1;
    const auto failures = failuresOf([&] { server.expect("QUIT", 100ms); });
    ASSERT_EQ(failures.size(), 1u);
    const testing::TestPartResult& failure = failures[0];
    EXPECT_EQ(failure.line_number(), line);
    EXPECT_THAT(failure.file_name(), testing::EndsWith("scripted_server_test.cpp"));
    EXPECT_THAT(failure.message(), testing::HasSubstr("the line \"QUIT\""));
    EXPECT_THAT(failure.message(), testing::HasSubstr("1  NICK vellouser"));
    EXPECT_THAT(failure.message(), testing::HasSubstr("\"PRIVMSG #velloran :half a li\""));
}

TEST_F(ScriptedServerTest, AClosedConnectionEndsAWaitAtOnce) {
    {
        const Socket client = connectTo(server);
        ASSERT_TRUE(client.sendAll("QUIT :bye\n"));
    }
    EXPECT_TRUE(server.expectClosed());
    // The default timeout is long; a closed connection must not be waited out.
    const auto failures = failuresOf([&] { server.expect("NICK vellouser"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0].message(), testing::HasSubstr("closed first"));
    EXPECT_THAT(failures[0].message(), testing::HasSubstr("QUIT :bye"));
}

TEST_F(ScriptedServerTest, KeepsEachConnectionAndDisconnectsOne) {
    const Socket first = connectTo(server);
    ASSERT_TRUE(first.sendAll("NICK one\n"));
    ASSERT_TRUE(server.expect("NICK one"));
    const Socket second = connectTo(server);
    ASSERT_TRUE(second.sendAll("NICK two\n"));
    // The second connection has to be there before the calls that go to the newest one.
    ASSERT_TRUE(server.connection(1));
    EXPECT_EQ(server.connectionCount(), 2);

    // The server's own calls go to the newest connection.
    EXPECT_TRUE(server.expect("NICK two"));
    server.connection(0)->disconnect();
    // Asks for one byte and gets none, which shows that the connection has ended.
    EXPECT_EQ(receiveBytes(first, 1), "");
    server.send("PING :still here");
    EXPECT_EQ(receiveBytes(second, 18), "PING :still here\r\n");
    EXPECT_TRUE(server.connection(0)->closed());
    EXPECT_FALSE(server.connection(1)->closed());
}

}  // namespace
