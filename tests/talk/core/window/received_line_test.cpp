/*
 * Checks two steps on a received record. convertMeAction changes a record in place, from a message
 * that starts with "/me " into an action, and tells whether it did so. broadcastFields leaves the
 * record alone and describes it for listeners by kind, other party and text, or gives nothing for
 * codes that aren't conversation. Both choose by the record's event code, so the tests mostly vary
 * that.
 */
#include "talk/core/window/received_line.h"

#include <gtest/gtest.h>

namespace {

using talk::MessageRecord;
using talk::window::broadcastFields;
using talk::window::convertMeAction;
using Code = sdk::EventCode;

// The sender, the window key and the text differ from each other, so a field taken from the wrong
// place shows up in a comparison.
MessageRecord record(Code code, const char* text, const char* sender = "bob") {
    MessageRecord line;
    line.code = code;
    line.text = text;
    line.nick = sender;
    line.windowKey = "#c";
    return line;
}

TEST(ReceivedLine, ActionLinesLoseOnlyTheirLeadingMe) {
    MessageRecord line = record(Code::incomingMessage, "<h/me types /me a lot<\\h");
    ASSERT_TRUE(convertMeAction(line));
    EXPECT_EQ(line.code, sdk::EventCode::action);
    // The opening "<h" is stepped over and kept; just the four characters "/me " behind it go.
    EXPECT_EQ(*line.text, "<htypes /me a lot<\\h");
    EXPECT_EQ(*line.nick, "bob");

    MessageRecord shouted = record(Code::ownMessage, "/ME waves\x06 at\x06 \x06you", "Bob");
    ASSERT_TRUE(convertMeAction(shouted));
    // The first two 06 bytes are gone and the third one is kept.
    EXPECT_EQ(*shouted.text, "waves at \x06you");
    // Shouting the command also puts the sender's name in capitals.
    EXPECT_EQ(*shouted.nick, "BOB");

    // Mixed case is recognised, and only those four characters are removed.
    MessageRecord mixed = record(Code::replayedLine, "/Me nods");
    ASSERT_TRUE(convertMeAction(mixed));
    EXPECT_EQ(*mixed.text, "nods");
}

TEST(ReceivedLine, OtherLinesStayAsTheyAre) {
    // In turn: no space after "/me", a "/me" that isn't at the start, and two event codes that are
    // not converted even with a proper "/me ". The loop variable is a copy, so the call can change
    // it freely.
    for (MessageRecord line :
         {record(Code::incomingMessage, "/meet me"), record(Code::incomingMessage, "say /me x"),
          record(Code::channelMessage, "/me waves"), record(Code::action, "/me waves")}) {
        const MessageRecord before = line;
        EXPECT_FALSE(convertMeAction(line)) << *before.text;
        EXPECT_EQ(line.text, before.text);
        EXPECT_EQ(line.code, before.code);
    }
    // A record whose text was never set must be refused, not read.
    MessageRecord empty;
    empty.code = sdk::EventCode::incomingMessage;
    EXPECT_FALSE(convertMeAction(empty));
}

TEST(ReceivedLine, ConversationLinesAreDescribedForListeners) {
    struct Case {
        Code code;
        bool channel;
        const char* kind;
        const char* otherParty;
        const char* text;
    };
    // The code given here is a filler that each case overwrites. The other fields stay fixed, so
    // the table shows where each value ends up. Two rows differ from the rest: a status line
    // passes the window key as its text, and ownAction has the text as other party and the nick as
    // text.
    MessageRecord line = record(Code{0}, "the text");
    for (const Case& c : {Case{Code::information, true, "information_standard", "bob", "the text"},
                          Case{Code::statusLine, false, "information_standard", "bob", "#c"},
                          Case{Code::ownAction, true, "outgoing_groupAction", "the text", "bob"},
                          Case{Code::ownDescribe, false, "outgoing_privateAction", "bob", "the text"},
                          Case{Code::ownPrivateMessage, false, "outgoing_privateMessage", "#c", "the text"},
                          Case{Code::ownMessageEcho, true, "outgoing_groupMessage", "#c", "the text"},
                          Case{Code::channelAction, true, "incoming_groupAction", "bob", "the text"},
                          Case{Code::action, false, "incoming_privateAction", "bob", "the text"},
                          Case{Code::channelMessage, true, "incoming_groupMessage", "bob", "the text"},
                          Case{Code::incomingMessage, false, "incoming_privateMessage", "bob", "the text"}}) {
        line.code = c.code;
        const auto fields = broadcastFields(line, c.channel);
        // Has to stop the test, as the next lines read through the result.
        ASSERT_TRUE(fields) << sdk::of(c.code);
        EXPECT_EQ(fields->kind, c.kind) << sdk::of(c.code);
        EXPECT_EQ(**fields->otherParty, c.otherParty) << sdk::of(c.code);
        EXPECT_EQ(**fields->text, c.text) << sdk::of(c.code);
    }
    // These codes give no description even in a channel window.
    for (const Code code : {Code::otherJoined, Code::focusLine, Code::replayedLine, Code::namesReply}) {
        line.code = code;
        EXPECT_FALSE(broadcastFields(line, true)) << sdk::of(code);
    }
}

}  // namespace
