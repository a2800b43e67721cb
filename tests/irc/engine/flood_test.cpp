// Floods from one sender or from many: CTCP answers, query windows, and lines that make no sense.

#include "conversation.h"

namespace irc::testing {
namespace {

class Flood : public Conversation {
protected:
    // Joins #a and takes the three lines the engine sends after its own join off the queue, so
    // that later checks see only what the flood causes.
    void SetUp() override {
        connect();
        registerAs("vellouser");
        server.send(":vellouser!~v@me.example.com JOIN :#a");
        server.expect("MODE #a");
        server.expect("MODE #a b");
        server.expect("WHO #a");
    }
    /// The lines the engine wrote since the last look.
    std::vector<std::string> sentLines() {
        std::vector<std::string> lines;
        // Reading removes the lines from the queue, so a second call returns only what was sent
        // after the first.
        while (const auto line = server.next()) {
            lines.push_back(*line);
        }
        return lines;
    }
    int statusCount(std::string_view prefix) const {
        int count = 0;
        for (const std::string& line : host.statusLines()) {
            // The comparison gives true or false, which adds 1 or 0.
            count += line.starts_with(prefix);
        }
        return count;
    }
    static std::string clone(int i) { return "clone" + std::to_string(i); }
    static std::string from(int i) { return ":" + clone(i) + "!c@" + clone(i) + ".example.net "; }
};

TEST_F(Flood, AnswersOnlyAFewCtcpRequestsOfManySendersAndNeverHoldsBackTheUsersLines) {
    for (int i = 0; i < 200; ++i) {
        // Even senders ask in private and odd ones in the channel. Both draw on one allowance: of
        // 200 requests, the first four are answered.
        server.send(from(i) + (i % 2 == 0 ? "PRIVMSG vellouser :\1VERSION\1" : "PRIVMSG #a :\1PING 42\1"));
    }
    type("#a", "still here");
    const std::vector<std::string> sent = sentLines();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "NOTICE clone0 :\1VERSION Velloran\1");
    EXPECT_EQ(sent[1], "NOTICE clone1 :\1PING 42\1");
    // The user's own line follows the four notices directly, so the flood neither blocks nor
    // delays it.
    EXPECT_EQ(sent[4], "PRIVMSG #a :still here");
    EXPECT_EQ(statusCount("*** Flood detected: too many CTCP requests."), 1);
    // Only the answered requests are named in the console.
    EXPECT_EQ(statusCount("*** CTCP: "), 4);

    // Two seconds later a request is answered again, and the flood is not announced a second time.
    network.clock += 2;
    server.send(from(500) + "PRIVMSG vellouser :\1TIME\1");
    EXPECT_TRUE(server.next().value_or("").starts_with("NOTICE clone500 :\1TIME "));
    EXPECT_EQ(statusCount("*** Flood detected: too many CTCP requests."), 1);
}

TEST_F(Flood, CountsCtcpRequestsAgainstTheirSender) {
    for (int i = 0; i < 10; ++i) {
        server.send(":bob!b@h PRIVMSG vellouser :\1FOO\1");
    }
    EXPECT_TRUE(host.showedStatus("*** Flood detected from bob. Ignoring for 15 seconds."));
    // The literal is split because a hex escape takes every hex digit that follows, and the 4
    // would become part of it. Nine of the ten requests are shown; the tenth sets off the ignore.
    EXPECT_EQ(statusCount("\x03"
                          "4[bob FOO]"),
              9);
    // Only 5 of the 15 seconds have passed, so bob gets no answer, while carol, who sent nothing
    // before, does.
    network.clock += 5;
    server.send(":bob!b@h PRIVMSG vellouser :\1VERSION\1");
    server.send(":carol!c@h PRIVMSG vellouser :\1VERSION\1");
    server.expect("NOTICE carol :\1VERSION Velloran\1");
    server.expectNothing();
    // Unasked replies count as notices do.
    for (int i = 0; i < 12; ++i) {
        server.send(":dave!d@h NOTICE vellouser :\1VERSION spam\1");
    }
    EXPECT_EQ(statusCount("\x03"
                          "4[dave VERSION] spam"),
              9);
}

TEST_F(Flood, StrangersOpenOnlySoManyQueryWindowsAndTheRestIsShownInTheConsole) {
    for (int i = 0; i < 30; ++i) {
        server.send(from(i) + "PRIVMSG vellouser :hello " + std::to_string(i));
    }
    // clone3 already has its window, so this message goes there even though the limit is reached.
    // clone29 has none, so its action lands in the console.
    server.send(from(3) + "PRIVMSG vellouser :again");
    server.send(from(29) + "PRIVMSG vellouser :\1ACTION waves\1");
    ASSERT_EQ(host.queries.size(), 10u);
    EXPECT_EQ(host.queries.back().nick, "clone9");
    EXPECT_EQ(statusCount("*** Flood detected: too many new query windows."), 1);

    const auto messages = host.withCode(Event::PrivateMessage);
    // 30 greetings and the second message from clone3: none is lost, only shown elsewhere.
    ASSERT_EQ(messages.size(), 31u);
    EXPECT_EQ(messages[9].windowKey, "clone9");
    // Index 10 is the eleventh stranger, the first without a window. The event still carries the
    // nick, so the console can tell who wrote.
    EXPECT_EQ(messages[10].windowKey, "Console");
    EXPECT_EQ(messages[10].nick, "clone10");
    EXPECT_EQ(messages[10].text, "hello 10");
    EXPECT_EQ(messages[30].windowKey, "clone3");
    const auto actions = host.withCode(Event::ChannelAction);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].windowKey, "Console");
    EXPECT_EQ(actions[0].text, "waves");

    // After a minute a new sender gets a window again, the eleventh in all, and the action arrives
    // as a private one.
    network.clock += 60;
    server.send(from(40) + "PRIVMSG vellouser :\1ACTION is back\1");
    ASSERT_EQ(host.queries.size(), 11u);
    EXPECT_EQ(host.withCode(Event::PrivateAction).back().windowKey, "vellouser");
}

TEST_F(Flood, DropsLinesAboutAUserThatNameNone) {
    server.send(":bob!b@h JOIN :#a");
    // Adds up query windows and user events, so a single number shows whether a bad line had any
    // effect.
    const auto aboutUsers = [&] {
        std::size_t count = host.queries.size();
        for (const Event code :
             {Event::PrivateMessage, Event::PrivateAction, Event::ChannelAction, Event::NickChanged,
              Event::OwnJoin, Event::Joined, Event::Parted, Event::Quit, Event::Kicked, Event::Invite}) {
            count += host.withCode(code).size();
        }
        return count;
    };
    // Taken after bob's valid join, which counts as an event itself.
    const std::size_t shownBefore = aboutUsers();
    for (const char* line :
         {"PRIVMSG vellouser :hi", ": PRIVMSG vellouser :\1ACTION hi\1", ":bob!b@h NICK :", "NICK carol",
          "JOIN :#a", ":bob!b@h JOIN :", ":vellouser!v@h JOIN :", ":bob!b@h PART :", "QUIT :gone",
          ":bob!b@h KICK #a :", ":bob!b@h INVITE vellouser :"}) {
        server.send(line);
    }
    server.expectNothing();
    EXPECT_EQ(aboutUsers(), shownBefore);
    const int id = connectionId();
    engine.withState([&](EngineState& state) {
        const ChannelRecord* record = state.channels.find(id, "#a");
        ASSERT_NE(record, nullptr);
        // The empty NICK, PART and KICK must leave bob in the channel, and no member or channel
        // with an empty name may appear.
        EXPECT_NE(record->members.find("bob"), nullptr);
        EXPECT_EQ(record->members.find(""), nullptr);
        EXPECT_EQ(state.channels.find(id, ""), nullptr);
    });
}

TEST(FloodGate, LetsGoOfTheRecordsOfAFloodOfNewNicksOnceItIsOver) {
    FloodGate gate;
    const FloodLimits limits;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const std::string nick = "n" + std::to_string(round) + "_" + std::to_string(i);
            // Each nick is new and each round lies 100 later than the one before. Keeping one
            // record per nick would leave 30000, so a size under 10000 shows that earlier rounds
            // were let go.
            gate.check(1, &nick, "me", std::nullopt, 100 * round, limits);
        }
    }
    EXPECT_LT(gate.size(), 10000u);
}

}  // namespace
}  // namespace irc::testing
