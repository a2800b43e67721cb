// The Channel Manager's OK: the lines an operator's changes make, the checks, and what a plain
// member may do.

#include "irc/dialogs/channel_manager/channel_form.h"

#include <gtest/gtest.h>

namespace irc::dialogs {
namespace {

// Each test builds a stored channel record, copies it into a form with formFromRecord, edits the
// form as a user would, and compares the check and the lines that applyChannelForm returns. The
// record is what the channel has and the form is what the user wants, so the lines are the
// difference between the two. The boolean passed to applyChannelForm and formAccess says whether
// the user is an operator. No engine or window is involved. A record gets its key "secret" or its
// limit 30 only when the matching mode bit is set.
ChannelRecord channel(std::uint8_t modes, std::optional<std::string> topic = "old topic") {
    ChannelRecord record;
    record.name = "#test";
    record.modes = modes;
    record.topic = std::move(topic);
    if (modes & kModeKey) {
        record.key = "secret";
    }
    if (modes & kModeLimit) {
        record.limit = 30;
    }
    return record;
}

// stored holds the record's mode bits and checked the bits ticked in the form, while key and limit
// are the texts of their boxes. Empty lines mean that nothing may be sent.
struct Case {
    const char* what;
    std::uint8_t stored;
    std::uint8_t checked;
    std::string key;
    std::string limit;
    std::vector<std::string> lines;
};

// Changes that carry a value come first, each followed by a space, and the plain flags come after
// them. With n stored and n, m and l ticked, n is left out and "+l 20 " is followed by "+m".
// Dropping a limit needs no value, so "-l" stands among the flags. The trailing spaces count,
// because whole strings are compared.
TEST(ChannelManager, TurnsAnOperatorsChangesIntoOneModeLine) {
    const Case cases[] = {
        {"moderated and a limit",
         kModeNoOutside,
         kModeNoOutside | kModeModerated | kModeLimit,
         "",
         "20",
         {"MODE #test +l 20 +m\n"}},
        {"nothing changed", kModeNoOutside | kModeTopicLock, kModeNoOutside | kModeTopicLock, "", "", {}},
        {"the limit is always repeated", kModeLimit, kModeLimit, "", "30", {"MODE #test +l 30 \n"}},
        {"a new key", 0, kModeKey, "k1", "", {"MODE #test +k k1 \n"}},
        {"the key removed", kModeKey, 0, "", "", {"MODE #test -k secret \n"}},
        {"a changed key replaces the stored one",
         kModeKey,
         kModeKey,
         "other",
         "",
         {"MODE #test -k secret +k other \n"}},
        {"limit dropped and invite only", kModeLimit, kModeInviteOnly, "", "", {"MODE #test +i-l\n"}},
        {"every flag off",
         kModeModerated | kModeNoOutside | kModePrivate | kModeSecret | kModeTopicLock,
         0,
         "",
         "",
         {"MODE #test -m-n-p-s-t\n"}},
    };
    for (const Case& c : cases) {
        const ChannelRecord record = channel(c.stored);
        // The form keeps the record's own topic here, so no TOPIC line mixes with the mode lines.
        ChannelForm form = formFromRecord(record);
        form.modes = c.checked;
        // This overwrites the key copied from the record, so the "secret" in "-k secret" can only
        // come from the record itself.
        form.key = c.key;
        form.limit = c.limit;
        const ChannelFormResult result = applyChannelForm(record, true, form);
        EXPECT_EQ(result.check, ChannelFormCheck::Ok) << c.what;
        EXPECT_EQ(result.lines, c.lines) << c.what;
    }
}

TEST(ChannelManager, RefusesAKeyOrLimitBoxWithoutItsValueAndSendsNothing) {
    const ChannelRecord record = channel(0);
    ChannelForm form = formFromRecord(record);
    // The changed topic would give a line of its own, so the empty result below shows that a
    // failed check holds back the topic as well as the modes.
    form.topic = "new topic";
    form.modes = kModeKey;
    ChannelFormResult result = applyChannelForm(record, true, form);
    EXPECT_EQ(result.check, ChannelFormCheck::KeyRequired);
    EXPECT_STREQ(checkText(result.check), "Error: Key value required!");
    EXPECT_TRUE(result.lines.empty());
    // Replacing the bits unticks the key, so the check gets as far as the limit, whose text is
    // still empty.
    form.modes = kModeLimit;
    result = applyChannelForm(record, true, form);
    EXPECT_STREQ(checkText(result.check), "Error: Limit value required!");
}

TEST(ChannelManager, SendsATopicAsOneLine) {
    const ChannelRecord record = channel(kModeTopicLock);
    ChannelForm form = formFromRecord(record);
    // A line break ends an IRC command, so the rest of a raw topic would reach the server as
    // further commands. Both "\r\n" and a lone "\n" become one space.
    form.topic = "first line\r\nsecond\nthird";
    EXPECT_EQ(applyChannelForm(record, true, form).lines,
              std::vector<std::string>{"TOPIC #test :first line second third\n"});
    // An unchanged topic is not sent again; one on a channel without a topic is.
    form.topic = "old topic";
    EXPECT_TRUE(applyChannelForm(record, true, form).lines.empty());
    const ChannelRecord bare = channel(0, std::nullopt);
    form = formFromRecord(bare);
    form.topic = "hello";
    // The user is no operator here, but the channel has no topic lock, so the topic may still be
    // set.
    EXPECT_EQ(applyChannelForm(bare, false, form).lines, std::vector<std::string>{"TOPIC #test :hello\n"});
}

TEST(ChannelManager, APlainMemberChangesOnlyAnOpenTopic) {
    const ChannelRecord locked = channel(kModeTopicLock);
    ChannelForm form = formFromRecord(locked);
    form.topic = "mine";
    form.modes = kModeModerated;
    EXPECT_TRUE(applyChannelForm(locked, false, form).lines.empty());
    EXPECT_FALSE(formAccess(locked, false).topic);
    EXPECT_FALSE(formAccess(locked, false).modes);

    const ChannelRecord open = channel(0);
    // The form still has the moderated box ticked, yet only the topic line comes out: a plain
    // member's mode changes are dropped without an error.
    EXPECT_EQ(applyChannelForm(open, false, form).lines, std::vector<std::string>{"TOPIC #test :mine\n"});
    EXPECT_TRUE(formAccess(open, false).topic);
}

TEST(ChannelManager, ShowsEmptyCellsForAnUnknownSetterOrTime) {
    const BanRow unknown = banRow(BanEntry{"*!*@bad.example", std::nullopt, -1}, 0);
    EXPECT_EQ(unknown.setBy, "");
    EXPECT_EQ(unknown.date, "");
    // The time counts seconds from 1970 in UTC: 8581 whole days lead to June 30 1993, and the
    // remaining 85748 seconds are 23:49:08.
    const BanRow known = banRow(BanEntry{"*!*@bad.example", "ann", 741484148}, 0);
    EXPECT_EQ(known.setBy, "ann");
    EXPECT_EQ(known.date, "Wed Jun 30 23:49:08 1993");
}

}  // namespace
}  // namespace irc::dialogs
