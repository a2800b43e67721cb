/*
 * Lets two clients chat through a real ngIRCd, then checks that connections fail after the server
 * object is destroyed and that a refused configuration is reported with the server's own reason.
 * In the chat, each expectation searches on from that client's last match, so the checks must
 * follow the order in which lines arrive.
 */
#include "support/ngircd.h"
#include "support/irc_client.h"

#include "loopback_socket.h"

#include "caught_failures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(Ngircd, TwoClientsChatThroughIt) {
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient alice;
    support::IrcClient bob;
    for (auto [client, nick] : {std::pair{&alice, "alice"}, std::pair{&bob, "bob_the_second"}}) {
        ASSERT_TRUE(client->connect(server.host(), server.port()));
        ASSERT_TRUE(client->registerAs(nick));
    }
    // registerAs stops at the 001, so the message of the day still lies ahead of the search.
    EXPECT_TRUE(
        alice.expectLine("^:irc\\.velloran\\.test 372 alice :- Welcome to the Velloran test server$"));
    ASSERT_TRUE(alice.join("#velloran"));
    ASSERT_TRUE(bob.join("#velloran"));
    EXPECT_TRUE(alice.expectLine("^:bob_the_second!\\S+ JOIN :#velloran$"));

    alice.say("#velloran", "hello, bob");
    const auto heard = bob.expectLine("^:alice!(\\S+) PRIVMSG #velloran :hello, bob$");
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->groups[1].substr(heard->groups[1].find('@')), "@127.0.0.1");
    bob.say("alice", "hi alice");
    EXPECT_TRUE(alice.expectLine("^:bob_the_second!\\S+ PRIVMSG alice :hi alice$"));
}

TEST(Ngircd, IsGoneWithTheObject) {
    std::uint16_t port;
    {
        support::Ngircd server;
        ASSERT_TRUE(server.running());
        port = server.port();
    }
    std::string error;
    EXPECT_FALSE(support::net::Socket::connectTo("127.0.0.1", port, error).valid());
}

TEST(Ngircd, ShowsWhyAConfigurationWasRefused) {
    const auto failures = support::failuresOf([] {
        support::Ngircd server({.extraConfiguration = "[Global]\nName = nodot\n"});
        EXPECT_FALSE(server.running());
    });
    // Fatal, because the checks below read the first entry.
    ASSERT_FALSE(failures.empty());
    EXPECT_THAT(failures[0].message(), testing::HasSubstr("check of the configuration"));
    EXPECT_THAT(failures[0].message(), testing::HasSubstr("No (valid) server name"));
}

}  // namespace
