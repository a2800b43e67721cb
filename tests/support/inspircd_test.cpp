/*
 * Runs a real InspIRCd with two clients, where alice raises bob above her own rank, and checks
 * that connections to its port fail once the server object is destroyed.
 */
#include "support/inspircd.h"
#include "support/irc_client.h"

#include "loopback_socket.h"

#include <gtest/gtest.h>

namespace {

TEST(Inspircd, HandsOutEveryRankAndMarksUnconfirmedIdents) {
    support::Inspircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient alice;
    support::IrcClient bob;
    ASSERT_TRUE(alice.connect(server.host(), server.port()));
    ASSERT_TRUE(alice.registerAs("alice"));
    EXPECT_TRUE(alice.expectLine(R"( 005 alice .*PREFIX=\(qaohv\)~&@%\+ )"));
    // Entering first makes alice the channel's operator, which the MODE below relies on.
    ASSERT_TRUE(alice.join("#ranks"));
    ASSERT_TRUE(bob.connect(server.host(), server.port()));
    ASSERT_TRUE(bob.registerAs("bob"));
    ASSERT_TRUE(bob.join("#ranks"));
    // An operator gives the ranks above its own.
    alice.sendLine("MODE #ranks +qa bob bob");
    EXPECT_TRUE(bob.expectLine(R"(^:alice!~alice@127\.0\.0\.1 MODE #ranks \+qa bob :?bob$)"));
    // bob's join has already searched past its own 366, so the 353 found below answers this query.
    bob.sendLine("NAMES #ranks");
    EXPECT_TRUE(bob.expectLine(R"( 353 bob = #ranks :.*~bob)"));
}

TEST(Inspircd, IsGoneWithTheObject) {
    std::uint16_t port;
    {
        support::Inspircd server;
        ASSERT_TRUE(server.running());
        port = server.port();
    }
    std::string error;
    EXPECT_FALSE(support::net::Socket::connectTo("127.0.0.1", port, error).valid());
}

}  // namespace
