// The proxy table's slots over real loopback sockets, against a proxy scripted in a thread: what
// the engine sends and reads, a SOCKS5 connect reply that arrives in two parts, and the tunnelled
// server's first bytes left unread for the engine.

#include "host/proxy/proxy_component.h"

#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using host::proxy::ProxyComponent;
using host::proxy::ProxyConfig;
using host::proxy::ProxyKind;

// Declare this before any socket owner in a test. Locals are destroyed in reverse order, so the
// sockets are then closed before WSACleanup runs.
struct Winsock {
    Winsock() { ::WSAStartup(MAKEWORD(2, 2), &data); }
    ~Winsock() { ::WSACleanup(); }
    WSADATA data{};
};

/// A listening loopback socket and, once accepted, the proxy's side of one connection.
class ScriptedProxy {
public:
    // The port is left zero, so the system picks a free one and getsockname reads it back.
    // Listening starts here, which lets a client connect before the worker has reached accept.
    ScriptedProxy() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        int size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    // The worker uses both sockets, so it is joined before they are closed. Destroying a thread
    // that is still joinable would also end the program.
    ~ScriptedProxy() {
        if (worker_.joinable()) {
            worker_.join();
        }
        ::closesocket(peer_);
        ::closesocket(listener_);
    }
    /// Runs the script: for each step, read exactly `expect` bytes, then send each chunk with a pause.
    struct Step {
        std::size_t expect;
        std::vector<std::string> chunks;
    };
    // The worker owns its copy of the steps, so the caller's list may go away. It begins by
    // waiting in accept, so a client has to connect before wait() or the destructor can finish.
    void run(std::vector<Step> steps) {
        worker_ = std::thread([this, steps = std::move(steps)] {
            peer_ = ::accept(listener_, nullptr, nullptr);
            for (const Step& step : steps) {
                std::string got(step.expect, '\0');
                std::size_t have = 0;
                // TCP may deliver a message in pieces, so the loop asks for the remainder until
                // the step's count is reached. It never asks for more, which leaves later bytes to
                // the next step.
                while (have < step.expect) {
                    const int n = ::recv(peer_, got.data() + have, static_cast<int>(step.expect - have), 0);
                    // A closed connection or an error ends the whole script, and the bytes of the
                    // unfinished step are not added to `received`.
                    if (n <= 0) {
                        return;
                    }
                    have += static_cast<std::size_t>(n);
                }
                received += got;
                for (const std::string& chunk : step.chunks) {
                    ::send(peer_, chunk.data(), static_cast<int>(chunk.size()), 0);
                    // The pause lets the client read one chunk before the next is sent; without it
                    // two chunks could arrive as one.
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        });
    }
    // The caller owns the returned socket and closes it.
    SOCKET connectClient() const {
        SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return client;
    }
    // Call this before reading `received`: the worker writes it without a lock, and the join is
    // what makes its writes visible. A second join is avoided by the joinable test, here and in
    // the destructor.
    void wait() {
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    std::uint16_t port = 0;
    std::string received;

private:
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET peer_ = INVALID_SOCKET;
    std::thread worker_;
};

// Port and address are stored in network byte order, so 6667 lies in memory as 0x1a, 0x0b.
sdk::SocketAddressV4 server() {
    sdk::SocketAddressV4 address{};
    address.family = AF_INET;
    address.port = htons(6667);
    address.address = htonl(INADDR_LOOPBACK);
    return address;
}

// This makes a single recv call, so it returns what has arrived, up to 64 bytes, and an empty
// string on close or error.
std::string unread(SOCKET socket) {
    char buffer[64]{};
    const int n = ::recv(socket, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

TEST(ProxyTable, Socks5WithPasswordReadsAConnectReplyInPartsAndLeavesTheServerBytes) {
    Winsock winsock;
    ScriptedProxy proxy;
    ProxyConfig config{ProxyKind::socks5, "127.0.0.1", proxy.port, true, "ada", "secret"};
    // The component is one shared instance, so each test sets its own configuration, after its
    // proxy has learned its port.
    ProxyComponent::instance().setConfig(config);
    const sdk::ProxyTable& table = *ProxyComponent::instance().table();

    sdk::ProxySettings settings{};
    ASSERT_NE(table.getSettings(0, &settings), 0);
    EXPECT_STREQ(settings.host, "127.0.0.1");
    EXPECT_EQ(settings.type, sdk::ProxyType::socks5);
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.authenticate, 1);

    // The counts are the exact request sizes: 4 for the greeting, 1 + 1 + 3 + 1 + 6 = 12 for the
    // login, and 4 + 4 + 2 = 10 for the connect request. The last reply is cut after 5 of its 10
    // bytes, and its second chunk carries the other 5 and 11 bytes from the server.
    proxy.run(
        {{4, {std::string("\x05\x02", 2)}},
         {12, {std::string("\x01\x00", 2)}},
         {10, {std::string("\x05\x00\x00\x01\x0a", 5), std::string("\x00\x00\x02\x1a\x0b:irc NOTICE", 16)}}});
    const SOCKET client = proxy.connectClient();
    const auto handle = static_cast<sdk::SocketHandle>(client);
    char buffer[sdk::kProxyBufferLength]{};
    ASSERT_NE(table.socks5Greeting("IRC", handle, buffer, sizeof buffer), 0);
    // 2 is the user/password method, which makes the login step below necessary.
    EXPECT_EQ(table.socks5GreetingReply(handle, buffer, sizeof buffer), 2);
    ASSERT_NE(table.socks5AuthRequest("IRC", handle, server(), buffer, sizeof buffer), 0);
    EXPECT_NE(table.socks5AuthReply(handle, buffer, sizeof buffer), 0);
    ASSERT_NE(table.socks5ConnectRequest(handle, 0, server(), buffer, sizeof buffer), 0);
    // The engine calls again whenever the socket is readable, until the reply is complete.
    sdk::Socks5ConnectResult result = sdk::Socks5ConnectResult::incomplete;
    int calls = 0;
    // The limit of 100 calls keeps a step that stays incomplete from looping forever.
    while (result == sdk::Socks5ConnectResult::incomplete && calls < 100) {
        // select overwrites the set with the sockets that are ready, so it is rebuilt on each
        // pass.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(client, &readable);
        ::select(0, &readable, nullptr, nullptr, nullptr);
        result = table.socks5ConnectReply(handle, buffer, sizeof buffer);
        ++calls;
    }
    EXPECT_EQ(result, sdk::Socks5ConnectResult::connected);
    // The first call can see just 5 bytes, so at least one incomplete answer must come before the
    // connected one.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(unread(client), ":irc NOTICE");
    proxy.wait();
    EXPECT_EQ(proxy.received.substr(0, 4), std::string("\x05\x02\x00\x02", 4));
    // The literal is broken after \x03 because 'a' and 'd' are hex digits and would be read as
    // part of the escape. The explicit lengths in these checks keep embedded zero bytes from
    // cutting a string short.
    EXPECT_EQ(proxy.received.substr(4, 12), std::string("\x01\x03"
                                                        "ada\x06"
                                                        "secret",
                                                        12));
    ::closesocket(client);
}

TEST(ProxyTable, Socks4AndHttpConnectThroughScriptedProxies) {
    Winsock winsock;
    {
        ScriptedProxy proxy;
        ProxyComponent::instance().setConfig({ProxyKind::socks4, "127.0.0.1", proxy.port, false, "", ""});
        // The request is 9 bytes: eight fixed ones and the zero that ends an empty user id. The
        // answer is the 8-byte reply, with 0x5a for granted, and 3 bytes from the server.
        proxy.run({{9, {std::string("\x00\x5a\x00\x00\x00\x00\x00\x00:hi", 11)}}});
        const SOCKET client = proxy.connectClient();
        const auto handle = static_cast<sdk::SocketHandle>(client);
        char buffer[sdk::kProxyBufferLength]{};
        const sdk::ProxyTable& table = *ProxyComponent::instance().table();
        ASSERT_NE(table.socks4Request(handle, server(), buffer, sizeof buffer), 0);
        EXPECT_NE(table.socks4Reply(handle, buffer, sizeof buffer), 0);
        EXPECT_EQ(unread(client), ":hi");
        proxy.wait();
        EXPECT_EQ(proxy.received, std::string("\x04\x01\x1a\x0b\x7f\x00\x00\x01\x00", 9));
        ::closesocket(client);
    }
    {
        ScriptedProxy proxy;
        ProxyComponent::instance().setConfig({ProxyKind::http, "127.0.0.1", proxy.port, false, "", ""});
        // The text serves twice: its size tells the proxy how much to read before it answers, and
        // its content is compared at the end.
        const std::string request = "CONNECT 127.0.0.1:6667 HTTP/1.1\r\nHost: 127.0.0.1:6667\r\n\r\n";
        // The blank line ends the proxy's reply. Headers and server bytes come in one chunk, so a
        // step that reads past the blank line would swallow part of ":hello".
        proxy.run({{request.size(), {"HTTP/1.1 200 Connection established\r\n\r\n:hello"}}});
        const SOCKET client = proxy.connectClient();
        const auto handle = static_cast<sdk::SocketHandle>(client);
        char buffer[sdk::kProxyBufferLength]{};
        const sdk::ProxyTable& table = *ProxyComponent::instance().table();
        ASSERT_NE(table.httpConnectRequest("IRC", handle, 0, server(), buffer, sizeof buffer), 0);
        EXPECT_NE(table.httpConnectReply(handle, buffer, sizeof buffer), 0);
        EXPECT_EQ(unread(client), ":hello");
        proxy.wait();
        EXPECT_EQ(proxy.received, request);
        ::closesocket(client);
    }
}

TEST(ProxyTable, AReplyThatStopsHalfWayFailsTheStep) {
    Winsock winsock;
    ScriptedProxy proxy;
    ProxyComponent::instance().setConfig({ProxyKind::http, "127.0.0.1", proxy.port, false, "", ""});
    const std::string request = "CONNECT 127.0.0.1:6667 HTTP/1.1\r\nHost: 127.0.0.1:6667\r\n\r\n";
    // The status line, and then nothing while the connection stays open.
    proxy.run({{request.size(), {"HTTP/1.1 200 Connection established\r\n"}}});
    const SOCKET client = proxy.connectClient();
    const auto handle = static_cast<sdk::SocketHandle>(client);
    char buffer[sdk::kProxyBufferLength]{};
    const sdk::ProxyTable& table = *ProxyComponent::instance().table();
    ASSERT_NE(table.httpConnectRequest("IRC", handle, 0, server(), buffer, sizeof buffer), 0);
    // The blank line never comes, and the proxy's socket stays open until its destructor runs. The
    // step therefore has to give up by itself, as no close will end its read.
    EXPECT_EQ(table.httpConnectReply(handle, buffer, sizeof buffer), 0);
    proxy.wait();
    ::closesocket(client);
}

}  // namespace
