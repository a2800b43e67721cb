// The proxy table's steps as the engine calls them: the settings they take the credentials from,
// the SOCKS5 greeting answers, and a connect reply that arrives in parts on two sockets at once.

#include "host/proxy/proxy_steps.h"
#include "tests/host/scripted_peer.h"

#include <gtest/gtest.h>

namespace {

using namespace host::proxy;

constexpr Destination kServer{0x7f000001, 6667};

// ProxySteps takes this function itself, not its result, and gets its settings by calling it. The
// port keeps its default, because a scripted peer needs none.
ProxyConfig withPassword() {
    ProxyConfig config;
    config.kind = ProxyKind::socks5;
    config.host = "127.0.0.1";
    config.authenticate = true;
    config.user = "ada";
    config.password = "secret";
    return config;
}

TEST(ProxySteps, AnswersTheGreetingWithTheMethodTheProxyChose) {
    ProxySteps steps(withPassword);
    struct Case {
        Bytes reply;
        GreetingAnswer answer;
    };
    // The failing replies are 0xff, by which a SOCKS5 proxy accepts no offered method, a wrong
    // version byte, and a lone 5, after which the peer reports closed before the method arrives.
    for (const Case& c : {Case{{5, 0}, GreetingAnswer::noAuthentication},
                          Case{{5, 2}, GreetingAnswer::password}, Case{{5, 0xff}, GreetingAnswer::failed},
                          Case{{4, 0}, GreetingAnswer::failed}, Case{{5}, GreetingAnswer::failed}}) {
        // Each case needs its own peer, since `sent` accumulates and is compared whole.
        ScriptedPeer peer({c.reply});
        ASSERT_TRUE(steps.socks5Greeting(peer));
        EXPECT_EQ(peer.sent, (Bytes{5, 2, 0, 2}));  // offers none and user/password
        EXPECT_EQ(steps.socks5GreetingReply(peer), c.answer);
    }
    ScriptedPeer auth({{1, 0}});
    ASSERT_TRUE(steps.socks5AuthRequest(auth));
    // Each field follows its length: version 1, then 3 and "ada", then 6 and "secret".
    EXPECT_EQ(auth.sent, (Bytes{1, 3, 'a', 'd', 'a', 6, 's', 'e', 'c', 'r', 'e', 't'}));
    EXPECT_TRUE(steps.socks5AuthReply(auth));

    // Without authentication the greeting offers none, and a user alone goes to SOCKS4.
    ProxySteps plain([] { return ProxyConfig{ProxyKind::socks4, "proxy", 1080, false, "ada", ""}; });
    // With no chunks a read would report closed, so this peer only serves a step that sends.
    ScriptedPeer greeting({});
    ASSERT_TRUE(plain.socks5Greeting(greeting));
    EXPECT_EQ(greeting.sent, (Bytes{5, 1, 0}));
    // The SOCKS4 reply is eight bytes long and 90 in its second byte means granted. The ninth byte
    // already belongs to the tunnelled server.
    ScriptedPeer socks4({{0, 90, 0, 0, 0, 0, 0, 0, ':'}});
    ASSERT_TRUE(plain.socks4Request(socks4, kServer));
    // With authentication off the user id field is empty: just its terminating zero follows the
    // address, although the settings name a user.
    EXPECT_EQ(socks4.sent, (Bytes{4, 1, 0x1a, 0x0b, 127, 0, 0, 1, 0}));
    EXPECT_TRUE(plain.socks4Reply(socks4));
    EXPECT_EQ(socks4.unread(), (Bytes{':'}));
}

TEST(ProxySteps, KeepsAPartialConnectReplyPerSocketUntilItEnds) {
    ProxySteps steps(withPassword);
    // Both replies are ten bytes long, cut here as 3 + 3 + 4 and below as 8 + 2. The ':' after the
    // first one is server data.
    ScriptedPeer first({{5, 0, 0}, {1, 10, 0}, {0, 1, 0x1a, 0x0b, ':'}});
    ScriptedPeer second({{5, 0, 0, 1, 10, 0, 0, 2}, {0x1a, 0x0b}});
    // With the pause on, the peer reports wouldBlock once at each chunk boundary, so a step sees a
    // reply that has not all arrived instead of a closed connection.
    first.pauseBetweenChunks = second.pauseBetweenChunks = true;
    ASSERT_TRUE(steps.socks5ConnectRequest(1, first, kServer));
    ASSERT_TRUE(steps.socks5ConnectRequest(2, second, kServer));
    EXPECT_EQ(first.sent, (Bytes{5, 1, 0, 1, 127, 0, 0, 1, 0x1a, 0x0b}));

    EXPECT_EQ(steps.socks5ConnectReply(1, first), ConnectProgress::incomplete);
    EXPECT_EQ(steps.socks5ConnectReply(2, second), ConnectProgress::incomplete);
    EXPECT_EQ(steps.socks5ConnectReply(1, first), ConnectProgress::incomplete);
    // The second socket completes while the first still has six of its ten bytes kept. Bytes kept
    // in one shared place would mix the two replies here.
    EXPECT_EQ(steps.socks5ConnectReply(2, second), ConnectProgress::connected);
    EXPECT_EQ(steps.socks5ConnectReply(1, first), ConnectProgress::connected);
    EXPECT_EQ(first.unread(), (Bytes{':'}));

    // A refusal and a closed proxy both fail, and leave nothing kept for the socket.
    ScriptedPeer refused({{5, 5, 0, 1, 0, 0, 0, 0, 0, 0}});
    // The pause is off for this peer, so after two bytes it reports closed, which has to end in
    // failure and not in incomplete.
    ScriptedPeer closed({{5, 0}});
    EXPECT_EQ(steps.socks5ConnectReply(3, refused), ConnectProgress::failed);
    EXPECT_EQ(steps.socks5ConnectReply(4, closed), ConnectProgress::failed);
}

TEST(ProxySettings, KeepsThePasswordOnlySealedAndReadsBadValuesAsNoProxy) {
    const PasswordSeal seal{[](const std::string& clear) { return "sealed:" + clear; },
                            [](const std::string& sealed) -> std::optional<std::string> {
                                // Text without the prefix does not open, which stands for a
                                // password sealed elsewhere or damaged.
                                if (sealed.rfind("sealed:", 0) != 0) {
                                    return std::nullopt;
                                }
                                return sealed.substr(7);
                            }};
    ProxyConfig config = withPassword();
    config.port = 1081;
    const auto keys = proxyKeys(config, seal);
    EXPECT_EQ(keys.at("Password"), toHex("sealed:secret"));
    // Hex matters here as well as the seal: the sealed text still contains "secret", and only its
    // hex form does not.
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(value.find("secret"), std::string::npos) << key;
    }
    const auto lookup = [&](const std::string& key) {
        const auto found = keys.find(key);
        return found != keys.end() ? found->second : std::string();
    };
    const ProxyConfig back = proxyFromKeys(lookup, seal);
    EXPECT_EQ(back.kind, ProxyKind::socks5);
    EXPECT_EQ(back.host, "127.0.0.1");
    EXPECT_EQ(back.port, 1081);
    EXPECT_TRUE(back.authenticate);
    EXPECT_EQ(back.user, "ada");
    EXPECT_EQ(back.password, "secret");

    // A port out of range, a kind unknown, or a seal that does not open.
    const std::map<std::string, std::string> bad{
        {"Type", "9"}, {"Host", "p"}, {"Port", "70000"}, {"Password", "zz"}};
    // Type 9 is no kind, 70000 is above the largest port, 65535, and "zz" is not hex. The reader
    // must give a usable "no proxy" result without throwing.
    const ProxyConfig none = proxyFromKeys(
        [&](const std::string& key) { return bad.contains(key) ? bad.at(key) : std::string(); }, seal);
    EXPECT_EQ(none.kind, ProxyKind::none);
    EXPECT_FALSE(none.inUse());
    EXPECT_TRUE(none.password.empty());
    EXPECT_EQ(fromHex("0g"), std::nullopt);
}

}  // namespace
