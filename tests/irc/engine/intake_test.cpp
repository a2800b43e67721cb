// What the user types: the gate, the command table, abbreviations and plain text.

#include "conversation.h"

namespace irc::testing {
namespace {

class Intake : public Conversation {};

TEST_F(Intake, RefusesCommandsWhileNotConnected) {
    // The connection exists but was never connected, so commands that need a server are refused
    // while /echo still runs.
    engine.withState([](EngineState& state) { state.connections.create(7, "Console"); });
    engine.sendToEngine(7, "Console", "/join #a");
    engine.sendToEngine(7, "Console", "/msg bob hi");
    EXPECT_EQ(host.statusLines(), (std::vector<std::string>{"*** You're not connected to a server!",
                                                            "*** You're not connected to a server!"}));
    engine.sendToEngine(7, "Console", "/echo still here");
    EXPECT_EQ(host.statusLines().back(), "still here");
}

TEST_F(Intake, RunsCommandsAndAbbreviations) {
    connect();
    registerAs("vellouser");
    type("Console", "/join foo secret");
    server.expect("JOIN #foo secret");
    type("Console", "/whoi bob");
    server.expect("WHOIS bob");
    // /whoi is completed to WHOIS, but /wh is not: it goes to the server as typed, in upper case.
    type("Console", "/wh bob");
    server.expect("WH bob");
    type("Console", "/li");
    server.expect("LI ");
    type("Console", "/kick");
    EXPECT_EQ(host.statusLines().back(), "*** Syntax: K {channel} [nick] {reason}");
    type("Console", "hello");
    EXPECT_EQ(host.statusLines().back(), "*** You're not on a channel!");
    type("Console", "/#");
    server.expect("# ");
    type("Console", "/");
    server.expectNothing();
}

TEST_F(Intake, SlashIsAlwaysACommandCharacter) {
    connect();
    registerAs("vellouser");
    // The setting adds a command character beside the slash and does not replace it. Any other
    // sign, such as the question mark below, is plain text.
    engine.withState([](EngineState& state) { state.settings.setString(Var::CmdCharacter, "!"); });
    type("#a", "!whois bob");
    server.expect("WHOIS bob");
    type("#a", "/whois bob");
    server.expect("WHOIS bob");
    type("#a", "?whois bob");
    server.expect("PRIVMSG #a :?whois bob");
}

TEST_F(Intake, SendsEachLineOfPlainTextAsItsOwnMessage) {
    connect();
    registerAs("vellouser");
    type("#a", "<FONT COLOR=\"#FF0000\"><B>a&lt;b</B></FONT>");
    // Red becomes colour 04 and bold the byte 2 on both sides. The literal is split so that the a
    // is not read as a hex digit.
    server.expect(
        "PRIVMSG #a :\x03"
        "04\x02"
        "a<b\x02");
    // The carriage return starts a new message with its own PRIVMSG, so the typed QUIT can't reach
    // the server as a command.
    type("#a", "one\rQUIT :two");
    server.expect("PRIVMSG #a :one");
    server.expect("PRIVMSG #a :QUIT :two");
    EXPECT_EQ(host.withCode(Event::ChannelMessage).back().nick, "vellouser");
}

TEST_F(Intake, QueryStillSendsTheTextWhenTheWindowIsOpen) {
    connect();
    registerAs("vellouser");
    type("Console", "/query @bob");
    // @bob and bob name the same window, so no second one opens and the text is still sent.
    type("Console", "/query bob hello there");
    server.expect("PRIVMSG bob :hello there");
    EXPECT_EQ(host.queries.size(), 1u);
}

TEST_F(Intake, DropsOverlongTexts) {
    connect();
    registerAs("vellouser");
    type("#a", std::string(1024, 'x'));
    type("#a", std::string(1025, 'x'));
    server.expectNothing();
    // 1023 characters are the longest text that passes; 1024 is already dropped whole, not cut.
    type("#a", std::string(1023, 'x'));
    server.expect("PRIVMSG #a :" + std::string(1023, 'x'));
}

}  // namespace
}  // namespace irc::testing
