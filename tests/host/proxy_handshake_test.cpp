// The proxy handshakes against scripted proxies: what is sent, what a reply must hold, and that a
// reply is read only to its own end, leaving the tunnelled server's first bytes unread.

#include "host/proxy/proxy_handshake.h"
#include "tests/host/scripted_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace host::proxy;

// Turns readable text into the bytes that the scripted peer sends and the tests compare.
Bytes text(std::string_view value) {
    return Bytes(value.begin(), value.end());
}

// Puts a reply and the server's first bytes into one chunk, so a reader that takes too much would
// swallow the greeting.
Bytes joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Destination kServer{0x7f000001, 6667};
const Bytes kServerGreeting = text(":irc.test NOTICE * :hello\r\n");

TEST(Socks4, SendsTheRequestAndAcceptsOnlyAGrant) {
    // The SOCKS4 reply is eight bytes long and its second byte is the verdict: 90 grants, 91 below
    // refuses.
    ScriptedPeer peer({joined({0, 90, 0x1a, 0x0b, 127, 0, 0, 1}, kServerGreeting)});
    const auto reply = exchange(peer, socks4Request(kServer, "ada"), Reply::socks4);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(socks4Granted(*reply));
    EXPECT_EQ(peer.sent, (Bytes{4, 1, 0x1a, 0x0b, 127, 0, 0, 1, 'a', 'd', 'a', 0}));
    EXPECT_EQ(peer.unread(), kServerGreeting);
    EXPECT_FALSE(socks4Granted(Bytes{0, 91, 0, 0, 0, 0, 0, 0}));
}

TEST(Socks5, NegotiatesAPasswordThenConnects) {
    // One chunk for each step: password method chosen, password accepted, connection made.
    ScriptedPeer peer({{5, 2}, {1, 0}, joined({5, 0, 0, 1, 10, 0, 0, 1, 0x1a, 0x0b}, kServerGreeting)});
    const auto method = exchange(peer, socks5Greeting(true), Reply::socks5Method);
    ASSERT_TRUE(method);
    EXPECT_EQ(socks5MethodChosen(*method), Socks5Method::password);
    const auto accepted = exchange(peer, socks5PasswordRequest({"ada", "secret"}), Reply::socks5Password);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(socks5PasswordAccepted(*accepted));
    const auto connected = exchange(peer, socks5ConnectRequest(kServer), Reply::socks5Connect);
    ASSERT_TRUE(connected);
    EXPECT_TRUE(socks5Connected(*connected));
    // The peer gathers what it is sent, so this is the three requests in a row: 4 bytes of
    // greeting, 12 of user and password, 10 of connect.
    EXPECT_EQ(peer.sent, (Bytes{5,   2,   0,   2, 1, 3, 'a', 'd', 'a', 6, 's', 'e',  'c',
                                'r', 'e', 't', 5, 1, 0, 1,   127, 0,   0, 1,   0x1a, 0x0b}));
    EXPECT_EQ(peer.unread(), kServerGreeting);
}

TEST(Socks5, ReadsABoundAddressOfEachTypeToItsEnd) {
    // The length follows from the address type in the fourth byte: 4 + 4 + 2 = 10 bytes for IPv4,
    // 4 + 1 + 4 + 2 = 11 for the name host, 4 + 16 + 2 = 22 for IPv6.
    const std::vector<Bytes> replies = {
        {5, 0, 0, 1, 1, 2, 3, 4, 0, 80},
        {5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0, 80},
        joined({5, 0, 0, 4}, Bytes(18, 0)),
    };
    for (const Bytes& reply : replies) {
        ScriptedPeer peer({joined(reply, kServerGreeting)});
        const auto read = exchange(peer, socks5ConnectRequest(kServer), Reply::socks5Connect);
        ASSERT_TRUE(read);
        EXPECT_TRUE(socks5Connected(*read));
        EXPECT_EQ(peer.unread(), kServerGreeting);
    }
}

TEST(Socks5, RefusalsFail) {
    // 0xff means that no offered method suits the proxy; the next reply fails on its version byte.
    EXPECT_EQ(socks5MethodChosen(Bytes{5, 0xff}), Socks5Method::refused);
    EXPECT_EQ(socks5MethodChosen(Bytes{4, 0}), Socks5Method::refused);
    EXPECT_EQ(socks5MethodChosen(Bytes{5, 0}), Socks5Method::none);
    EXPECT_FALSE(socks5PasswordAccepted(Bytes{1, 1}));
    EXPECT_FALSE(socks5Connected(Bytes{5, 5, 0, 1, 0, 0, 0, 0, 0, 0}));
    // The length of the user name is sent in one byte, so 255 is the longest; 256 gives an empty
    // request.
    EXPECT_TRUE(socks5PasswordRequest({std::string(256, 'u'), "p"}).empty());
}

TEST(Socks5, AReplyInPiecesIsIncompleteUntilItsLastByte) {
    // Ten bytes in pieces of 3, 4 and 3. The reader has to keep what it has between calls, as the
    // address itself is split.
    ScriptedPeer peer({{5, 0, 0}, {1, 1, 2, 3}, {4, 0, 80}});
    peer.pauseBetweenChunks = true;
    ReplyReader reader(Reply::socks5Connect);
    EXPECT_EQ(reader.readFrom(peer), ReplyReader::Progress::incomplete);
    EXPECT_EQ(reader.readFrom(peer), ReplyReader::Progress::incomplete);
    EXPECT_EQ(reader.readFrom(peer), ReplyReader::Progress::complete);
    EXPECT_TRUE(socks5Connected(reader.bytes()));
}

TEST(HttpConnect, SendsCredentialsAndStopsAtTheBlankLine) {
    ScriptedPeer peer(
        {joined(text("HTTP/1.0 200 Connection established\r\nProxy-agent: x\r\n\r\n"), kServerGreeting)});
    const Credentials credentials{"ada", "secret"};
    const auto reply = exchange(peer, httpConnectRequest(kServer, &credentials), Reply::httpConnect);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(httpConnected(*reply));
    // The credentials are the Base64 form of ada:secret.
    EXPECT_EQ(std::string(peer.sent.begin(), peer.sent.end()),
              "CONNECT 127.0.0.1:6667 HTTP/1.1\r\nHost: 127.0.0.1:6667\r\n"
              "Proxy-Authorization: Basic YWRhOnNlY3JldA==\r\n\r\n");
    EXPECT_EQ(peer.unread(), kServerGreeting);
}

TEST(HttpConnect, RefusedOrClosedFails) {
    EXPECT_FALSE(httpConnected(text("HTTP/1.1 403 Forbidden\r\n\r\n")));
    EXPECT_FALSE(httpConnected(text("SSH-2.0-x\r\n\r\n")));
    // The peer's script ends before the blank line, so exchange has no whole reply to return even
    // though the status is 200.
    ScriptedPeer closed({text("HTTP/1.1 200 OK\r\n")});
    EXPECT_FALSE(exchange(closed, httpConnectRequest(kServer, nullptr), Reply::httpConnect));
}

}  // namespace
