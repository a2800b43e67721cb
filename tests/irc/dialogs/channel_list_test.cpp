// The List Channels rules: the LIST line, the engine's filter, safe file names and the file's lines.

#include "irc/dialogs/channel_list/channel_list_rules.h"

#include <gtest/gtest.h>

namespace irc::dialogs {
namespace {

TEST(ChannelList, BuildsTheLineAFilteringServerIsSent) {
    // Untouched fields still send both bounds. The space before the line feed belongs to the
    // expected line.
    EXPECT_EQ(serverListLine(ListFilterFields{}), "LIST >0 <9999 \n");
    // An emptied minimum drops its ">" part entirely instead of sending a bare sign. The remaining
    // parts keep a fixed order: user count, creation time, topic time, then the two masks.
    ListFilterFields fields{.minimumUsers = "",
                            .maximumUsers = "50",
                            .match = "*linux*",
                            .notMatch = "*spam*",
                            .createdAfter = "10",
                            .topicNotOlder = "5"};
    EXPECT_EQ(serverListLine(fields), "LIST <50 C>10 T<5 *linux* *spam* \n");
    // A line break typed into a field must not survive, or the text after it would reach the
    // server as a command of its own.
    fields.match = "a\r\nQUIT";
    EXPECT_EQ(serverListLine(fields).find('\r'), std::string::npos);
    EXPECT_TRUE(engineFilters(1));
    EXPECT_FALSE(engineFilters(4));
}

TEST(ChannelList, FiltersChannelsByCountAndMask) {
    // The minimum itself passes, so 5 users are enough and 4 are not. The maximum is blanked
    // explicitly because an untouched field brings its own default bound; with both blank and no
    // mask the filter is inactive.
    const ChannelFilter filter =
        channelFilter(ListFilterFields{.minimumUsers = "5", .maximumUsers = "", .match = "#l*"});
    EXPECT_TRUE(filter.passes("#linux", 5));
    EXPECT_FALSE(filter.passes("#linux", 4));
    EXPECT_FALSE(filter.passes("#other", 500));
    EXPECT_FALSE(channelFilter(ListFilterFields{.minimumUsers = "", .maximumUsers = ""}).active());
}

TEST(ChannelList, KeepsListFilesInTheUserDirectory) {
    EXPECT_EQ(defaultListFileName("irc.example.net"), "irc.example.net-list.txt");
    // Slashes, backslashes and colons become underscores while dots stay; without a separator,
    // ".." is an ordinary part of the file name.
    EXPECT_EQ(listFilePath("C:\\user\\", defaultListFileName("..\\..\\x")), "C:\\user\\.._.._x-list.txt");
    EXPECT_EQ(listFilePath("C:\\user\\", "a/b:c"), "C:\\user\\a_b_c");
}

TEST(ChannelList, ReadsWholeLinesAndSkipsBrokenOnes) {
    // Long enough to show that a topic of 3000 characters comes back whole.
    const std::string longTopic(3000, 't');
    // A line needs a channel and then a number: "#nocount" has no second word and in "#bad many
    // words" it is not a number, so both give no row. A missing topic is allowed, and the line end
    // is never part of it.
    const struct {
        std::string line;
        std::optional<std::string> channel;
        int users;
        std::string topic;
    } cases[] = {
        {"#linux 120 all about it\r\n", "#linux", 120, "all about it"},
        {"#quiet 3 \r\n", "#quiet", 3, ""},
        {"#long 9 " + longTopic + "\n", "#long", 9, longTopic},
        {"#nocount\r\n", std::nullopt, 0, ""},
        {"#bad many words\r\n", std::nullopt, 0, ""},
        {"\r\n", std::nullopt, 0, ""},
    };
    for (const auto& c : cases) {
        const auto row = parseListLine(c.line);
        ASSERT_EQ(row.has_value(), c.channel.has_value()) << c.line.substr(0, 20);
        if (row) {
            EXPECT_EQ(row->channel, *c.channel);
            EXPECT_EQ(row->users, c.users);
            EXPECT_EQ(row->topic, c.topic);
        }
    }
    EXPECT_EQ(listFileLine("#a", "3", "hi"), "#a 3 hi\r\n");
    // The number in braces is the connection id, the one in square brackets the count of channels.
    EXPECT_EQ(fetchedCaption("irc.example.net", 12, 20000), "irc.example.net{12}, [20000] channels.");
    EXPECT_EQ(fileCaption("irc.example.net", 7), "File read: irc.example.net, [7] channels.");
}

}  // namespace
}  // namespace irc::dialogs
