// The identd server and the finger client over real loopback sockets.

#include "irc/engine/net/win32_finger.h"
#include "irc/engine/net/win32_identd.h"

#include "support/scripted_server.h"
#include "support/wait_for.h"
#include "win32/socket.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace irc::testing {
namespace {

using namespace std::chrono_literals;

class Sockets : public ::testing::Test {
protected:
    win32::WinsockSession winsock;
};

/// A port that nothing listens on at the moment.
std::uint16_t freeLoopbackPort() {
    win32::Socket probe(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

/// Sends the request to the loopback port and reads until the peer closes; none when it cannot
/// connect.
std::optional<std::string> ask(std::uint16_t port, const std::string& request) {
    win32::Socket client(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::nullopt;
    }
    ::send(client.get(), request.data(), static_cast<int>(request.size()), 0);
    std::string answer;
    char block[256];
    int got = 0;
    while ((got = ::recv(client.get(), block, sizeof block, 0)) > 0) {
        answer.append(block, static_cast<std::size_t>(got));
    }
    return answer;
}

TEST_F(Sockets, TheIdentdServerAnswersOneRequestPerConnectionAndServesAgainAfterAStop) {
    std::vector<std::string> reports;
    Win32IdentServer server([&](std::string text) { reports.push_back(std::move(text)); });
    const std::uint16_t port = freeLoopbackPort();
    const IdentStart start{.port = port, .identity = {.system = "UNIX", .userId = "ann"}};
    server.start(start);
    server.start(start);  // one runs already: nothing more
    ASSERT_TRUE(support::waitFor([&] { return server.listening(); }));
    EXPECT_EQ(ask(port, "6193, 23\r\n"), "6193, 23 : USERID : UNIX : ann\r\n");
    EXPECT_EQ(ask(port, "6194, 23\n"), "6194, 23 : USERID : UNIX : ann\r\n");

    server.stop();
    ASSERT_TRUE(support::waitFor([&] { return !server.running(); }));
    server.start(start);
    ASSERT_TRUE(support::waitFor([&] { return server.listening(); }));
    EXPECT_EQ(ask(port, "6193, 23\r\n"), "6193, 23 : USERID : UNIX : ann\r\n");

    // A start at once after a stop, as a changed port in the Server Manager gives, serves again.
    server.stop();
    const std::uint16_t next = freeLoopbackPort();
    server.start(IdentStart{.port = next, .identity = start.identity});
    ASSERT_TRUE(support::waitFor([&] { return server.listening(); }));
    EXPECT_EQ(ask(next, "6195, 23\r\n"), "6195, 23 : USERID : UNIX : ann\r\n");
    EXPECT_TRUE(server.shutDown());
    EXPECT_TRUE(reports.empty());
}

TEST_F(Sockets, SilentClientsHoldUpNoQueryOfTheIdentdServer) {
    Win32IdentServer server([](std::string) {});
    const std::uint16_t port = freeLoopbackPort();
    server.start(IdentStart{.port = port, .identity = {.system = "UNIX", .userId = "ann"}});
    ASSERT_TRUE(support::waitFor([&] { return server.listening(); }));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // More silent clients than the server serves at once, each holding its connection open.
    std::vector<win32::Socket> silent;
    for (std::size_t i = 0; i < 3 * kMaxIdentClients; ++i) {
        win32::Socket client(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        ASSERT_EQ(::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (i == 0) {
            ::send(client.get(), "61", 2, 0);  // and one that stops in the middle of its line
        }
        silent.push_back(std::move(client));
    }
    EXPECT_EQ(ask(port, "6193, 23\r\n"), "6193, 23 : USERID : UNIX : ann\r\n");
    EXPECT_EQ(ask(port, "6194, 23\r\n"), "6194, 23 : USERID : UNIX : ann\r\n");
    EXPECT_TRUE(server.shutDown());
}

TEST_F(Sockets, TheIdentdServerReportsAPortInUse) {
    std::vector<std::string> reports;
    Win32IdentServer first([](std::string) {});
    Win32IdentServer second([&](std::string text) { reports.push_back(std::move(text)); });
    const IdentStart start{.port = freeLoopbackPort()};
    first.start(start);
    ASSERT_TRUE(support::waitFor([&] { return first.listening(); }));
    second.start(start);
    ASSERT_TRUE(support::waitFor([&] { return !second.running(); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("failed to bind"), std::string::npos);
}

/// The Finger dialog as a record of what was shown.
class RecordingView final : public FingerView {
public:
    bool open() override { return true; }
    bool aborted() override { return false; }
    void clearAbort() override {}
    void showOutput(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        output_ = text;
    }
    void appendOutput(std::string_view text) override {
        const std::lock_guard lock(mutex_);
        output_ += text;
    }
    void showStatus(std::string_view text) override {
        const std::lock_guard lock(mutex_);
        status_ = text;
    }
    std::string output() {
        const std::lock_guard lock(mutex_);
        return output_;
    }
    std::string status() {
        const std::lock_guard lock(mutex_);
        return status_;
    }

private:
    std::mutex mutex_;
    std::string output_;
    std::string status_;
};

TEST_F(Sockets, TheFingerClientShowsTheAnswerOfAFingerServer) {
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    auto view = std::make_shared<RecordingView>();
    const auto finger = FingerThread::start("ann@127.0.0.1", view, server.port());
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(server.expect("ann"));
    server.send("Login: ann");
    server.sendRaw("Plan: none\r\n");
    server.disconnect();
    ASSERT_TRUE(finger->wait(20000));
    EXPECT_EQ(view->output(), "Login: ann\r\nPlan: none\r\n");
    EXPECT_EQ(view->status(), kFingerStatusIdle);
}

TEST_F(Sockets, AFingerThatIsAskedToEndShowsNothingMore) {
    support::ScriptedServer server;
    auto view = std::make_shared<RecordingView>();
    const auto finger = FingerThread::start("@127.0.0.1", view, server.port());
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(server.expect(""));
    finger->stop();
    ASSERT_TRUE(finger->wait(20000));
    server.send("too late");
    EXPECT_EQ(view->output(), "");
    EXPECT_EQ(view->status(), "");
}

}  // namespace
}  // namespace irc::testing
