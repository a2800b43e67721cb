// Connecting, registering, losing the link and reconnecting, told as conversations.

#include "conversation.h"

#include "irc/engine/net/link.h"

namespace irc::testing {
namespace {

class Registration : public Conversation {};

TEST_F(Registration, SendsUserAndNickAndFallsBackToTheAlternateNick) {
    connect();
    EXPECT_TRUE(host.showedStatus("*** Connecting to port 6667 of server irc.example.net"));
    // Before registration the server addresses the client as *, having no accepted nick for it
    // yet.
    server.send(":hub.example.net 433 * vellouser :Nickname is already in use");
    server.expect("NICK velloback");
    server.send(":hub.example.net 433 * velloback :Nickname is already in use");
    // With both nicks in use the engine asks the user and sends nothing by itself. Registration
    // goes on with the nick typed next.
    server.expectNothing();
    EXPECT_TRUE(host.showedStatus("*** Nickname already in use.  Please choose another (/nick {name})."));
    type("Console", "/nick other");
    server.expect("NICK other");
    registerAs("other");
    // The stored name is the host the user connected to, not hub.example.net, the name the server
    // calls itself.
    EXPECT_EQ(engine.withState([](EngineState& s) { return s.settings.stringOr(Var::LastServer, ""); }),
              "irc.example.net");
}

TEST_F(Registration, GoesOnPastAnAlternateNickTheServerRefuses) {
    engine.withState([](EngineState& state) {
        state.settings.setString(Var::Nickname, "abc");
        state.settings.setString(Var::NicknameAlt, "abcdefghijk");
    });
    connect("irc.example.net", "abc");
    server.send(":hub.example.net 433 * abc :Nickname is already in use");
    server.expect("NICK abcdefghijk");
    // Longer than this server's nicks: refused as erroneous, it is passed over as one in use is.
    server.send(":hub.example.net 432 * abcdefghijk :Erroneous nickname");
    // With the alternate nick refused as well, the engine goes back to the first one and adds an
    // underscore: abc becomes abc_.
    server.expect("NICK abc_");
    registerAs("abc_");
    // Registered, a refused nick is only shown.
    type("Console", "/nick abcdefghijk");
    server.expect("NICK abcdefghijk");
    server.send(":hub.example.net 432 abc_ abcdefghijk :Erroneous nickname");
    server.expectNothing();
}

TEST_F(Registration, ShowsTheRepliesItOnlyPassesOn) {
    connect();
    registerAs("vellouser");
    // The three optionals are compared with the fields of the event as they are: an empty one
    // demands that the field is unset, which differs from an empty string.
    struct Case {
        std::string line;
        int numeric;
        std::optional<std::string> window, text, formatted;
    };
    // The fields do not hold the same thing for each numeric. 265 shows the last parameter and
    // drops the counts before it, 005 joins its parameters with a space after each and so ends in
    // one, and 301 carries the away text in windowKey and the nick in text.
    const Case cases[] = {
        {":hub 265 vellouser 3 10 :Current local users: 3, max: 10",
         265,
         {},
         "Current local users: 3, max: 10",
         {}},
        {":hub 266 vellouser :Current global users: 7", 266, {}, "Current global users: 7", {}},
        {":hub 005 vellouser A=1 B C D E F G H I J :are supported",
         5,
         {},
         "A=1 B C D E F G H I J are supported ",
         {}},
        {":hub 324 vellouser #a +l 10", 324, "#a", "+l 10", {}},
        {":hub 324 vellouser #b +", 324, "#b", "+", {}},
        {":hub 301 vellouser bob :gone fishing", 301, "gone fishing", "bob", {}},
        {":hub 312 vellouser bob hub.example.net :The hub", 312, {}, "hub.example.net", "The hub"},
        {":hub 331 vellouser #a :No topic", 331, "#a", {}, "*** No topic is set."},
        {":hub 451 vellouser :You have not registered", 451, {}, "vellouser", "You have not registered"},
        {":hub 502 vellouser :Cant change mode", 502, {}, {}, "*** Can't change mode for other users!"},
    };
    for (const Case& c : cases) {
        server.send(c.line);
        // Numerics of the same code may have come earlier, so the latest event is the one
        // compared.
        const std::vector<HostEvent> shown = host.withCode(numericEvent(c.numeric));
        ASSERT_FALSE(shown.empty()) << c.line;
        EXPECT_EQ(shown.back().windowKey, c.window) << c.line;
        EXPECT_EQ(shown.back().text, c.text) << c.line;
        EXPECT_EQ(shown.back().formattedText, c.formatted) << c.line;
    }
    // A reply without the parameter it shows gives no event.
    server.send(":hub 250 vellouser");
    EXPECT_TRUE(host.withCode(numericEvent(250)).empty());
}

TEST_F(Registration, RunsThePerformLinesOfTheServer) {
    engine.withState([](EngineState& state) {
        // The entry is found by its host, so it must be in the list before connecting. The
        // semicolon separates two commands, which are sent in their order once the server has
        // accepted the registration.
        state.servers.add(NewServer{.host = "irc.example.net", .perform = "1/join #a; /msg nickserv hi"},
                          nullptr);
    });
    connect();
    registerAs("vellouser");
    server.expect("JOIN #a");
    server.expect("PRIVMSG nickserv :hi");
}

TEST_F(Registration, ReconnectsAfterTheProfilesSecondsAndGivesUp) {
    engine.withState([](EngineState& state) {
        auto profile = state.profiles.findOrAdd("irc.example.net");
        profile->reconnectSeconds = 5;
        profile->reconnectAttempts = 2;
    });
    connect();
    registerAs("vellouser");
    // Set after the first connection is open, so that it stays untouched and just the reconnects
    // are refused.
    network.refusedPorts[6667] = true;
    server.close();
    EXPECT_TRUE(host.showedStatus("*** Disconnected from irc.example.net 0"));
    // Two tries five seconds apart need far fewer than thirty seconds. The rest of the span would
    // reveal a third try.
    for (int second = 0; second < 30; ++second) {
        network.clock += 1;
        settle(2);
    }
    EXPECT_TRUE(host.showedStatus("*** Maximum connection attempts (2) reached; giving up."));
    int tries = 0;
    for (const std::string& line : host.statusLines()) {
        tries += line == "*** Connecting to port 6667 of server irc.example.net";
    }
    EXPECT_EQ(tries, 3);  // the first connect and two refused reconnects
}

TEST_F(Registration, ALostLinkReconnectsWithThePasswordItWasOpenedWith) {
    engine.withState(
        [](EngineState& state) { state.profiles.findOrAdd("irc.example.net")->reconnectSeconds = 5; });
    connect();  // lists the server without a password
    registerAs("vellouser");
    // Opens a second connection to the same host, this time with a password.
    type("Console", "/server irc.example.net 6667 sekrit");
    // Sockets are ordered by id and the newest comes last, so this points the helper at the
    // connection just opened.
    server = Server{this, network.sockets.rbegin()->first};
    // IRC wants PASS before NICK and USER, since a password sent after registration comes too
    // late.
    server.expect("PASS sekrit");
    server.expect("USER velloran \"\" \"irc.example.net\" :Velloran");
    server.expect("NICK vellouser");
    registerAs("vellouser");
    const SocketId lost = server.socket;
    server.close();
    // Ends as soon as a newer socket appears and gives up after ten seconds, twice the profile's
    // wait.
    for (int second = 0; second < 10 && network.sockets.rbegin()->first == lost; ++second) {
        network.clock += 1;
        settle(2);
    }
    // Without this check the helper below could be tied to the lost socket again, and its earlier
    // PASS might be taken for the new one.
    ASSERT_NE(network.sockets.rbegin()->first, lost);
    server = Server{this, network.sockets.rbegin()->first};
    // The listed server has no password, so this one must have been kept with the connection that
    // was lost.
    server.expect("PASS sekrit");
}

TEST_F(Registration, AStalledServerHoldsUpNobody) {
    const SocketId first = connect("irc.example.net");
    // A copy, because the next connect() points `server` at the second connection and the first
    // still has to be closed at the end.
    Server stalled = server;
    registerAs("vellouser");
    connect("two.example.net");
    registerAs("vellouser");
    // Put straight into the inbox without a line end, so the engine is left holding half a line on
    // this connection while it has to serve the other.
    network.sockets[first].inbox += ":bob!b@h PRIVMSG #a :half a li";
    server.send(":hub 001 vellouser :still here");
    server.send("PING :two");
    server.expect("PONG two");
    stalled.close();
    EXPECT_TRUE(host.showedStatus("*** Disconnected from irc.example.net 0"));
}

TEST_F(Registration, ALinkThatAnswersNeitherDataNorPingIsLostAndReconnects) {
    engine.withState(
        [](EngineState& state) { state.profiles.findOrAdd("irc.example.net")->reconnectSeconds = 5; });
    const SocketId answering = connect("two.example.net");
    registerAs("vellouser");
    // Keeps its own place in the sent text through the copied `read`, independent of `server`,
    // which the next connect() replaces.
    Server live = server;
    const SocketId silent = connect("irc.example.net");
    registerAs("vellouser");
    // Two minutes pass; the live server answers each of the engine's PINGs, the other nothing.
    for (int second = 0; second < 120; ++second) {
        network.clock += 1;
        settle(1);
        const std::string& sent = network.sockets[answering].sent;
        // Looks for PINGs not answered so far and moves `read` behind the line end of each.
        for (std::size_t at = sent.find("PING ", live.read); at != std::string::npos;
             at = sent.find("PING ", at + 1)) {
            live.read = sent.find('\n', at) + 1;
            // The token starts after the five characters of "PING ", and the 6 takes off those
            // five and the line end. For "PING abc\n" at position 0, `read` becomes 9 and the
            // length 3, which gives "abc".
            live.send(":two.example.net PONG two.example.net :" + sent.substr(at + 5, live.read - at - 6));
        }
    }
    EXPECT_FALSE(host.showedStatus("*** Disconnected from two.example.net 10060"));
    // After 120 seconds the silent link is still open, and the single second added next is what
    // ends it. The two checks together pin the limit from both sides.
    EXPECT_FALSE(network.sockets[silent].closed);
    network.clock += 1;
    settle(1);
    // The number at the end is 10060 here and 0 where the server closes the link itself, so the
    // two kinds of loss can be told apart.
    EXPECT_TRUE(host.showedStatus("*** Disconnected from irc.example.net 10060"));
    EXPECT_TRUE(network.sockets[silent].closed);
    EXPECT_FALSE(network.sockets[answering].closed);
    // Seven seconds cover the profile's wait of five. A socket newer than the silent one then
    // shows that the reconnect has begun.
    for (int second = 0; second < 7; ++second) {
        network.clock += 1;
        settle(2);
    }
    EXPECT_TRUE(network.sockets.rbegin()->second.connectStarted);
    EXPECT_NE(network.sockets.rbegin()->first, silent);
}

TEST_F(Registration, ClosesAFailedSocketOnce) {
    network.refusedPorts[6667] = true;
    // Without reconnection there is a single try, so each close counted below belongs to that one
    // failure.
    engine.withState([](EngineState& state) { state.profiles.findOrAdd("irc.example.net")->reconnect = 0; });
    // Calls the command directly, since this connection never gets as far as a server that could
    // be spoken to.
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    settle(20);
    ASSERT_FALSE(network.closes.empty());
    // One close per socket matters because the system may reuse a closed number, and a second
    // close could then hit a connection opened since.
    for (const auto& [socket, count] : network.closes) {
        EXPECT_EQ(count, 1) << socket;
    }
}

TEST_F(Registration, HoldsBackReadingWhileTheHostKeepsRecords) {
    // The ids still collect in host.returned, which lets the test give them back later at a moment
    // of its choosing.
    host.release = nullptr;  // a host that never gives records back
    connect();
    std::string burst;
    for (int i = 0; i < 6000; ++i) {
        burst += ":hub 002 vellouser :line\r\n";
    }
    // Goes into the inbox in one piece, so the whole burst is waiting before the engine runs at
    // all.
    network.sockets[server.socket].inbox += burst;
    settle(3);
    // The socket was read once; the rest waits until records come back.
    const std::size_t shown = host.events.size();
    // More input is ready on the socket, yet the number of events must not move while the host
    // holds the records.
    network.sockets[server.socket].inbox += ":hub 002 vellouser :later\r\n";
    settle(3);
    EXPECT_EQ(host.events.size(), shown);
    // The loop is woken once, when the host has caught up far enough, not at every record.
    const int wakes = network.wakes;
    // Giving an id back shows no new event by itself, as events come when the engine runs in
    // settle(). The vector therefore does not grow under this loop.
    for (const int id : host.returned) {
        engine.fmmTrap(id);
    }
    EXPECT_EQ(network.wakes, wakes + 1);
    settle(3);
    EXPECT_GT(host.events.size(), shown);
}

TEST_F(Registration, TakesRecordsBackWhileAPassHoldsTheEngine) {
    host.release = nullptr;
    connect();
    network.sockets[server.socket].inbox += ":hub 002 vellouser :one\r\n:hub 002 vellouser :two\r\n";
    settle(3);
    // Counts the records the engine still keeps for the host.
    const auto held = [this] {
        return engine.withState([](EngineState& state) { return state.pending.size(); });
    };
    const std::size_t before = held();
    ASSERT_GE(before, 2u);
    // The host's thread hands ids back while the engine thread is inside a pass: it does not wait.
    engine.withState([&](EngineState&) {
        for (const int id : host.returned) {
            engine.fmmTrap(id);
        }
    });
    // The returned ids take effect in a later pass, so the count is read after one has run.
    settle(1);
    EXPECT_LT(held(), before);
}

TEST_F(Registration, ANameLookupThatNeverAnswersFailsAfterItsTime) {
    // The lookup gets neither an address nor a failure, so the clock alone can end it.
    network.unanswered.insert("irc.example.net");
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    const std::string failed = "*** Connection to irc.example.net failed (couldn't resolve hostname).";
    // Stops one second short of the limit, where the failure must not be shown yet. The two
    // seconds added afterwards land one past it.
    for (std::int64_t second = 0; second < kLookupSeconds - 1; ++second) {
        network.clock += 1;
        settle(2);
    }
    EXPECT_FALSE(host.showedStatus(failed));
    network.clock += 2;
    settle(2);
    EXPECT_TRUE(host.showedStatus(failed));
}

/// A SOCKS5 proxy that takes every greeting but reaches no server. Each request it takes makes
/// the socket readable, as the proxy's answer would.
class UnreachingProxy final : public ProxyPort {
public:
    // Filled in by the fixture, because the network belongs to Conversation and does not exist yet
    // when the proxy is built.
    ScriptedNetwork* network = nullptr;
    std::string host = "127.0.0.1";
    void answer(SocketId socket) { network->sockets[socket].inbox += "answer"; }
    ProxySettings settings() override {
        return {.type = ProxyType::Socks5, .use = true, .host = host, .port = "1080"};
    }
    bool socks4Request(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool socks4Reply(SocketId) override { return false; }
    bool socks5Greeting(SocketId socket) override {
        answer(socket);
        return true;
    }
    // The exchange goes on from here to the connect request without a login, unlike with
    // ChoosyProxy, which names the password method at this point.
    int socks5GreetingReply(SocketId) override { return 1; }
    bool socks5ConnectRequest(SocketId socket, Ipv4Address, std::uint16_t) override {
        answer(socket);
        return true;
    }
    // The proxy does answer, but with a refusal, so each try ends here and not by running out of
    // time.
    Socks5Reply socks5ConnectReply(SocketId) override { return Socks5Reply::Failed; }
    bool socks5AuthRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool socks5AuthReply(SocketId) override { return false; }
    bool httpConnectRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool httpConnectReply(SocketId) override { return false; }
};

// Holds the proxy in a base listed before Conversation, because Conversation's constructor is
// given its address.
struct ProxyFirst {
    UnreachingProxy proxy;
};

class ThroughAProxy : public ProxyFirst, public Conversation {
protected:
    // The network can be linked in the body, since the base that owns it is complete by then.
    ThroughAProxy() : Conversation(&proxy) { proxy.network = &network; }
};

TEST_F(ThroughAProxy, AServerTheProxyCannotReachIsRetriedUpToTheLimit) {
    engine.withState([](EngineState& state) {
        auto profile = state.profiles.findOrAdd("irc.example.net");
        profile->reconnect = 1;
        profile->reconnectSeconds = 5;
        profile->reconnectAttempts = 2;
    });
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    for (int second = 0; second < 30; ++second) {
        network.clock += 1;
        // More passes per second than in the direct tests, as a try through the proxy takes a
        // greeting, a request and their answers.
        settle(4);
    }
    int failures = 0;
    for (const std::string& line : host.statusLines()) {
        failures += line == "*** Connection to irc.example.net failed.";
    }
    EXPECT_EQ(failures, 3);  // the first connect and two reconnects
    EXPECT_TRUE(host.showedStatus("*** Maximum connection attempts (2) reached; giving up."));
}

TEST_F(ThroughAProxy, LooksUpAProxyGivenByName) {
    network.names["proxy.example.net"] = Ipv4Address{0x7f000009};
    proxy.host = "proxy.example.net";
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    settle();
    // The socket must lead to the proxy's looked-up address and its port 1080, not to the IRC
    // server and its port 6667.
    const ScriptedNetwork::Socket& socket = network.sockets.rbegin()->second;
    EXPECT_EQ(socket.address, Ipv4Address{0x7f000009});
    EXPECT_EQ(socket.port, 1080);
    EXPECT_TRUE(host.showedStatus("*** Trying to connect to SOCKS5 server..."));

    // This name is unknown to the network, so the lookup fails at once and the message comes
    // without the clock moving.
    proxy.host = "nowhere.example.net";
    type("Console", "/server irc.example.net");
    settle();
    EXPECT_TRUE(host.showedStatus("Unable to resolve SOCKS proxy host address: nowhere.example.net"));

    proxy.host = "silent.example.net";
    network.unanswered.insert("silent.example.net");
    type("Console", "/server irc.example.net");
    settle();
    // The unanswered lookup of the proxy's name runs out after the same kLookupSeconds as that of
    // a server and ends in the same message as an unknown name.
    network.clock += kLookupSeconds;
    settle();
    EXPECT_TRUE(host.showedStatus("Unable to resolve SOCKS proxy host address: silent.example.net"));
}

/// A SOCKS5 proxy that asks for a password, then either refuses it or, when `silent`, never answers
/// the greeting at all.
class ChoosyProxy final : public ProxyPort {
public:
    ScriptedNetwork* network = nullptr;
    bool silent = false;
    // Counts the login requests, which shows whether a refused login is tried again.
    int logins = 0;
    ProxySettings settings() override {
        return {.type = ProxyType::Socks5,
                .use = true,
                .authenticate = true,
                .host = "127.0.0.1",
                .port = "1080"};
    }
    bool socks4Request(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool socks4Reply(SocketId) override { return false; }
    bool socks5Greeting(SocketId socket) override {
        // When silent, the greeting still succeeds but no answer is queued, so the engine is left
        // waiting for the method.
        if (!silent) {
            network->sockets[socket].inbox += "method";
        }
        return true;
    }
    // Choosing the password method makes the engine send the login next.
    int socks5GreetingReply(SocketId) override { return kSocks5UserPassword; }
    bool socks5ConnectRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    Socks5Reply socks5ConnectReply(SocketId) override { return Socks5Reply::Failed; }
    bool socks5AuthRequest(SocketId socket, Ipv4Address, std::uint16_t) override {
        ++logins;
        // The bytes just make the socket readable; the refusal itself is the false that
        // socks5AuthReply() returns.
        network->sockets[socket].inbox += "refused";
        return true;
    }
    bool socks5AuthReply(SocketId) override { return false; }
    bool httpConnectRequest(SocketId, Ipv4Address, std::uint16_t) override { return false; }
    bool httpConnectReply(SocketId) override { return false; }
};

struct ChoosyFirst {
    ChoosyProxy proxy;
};

class ThroughAChoosyProxy : public ChoosyFirst, public Conversation {
protected:
    // The profile allows ten reconnects five seconds apart, so a failure that permits retries
    // would have plenty of room for them.
    ThroughAChoosyProxy() : Conversation(&proxy) {
        proxy.network = &network;
        engine.withState([](EngineState& state) {
            auto profile = state.profiles.findOrAdd("irc.example.net");
            profile->reconnect = 1;
            profile->reconnectSeconds = 5;
            profile->reconnectAttempts = 10;
        });
    }
    /// Runs the engine through `seconds` of its clock.
    void spend(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            network.clock += 1;
            settle(4);
        }
    }
};

TEST_F(ThroughAChoosyProxy, ARefusedLoginIsSaidAndNotTriedAgain) {
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    // Sixty seconds would hold all ten reconnects, so a single login means that the refusal ended
    // the tries and not that time ran out.
    spend(60);
    EXPECT_EQ(proxy.logins, 1);
    EXPECT_TRUE(host.showedStatus(
        "*** The SOCKS5 proxy refused the login while trying to connect to irc.example.net."));
    // The refusal has a message of its own, which replaces the general one.
    EXPECT_FALSE(host.showedStatus("*** Connection to irc.example.net failed."));
}

TEST_F(ThroughAChoosyProxy, AProxyThatNeverAnswersFailsAfterItsTime) {
    proxy.silent = true;
    engine.withState([&](EngineState& state) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
    });
    // Stops two seconds before the limit: the link to the proxy is up and the engine still waits.
    // The three seconds spent next go one past it.
    spend(static_cast<int>(kProxyHandshakeSeconds) - 2);
    EXPECT_TRUE(host.showedStatus("*** Connected to SOCKS server."));
    EXPECT_FALSE(host.showedStatus(
        "*** SOCKS5 transmission unsuccessful while trying to connect to irc.example.net."));
    spend(3);
    EXPECT_TRUE(host.showedStatus(
        "*** SOCKS5 transmission unsuccessful while trying to connect to irc.example.net."));
    EXPECT_TRUE(host.showedStatus("*** Please check your SOCKS proxy settings and try again."));
    // Read soon after the failure and before the five seconds to the next try are over, when the
    // failed try must have left no socket behind.
    const bool idle = engine.withState([](EngineState& state) {
        const Connection& connection = *state.connections.all().front();
        return connection.state == LinkState::Idle && connection.socket == kNoSocket;
    });
    EXPECT_TRUE(idle);
}

}  // namespace
}  // namespace irc::testing
