/*
 * Plays the server's side by script to check what the client sends and waits for, with each
 * blocking client call on a thread of its own.
 */
#include "support/irc_client.h"
#include "support/scripted_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(IrcClient, RegistersAnswersPingAndJoins) {
    support::ScriptedServer server;
    support::IrcClient client;
    ASSERT_TRUE(client.connect(server.host(), server.port()));
    // The client waits for the welcome while the script plays the server.
    std::thread registering([&] { EXPECT_TRUE(client.registerAs("bob")); });
    server.expect("NICK bob");
    server.expectPrefix("USER bob ");
    // Sent before the welcome, while registerAs still waits, so the client has to answer without
    // the test's help.
    server.send("PING :hub.test");
    server.expect("PONG :hub.test");
    server.send(":hub.test 001 bob :Welcome");
    registering.join();

    std::thread joining([&] { EXPECT_TRUE(client.join("#velloran")); });
    server.expect("JOIN #velloran");
    server.send(":bob!b@127.0.0.1 JOIN :#velloran");
    server.send(":hub.test 353 bob = #velloran :bob");
    // The echoed JOIN alone does not satisfy join; it returns after this line.
    server.send(":hub.test 366 bob #velloran :End of /NAMES list.");
    joining.join();

    client.say("#velloran", "hello there");
    server.expect("PRIVMSG #velloran :hello there");
}

}  // namespace
