// Joining, the nick list, modes, ignores, floods, queries, hidden WHOIS replies and CTCP.

#include "conversation.h"

namespace irc::testing {
namespace {

// Plays an IRC server against the engine: tests send raw server lines, type commands into named
// windows, then check the lines the engine sends back, the events and status lines the host
// receives, and the engine's own state. SetUp connects and registers as vellouser, so a test
// starts with a registered connection and no channel joined. Tests that need a channel call join()
// first, which also accounts for the three requests the engine sends on its own join, so later
// expectations concern only what follows.
class Channel : public Conversation {
protected:
    void SetUp() override {
        connect();
        registerAs("vellouser");
    }
    void join(const std::string& channel) {
        server.send(":vellouser!~v@me.example.com JOIN :" + channel);
        server.expect("MODE " + channel);
        server.expect("MODE " + channel + " b");
        server.expect("WHO " + channel);
    }
    // Copies the member out inside the withState callback, so no pointer into the engine's list
    // leaves it. An unknown channel or nick gives a default ChannelMember, and tests read its
    // empty nick as "not in the channel".
    ChannelMember member(const std::string& channel, const std::string& nick) {
        const int id = connectionId();
        return engine.withState([&](EngineState& state) {
            ChannelRecord* record = state.channels.find(id, channel);
            const ChannelMember* found = record ? record->members.find(nick) : nullptr;
            return found ? *found : ChannelMember{};
        });
    }
    int joinCompleteLines() {
        int count = 0;
        for (const std::string& line : host.statusLines()) {
            // Adds 0 or 1 per line; only the start is compared because the rest of the line
            // varies.
            count += line.starts_with("*** Join to #a completed in");
        }
        return count;
    }
};

TEST_F(Channel, SynchronisesAJoinAndReportsItOnce) {
    join("#a");
    server.send(":hub 324 vellouser #a +tn");
    server.send(":hub 352 vellouser #a ~b host.example.com hub bob H :0 Bob");
    server.send(":hub 315 vellouser #a :End of WHO");
    // This WHO was the engine's own request, so its rows are not shown to the user.
    EXPECT_TRUE(host.withCode(numericEvent(352)).empty());
    server.send(":hub 368 vellouser #a :End of ban list");
    // The end of the ban list arrives twice; the repeat must not report the join a second time.
    server.send(":hub 368 vellouser #a :End of ban list");
    EXPECT_EQ(joinCompleteLines(), 1);
    // A second channel's replies do not complete the first.
    server.send(":hub 315 vellouser #b :End of WHO");
    EXPECT_EQ(joinCompleteLines(), 1);
}

TEST_F(Channel, ListsEveryNameOfALongNamesReply) {
    join("#a");
    // A server sends 500 names in several replies; "@" on the user's own name counts wherever it stands.
    std::vector<std::string> names = {"alice", "+carol"};
    // With the two names before the loop and the one after it, the list holds 2 + 497 + 1 = 500
    // entries.
    for (int i = 0; i < 497; ++i) {
        names.push_back("user" + std::to_string(i));
    }
    names.push_back("@vellouser");
    // Sends 60 names a line: eight full replies and a last one of 20, where "@vellouser" stands.
    // At first = 480 the std::min below stops the inner loop at 500.
    for (std::size_t first = 0; first < names.size(); first += 60) {
        std::string line;
        for (std::size_t i = first; i < std::min(names.size(), first + 60); ++i) {
            line += (line.empty() ? "" : " ") + names[i];
        }
        server.send(":hub 353 vellouser = #a :" + line);
    }
    std::size_t listed = 0;
    for (const NamesBatch& batch : host.names) {
        listed += batch.entries.size();
    }
    // The user's own name came with the JOIN already.
    EXPECT_EQ(listed, 499u);
    EXPECT_EQ(host.nickChanges.front().nick, "vellouser");
    // The "@" still makes the user an operator although that entry is left out of the listed
    // batches.
    EXPECT_TRUE(member("#a", "vellouser").op);
    EXPECT_TRUE(member("#a", "carol").voice);
    EXPECT_EQ(host.withCode(Event::Opped).back().nick, "vellouser");
}

TEST_F(Channel, ModesChangeTheMembers) {
    join("#a");
    server.send(":hub 353 vellouser = #a :alice bob carol");
    // The h takes alice as its parameter, so o falls to bob. If h took none, alice would be opped
    // instead.
    server.send(":op!o@h MODE #a +ho alice bob");
    EXPECT_FALSE(member("#a", "alice").op);
    EXPECT_TRUE(member("#a", "bob").op);
    // The sign changes inside one mode string while the parameters are used up in order: alice is
    // opped, bob deopped and carol voiced.
    server.send(":op!o@h MODE #a +o-o+v alice bob carol");
    EXPECT_EQ(host.withCode(Event::Deopped).back().nick, "bob");
    EXPECT_EQ(host.withCode(Event::Voiced).back().nick, "carol");
    server.send(":op!o@h MODE #a +lk 50 secret");
    const auto modes = host.withCode(Event::ChannelMode).back();
    EXPECT_EQ(modes.formattedText, "+lk 50 secret");
}

TEST_F(Channel, KeepsTheNickListRightForAnIgnoredUser) {
    join("#a");
    server.send(":joe!~j@h.example.com JOIN :#a");
    type("#a", "/ignore joe ALL");
    EXPECT_TRUE(host.showedStatus("*** joe added to the ignore list."));
    // Counted after /ignore, so the comparison below depends on the ignored message alone.
    const std::size_t before = host.withCode(Event::ChannelMessage).size();
    server.send(":joe!~j@h.example.com PRIVMSG #a :you cannot see me");
    EXPECT_EQ(host.withCode(Event::ChannelMessage).size(), before);
    // Ignoring hides what joe says, but his NICK and QUIT must still be applied, or the list would
    // keep a name that is no longer there.
    server.send(":joe!~j@h.example.com NICK :joe2");
    EXPECT_EQ(member("#a", "joe2").nick, "joe2");
    server.send(":joe2!~j@h.example.com QUIT :bye");
    EXPECT_EQ(member("#a", "joe2").nick, "");
    EXPECT_EQ(host.nickChanges.back().change, NickChange::Remove);
}

TEST_F(Channel, OpensAQueryWindowOnceForPrivateMessages) {
    server.send(":bob!b@h PRIVMSG vellouser :hi");
    server.send(":bob!b@h PRIVMSG vellouser :again");
    EXPECT_EQ(host.queries.size(), 1u);
    EXPECT_EQ(host.withCode(Event::PrivateMessage).size(), 2u);
    const int id = connectionId();
    EXPECT_EQ(engine.withState([&](EngineState& s) { return s.queries.find(id, "bob")->windowId; }), 500);
}

TEST_F(Channel, MutesAFloodingSender) {
    engine.withState(
        [](EngineState& state) { state.settings.setString(Var::FloodExclude, "ChanServ, NickServ"); });
    join("#a");
    // Both senders put ten lines into the same channel, so the exclusion list is what separates
    // them: each is detected as flooding, but only bob is ignored.
    for (int i = 0; i < 10; ++i) {
        server.send(":bob!b@h PRIVMSG #a :spam");
        server.send(":ChanServ!s@services PRIVMSG #a :notice");
    }
    EXPECT_TRUE(host.showedStatus("*** Flood detected from bob. Ignoring for 15 seconds."));
    EXPECT_TRUE(host.showedStatus("*** Flood detected from ChanServ. NOT IGNORING due to EXCLUSION."));
}

TEST_F(Channel, HidesOnlyTheWhoisTheEngineAskedFor) {
    join("#a");
    const int id = connectionId();
    // Queues the lookup by hand, as if the engine had asked about bob, so the 311 to 318 replies
    // for him count as its own.
    engine.withState([&](EngineState& state) {
        state.connections.find(id)->lookups.queue(
            LookupEntry{.kind = kLookupForFriendEditor, .key = "bob", .subject = "bob"});
    });
    server.send(":hub 311 vellouser bob b host * :Bob");
    // Sent between two hidden replies: hiding must pick out the lookup's numerics and not
    // everything that arrives before its end.
    server.send(":alice!a@h PRIVMSG #a :still shown");
    server.send(":hub 312 vellouser bob hub :Hub");
    server.send(":hub 318 vellouser bob :End");
    // The 318 for bob has ended the lookup, so a WHOIS reply about carol is the user's again and
    // is shown.
    server.send(":hub 311 vellouser carol c host * :Carol");
    EXPECT_EQ(host.withCode(Event::ChannelMessage).back().text, "still shown");
    EXPECT_TRUE(host.withCode(numericEvent(312)).empty());
    ASSERT_EQ(host.withCode(numericEvent(311)).size(), 1u);
    EXPECT_EQ(host.withCode(numericEvent(311)).front().nick, "carol");
}

TEST_F(Channel, TakesOnlyANoticeForACtcpReply) {
    type("Console", "/ctcp bob version");
    server.expect("PRIVMSG bob :\1VERSION\1");
    // The same text in a PRIVMSG is a request: it gets an answer and must not count as bob's
    // reply, although one is awaited. Only the NOTICE below adds a CtcpReply.
    server.send(":bob!b@h PRIVMSG vellouser :\1VERSION\1");
    server.expect("NOTICE bob :\1VERSION Velloran\1");
    server.send(":bob!b@h NOTICE vellouser :\1VERSION Their client\1");
    const auto replies = host.withCode(Event::CtcpReply);
    ASSERT_EQ(replies.size(), 1u);
    // For this event the reply's text is carried in windowKey.
    EXPECT_EQ(replies.front().windowKey, "Their client");
}

TEST_F(Channel, AnswersCtcpRequestsOnlyToSendersThatAreNicks) {
    // Servers, empty prefixes and names no server gives a user get nothing back, not even a NOTICE
    // line with an empty or forged target.
    for (const char* sender :
         {"", ":hub.example.net ", ": ", ":$%s ", ":%s%n!u@h ", ":9lives!u@h ", ":a\1b!u@h "}) {
        // Each sender string brings its own trailing blank, so "" gives a line without a prefix
        // and ": " one with an empty prefix.
        server.send(std::string(sender) + "PRIVMSG vellouser :\1VERSION\1");
        server.send(std::string(sender) + "PRIVMSG vellouser :\1TIME\1");
        server.send(std::string(sender) + "PRIVMSG vellouser :\1PING 123\1");
        server.send(std::string(sender) + "PRIVMSG vellouser :\1DCC CHAT chat 2130706433 4000\1");
    }
    // Brackets, backquote, caret and hyphen are legal in a nick, so this sender is answered.
    // Nothing may be left after that answer, which covers the 7 x 4 = 28 requests sent before it.
    server.send(":[b`o^b]-1!u@h PRIVMSG vellouser :\1PING 123\1");
    server.expect("NOTICE [b`o^b]-1 :\1PING 123\1");
    server.expectNothing();
}

TEST_F(Channel, GivesAParameterTheServerLeftOutAsAnEmptyText) {
    // The window's line shows nothing in its place, never a missing value.
    server.send(": PRIVMSG #a :hi");
    join("#a");
    server.send(":hub 221 vellouser");
    server.send(":hub 329 vellouser #a");
    server.send(":hub 332 vellouser");
    server.send(":bob!b@h KICK #a carol");
    server.send(":bob INVITE vellouser #b");
    server.send(":bob!b@h JOIN #a");
    server.send(":carol JOIN #a");
    // Expects exactly one event for the numeric. With none it returns an empty HostEvent, so the
    // test goes on with a recorded failure and does not call front() on an empty vector.
    const auto only = [&](int numeric) {
        const auto events = host.withCode(numericEvent(numeric));
        EXPECT_EQ(events.size(), 1u) << numeric;
        return events.empty() ? HostEvent{} : events.front();
    };
    EXPECT_EQ(only(221).formattedText, "");
    EXPECT_EQ(only(329).text, "#a");
    EXPECT_EQ(only(329).formattedText, "");
    EXPECT_EQ(only(332).windowKey, "");
    EXPECT_EQ(only(332).text, "");
    ASSERT_EQ(host.withCode(Event::Kicked).size(), 1u);
    EXPECT_EQ(host.withCode(Event::Kicked).front().text, "");
    ASSERT_EQ(host.withCode(Event::Invite).size(), 1u);
    EXPECT_EQ(host.withCode(Event::Invite).front().mask, "");
    ASSERT_EQ(host.withCode(Event::ChannelMessage).size(), 1u);
    EXPECT_EQ(host.withCode(Event::ChannelMessage).front().nick, "");
    const auto joins = host.withCode(Event::Joined);
    // Only bob and carol count here; the user's own join raises no Joined event. The text is the
    // user@host part, which carol's bare prefix lacks.
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[0].text, "b@h");
    EXPECT_EQ(joins[1].text, "");
}

TEST_F(Channel, CloakingNamesAStrangersRequestAndAnswersNobody) {
    type("Console", "/addf bob *!*@h.example.com");
    // The command is a toggle: this call turns cloaking on and the same line further down turns it
    // off, after which eve's PING is answered.
    type("Console", "/ctcp cloak");
    server.send(":bob!u@h.example.com PRIVMSG vellouser :\1VERSION\1");
    server.send(":eve!e@x.example.org PRIVMSG vellouser :\1VERSION\1");
    EXPECT_EQ(server.next(), std::nullopt);
    EXPECT_TRUE(host.showedStatus("*** CTCP CLOAK: Ignoring CTCP VERSION request from eve."));
    // A friend's request is not named: cloaking gives the friend nothing at all.
    EXPECT_FALSE(host.showedStatus("*** CTCP CLOAK: Ignoring CTCP VERSION request from bob."));
    type("Console", "/ctcp cloak");
    server.send(":eve!e@x.example.org PRIVMSG vellouser :\1PING 123\1");
    server.expect("NOTICE eve :\1PING 123\1");
}

TEST_F(Channel, BansAMemberByTheAddressTheServerSent) {
    join("#test");
    server.send(":bob!~abcdefghijkl@a.b.example.com JOIN :#test");
    type("#test", "/ban bob");
    // The ban keeps the last nine characters of the user name and swaps the leading host labels
    // for a wildcard: "~abcdefghijkl" becomes "*defghijkl" and "a.b.example.com" becomes
    // "*.example.com".
    server.expect("MODE #test +b *!*defghijkl@*.example.com");
    type("#test", "/ban bob -1");
    EXPECT_TRUE(host.showedStatus("*** Invalid ban type \"-1\"."));
}

TEST_F(Channel, AnotherMembersJoinShowsInTheChannelAndItsList) {
    join("#test");
    server.send(":ada!~ada@127.0.0.1 JOIN :#test");
    const auto joins = host.withCode(Event::Joined);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins.back().windowKey, "#test");
    EXPECT_EQ(joins.back().nick, "ada");
    EXPECT_EQ(joins.back().text, "~ada@127.0.0.1");
    ASSERT_FALSE(host.nickChanges.empty());
    // The user's own join is in nickChanges too, so ada's entry is the last one and not the only
    // one.
    EXPECT_EQ(host.nickChanges.back().change, NickChange::Add);
    EXPECT_EQ(host.nickChanges.back().channel, "#test");
    EXPECT_EQ(host.nickChanges.back().nick, "ada");
}

TEST_F(Channel, AKickShowsAsAKickAndUpdatesTheList) {
    join("#a");
    server.send(":hub 353 vellouser = #a :@vellouser ada bob");
    server.send(":bob!~b@b.example.com KICK #a ada :out you go");
    const auto kicks = host.withCode(Event::Kicked);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks.back().windowKey, "#a");
    // In a kick event nick is the one who kicked and formattedText the one who was kicked.
    EXPECT_EQ(kicks.back().nick, "bob");
    EXPECT_EQ(kicks.back().formattedText, "ada");
    EXPECT_EQ(kicks.back().text, "out you go");
    // A kick removes the member without also being reported as a part.
    EXPECT_TRUE(host.withCode(Event::Parted).empty());
    EXPECT_EQ(member("#a", "ada").nick, "");
    ASSERT_FALSE(host.nickChanges.empty());
    EXPECT_EQ(host.nickChanges.back().change, NickChange::Remove);

    // The user's own kick: the kick itself, then the window's end, which names the user and not the kicker.
    server.send(":bob!~b@b.example.com KICK #a vellouser :and you");
    const auto own = host.withCode(Event::OwnKick);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.back().nick, "bob");
    EXPECT_EQ(own.back().text, "and you");
    ASSERT_EQ(host.withCode(Event::OwnPart).size(), 1u);
    EXPECT_EQ(host.withCode(Event::OwnPart).back().nick, "vellouser");
}

TEST_F(Channel, CycleLeavesTheWindowAndRejoins) {
    join("#a");
    type("#a", "/cycle");
    // PART has to go out before JOIN. The test sends no PART back from the server, so CloseChannel
    // comes from the command itself.
    server.expect("PART #a");
    server.expect("JOIN #a");
    EXPECT_EQ(host.withCode(Event::CloseChannel).back().windowKey, "#a");
}

}  // namespace
}  // namespace irc::testing
