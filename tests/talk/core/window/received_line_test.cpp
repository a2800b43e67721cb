#include "talk/core/window/received_line.h"

#include <gtest/gtest.h>

namespace {

using talk::MessageRecord;
using talk::window::broadcastFields;
using talk::window::convertMeAction;

MessageRecord record(int code, const char* text, const char* sender = "bob") {
    MessageRecord line;
    line.code = code;
    line.text = text;
    line.sender = sender;
    line.key = "#c";
    return line;
}

TEST(ReceivedLine, ActionLinesLoseOnlyTheirLeadingMe) {
    MessageRecord line = record(2000, "<h/me types /me a lot<\\h");
    ASSERT_TRUE(convertMeAction(line));
    EXPECT_EQ(line.code, 2003);
    EXPECT_EQ(*line.text, "<htypes /me a lot<\\h");
    EXPECT_EQ(*line.sender, "bob");

    MessageRecord shouted = record(2001, "/ME waves\x06 at\x06 \x06you", "Bob");
    ASSERT_TRUE(convertMeAction(shouted));
    EXPECT_EQ(*shouted.text, "waves at \x06you");
    EXPECT_EQ(*shouted.sender, "BOB");

    // Mixed case is recognised, and only those four characters are removed.
    MessageRecord mixed = record(2005, "/Me nods");
    ASSERT_TRUE(convertMeAction(mixed));
    EXPECT_EQ(*mixed.text, "nods");
}

TEST(ReceivedLine, OtherLinesStayAsTheyAre) {
    for (MessageRecord line : {record(2000, "/meet me"), record(2000, "say /me x"), record(1004, "/me waves"),
                               record(2003, "/me waves")}) {
        const MessageRecord before = line;
        EXPECT_FALSE(convertMeAction(line)) << *before.text;
        EXPECT_EQ(line.text, before.text);
        EXPECT_EQ(line.code, before.code);
    }
    MessageRecord empty;
    empty.code = 2000;
    EXPECT_FALSE(convertMeAction(empty));
}

TEST(ReceivedLine, ConversationLinesAreDescribedForListeners) {
    struct Case {
        int code;
        bool channel;
        const char* kind;
        const char* otherParty;
        const char* text;
    };
    MessageRecord line = record(0, "the text");
    for (const Case& c : {Case{2002, true, "information_standard", "bob", "the text"},
                          Case{-1, false, "information_standard", "bob", "#c"},
                          Case{1048, true, "outgoing_groupAction", "the text", "bob"},
                          Case{1049, false, "outgoing_privateAction", "bob", "the text"},
                          Case{1031, false, "outgoing_privateMessage", "#c", "the text"},
                          Case{1059, true, "outgoing_groupMessage", "#c", "the text"},
                          Case{1022, true, "incoming_groupAction", "bob", "the text"},
                          Case{2003, false, "incoming_privateAction", "bob", "the text"},
                          Case{1004, true, "incoming_groupMessage", "bob", "the text"},
                          Case{2000, false, "incoming_privateMessage", "bob", "the text"}}) {
        line.code = c.code;
        const auto fields = broadcastFields(line, c.channel);
        ASSERT_TRUE(fields) << c.code;
        EXPECT_EQ(fields->kind, c.kind) << c.code;
        EXPECT_EQ(**fields->otherParty, c.otherParty) << c.code;
        EXPECT_EQ(**fields->text, c.text) << c.code;
    }
    for (const int code : {1005, 2004, 2005, 353}) {
        line.code = code;
        EXPECT_FALSE(broadcastFields(line, true)) << code;
    }
}

}  // namespace
