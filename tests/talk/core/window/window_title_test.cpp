/*
 * Checks the title and header strings that windowTitle returns, letter for letter. Channel windows
 * run through a table that varies connection, topic and mode, while the other window types get one
 * direct check per combination. The calls share no mutable state, so each expectation stands by
 * itself.
 */
#include "talk/core/window/window_title.h"

#include <gtest/gtest.h>

namespace {

using talk::WindowType;
using talk::window::windowTitle;

const std::optional<std::string> kNone;

TEST(WindowTitle, ChannelTitleAndHeaderFollowTheModesAndTopic) {
    struct Case {
        std::optional<std::string> connection, topic, mode;
        std::string title, header;
    };
    // The title names the connection only when a topic or a mode is set too, and shows the mode
    // only when connection and topic are both there: net with +nt but no topic gives "#c - net".
    // In the last row the literal is split after the first \x02 and after \x03, because a hex
    // escape swallows every hex digit that follows, here the b of bold and the 4.
    const Case cases[] = {
        {"net", kNone, kNone, "#c", "net #c : No Topic"},
        {"net", "hi", kNone, "#c - net", "net #c : hi"},
        {"net", kNone, "+nt", "#c - net", "net #c (+nt) : No Topic"},
        {"net", "hi", "+nt", "#c (+nt) - net", "net #c (+nt) : hi"},
        {kNone, kNone, kNone, "#c", "#c : No Topic"},
        {kNone, kNone, "+nt", "#c", "#c (+nt): No Topic"},
        {kNone, "hi", "+nt", "#c", "#c : hi"},
        // Colours and styles of a topic do not reach the plain header.
        {"net",
         "\x02"
         "bold\x02 \x03"
         "4red",
         kNone, "#c - net", "net #c : bold red"},
    };
    for (const Case& c : cases) {
        const auto texts = windowTitle(WindowType::Channel, "#c", c.connection, c.topic, c.mode);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.header, c.header);
    }
}

TEST(WindowTitle, OtherWindowsHaveATitleAndNoHeader) {
    const std::optional<std::string> net = "net";
    EXPECT_EQ(windowTitle(WindowType::Query, "bob", net, kNone, kNone).title, "bob : net");
    EXPECT_EQ(windowTitle(WindowType::Query, "bob", kNone, kNone, kNone).title, "bob");
    EXPECT_EQ(windowTitle(WindowType::Console, "x", net, kNone, kNone).title, "net - Console");
    EXPECT_EQ(windowTitle(WindowType::Console, "x", kNone, kNone, kNone).title, "Console");
    EXPECT_EQ(windowTitle(WindowType::DccChat, "bob", net, kNone, kNone).title, "bob : dcc chat");
    EXPECT_EQ(windowTitle(WindowType::EncryptedDccChat, "bob", net, kNone, kNone).title,
              "bob : encrypted dcc chat");
    EXPECT_EQ(windowTitle(WindowType::MultipleRecipients, "x", net, kNone, kNone).title,
              "Multiple Recipients");
    // Topic and mode are passed on purpose: even with both, a query gets no header.
    EXPECT_FALSE(windowTitle(WindowType::Query, "bob", net, "topic", "+t").header);
}

}  // namespace
