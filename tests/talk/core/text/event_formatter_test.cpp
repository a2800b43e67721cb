#include "talk/core/text/event_formatter.h"

#include <gtest/gtest.h>

namespace {

using talk::MessageRecord;
using talk::text::FormatEnvironment;
using talk::text::formatEvent;
using talk::text::LineKind;
using talk::text::Switch;

MessageRecord record(int code, const char* key, const char* sender, const char* text,
                     const char* x1 = nullptr, const char* x2 = nullptr) {
    MessageRecord r;
    r.code = code;
    r.key = talk::optionalText(key);
    r.sender = talk::optionalText(sender);
    r.text = talk::optionalText(text);
    r.extra1 = talk::optionalText(x1);
    r.extra2 = talk::optionalText(x2);
    r.time = 13 * 3600 + 30 * 60;  // 13:30 UTC on the first day
    return r;
}

// The line without its soft break marks, for reading.
std::string unmarked(std::string line) {
    std::erase(line, '\x06');
    return line;
}

std::string lineOf(const MessageRecord& r, const FormatEnvironment& environment = {},
                   Switch stamps = Switch::Off) {
    return formatEvent(r, 0, Switch::On, stamps, environment).line;
}

TEST(EventFormatter, MakesAChannelLineWithANickLink) {
    EXPECT_EQ(lineOf(record(1004, "#c", "bob", "hi")),
              "<bc999000000<fc000000000<lbbob\x01<<bob><\\l <fc000000000hi");
    // Without text the message is a blank; a sender holding a picture or a link is no nick link.
    EXPECT_EQ(lineOf(record(1004, "#c", "bob", nullptr)),
              "<bc999000000<fc000000000<lbbob\x01<<bob><\\l <fc000000000 ");
    MessageRecord prepared = record(1004, "#c",
                                    "<lc1.0:tooltip:\"t\":0:0:0\x01"
                                    "bob<\\l",
                                    "hi");
    prepared.prepared = true;
    EXPECT_EQ(lineOf(prepared),
              "<bc999000000<fc000000000<<<lc1.0:tooltip:\"t\":0:0:0\x01"
              "bob<\\l> <fc000000000hi");
}

TEST(EventFormatter, FillsTemplatesAndEscapesWhatIsNotPrepared) {
    const talk::settings::ColourTable colours;
    FormatEnvironment environment;
    environment.colours = &colours;
    EXPECT_EQ(lineOf(record(433, nullptr, nullptr, nullptr, "bob"), environment),
              "<bc999000000<fc000000000*** \x06"
              "bob: \x06Nickname \x06is \x06"
              "already \x06in \x06use.");
    EXPECT_EQ(unmarked(lineOf(record(351, nullptr, nullptr, "v1.0 irc.example :ok", "x"), environment)),
              "<bc999000000<fc000000000*** Server v1.0 irc.example :ok");
    EXPECT_EQ(unmarked(lineOf(record(471, nullptr, nullptr, nullptr, "#c"))),
              "<bc999000000<fc000000000*** #c:Cannot join #c: (+l) Channel full.");
    EXPECT_EQ(unmarked(lineOf(record(7, nullptr, nullptr, nullptr))),
              "<bc999000000<fc000000000*** Unknown Message (007)");
    EXPECT_EQ(unmarked(lineOf(record(9999, nullptr, nullptr, nullptr))),
              "<bc999000000<fc000000000*** Unknown Message (9999)");
    EXPECT_NE(lineOf(record(1005, "#c", "a<b", "u@h"), environment).find("a<<b"), std::string::npos);
    EXPECT_EQ(lineOf(record(1016, nullptr, nullptr, nullptr)), "<bc999000000<fc198255000*** Nothing");
    EXPECT_EQ(lineOf(record(1003, "bob", "bob", "x", nullptr, nullptr)).find("(null)"), std::string::npos);
}

TEST(EventFormatter, ShowsAFieldTheRecordLeavesOutAsNothing) {
    // What a malformed server line leaves out: a topic without its channel, a mode without its
    // text, a kick without its reason.
    EXPECT_EQ(unmarked(lineOf(record(332, nullptr, nullptr, "words"))),
              "<bc999000000<fc000000000*** Topic of : words");
    EXPECT_EQ(unmarked(lineOf(record(221, nullptr, nullptr, nullptr, nullptr))),
              "<bc999000000<fc000000000*** Your user mode is \"\"");
    EXPECT_EQ(lineOf(record(1018, nullptr, nullptr, nullptr, nullptr)).find("(null)"), std::string::npos);
}

TEST(EventFormatter, StampsEventsButNeverNumerics) {
    const talk::settings::ColourTable colours;
    FormatEnvironment environment;
    environment.colours = &colours;
    environment.timeStampsOn = true;
    environment.timeStampFormat = "[%H:%m %a]";
    const std::string join =
        formatEvent(record(1005, "#c", "bob", "u@h"), 0, Switch::On, Switch::Default, environment).line;
    EXPECT_EQ(unmarked(join), "<bc999000000<fc000146000[01:30 PM] *** bob (u@h) has joined channel #c");
    const std::string numeric =
        formatEvent(record(433, nullptr, nullptr, nullptr, "bob"), 0, Switch::On, Switch::On, environment)
            .line;
    EXPECT_EQ(numeric.find("[01"), std::string::npos);
    environment.timeStampFormat = "<%h>";
    EXPECT_EQ(talk::text::stampText(environment, Switch::Default, 0), "<<00> ");
}

TEST(EventFormatter, BuildsKickKillActionAndRuleLines) {
    EXPECT_EQ(unmarked(lineOf(record(1017, "#c", "bob", "bye", "eve"))),
              "<bc999000000<fc000000000*** eve has been kicked off channel #c by bob (bye)");
    EXPECT_EQ(lineOf(record(1014, nullptr, "irc.example", nullptr)),
              "<bc999000000<fc000000000*** You have been rejected by server irc.example");
    EXPECT_EQ(lineOf(record(1014, nullptr, "oper", nullptr)),
              "<bc999000000<fc000000000*** You have been killed by operator oper (No Reason Given)");
    const std::string longAction(3000, 'x');
    EXPECT_EQ(lineOf(record(1021, "me", "bob", longAction.c_str())).size(),
              std::string("<bc999000000<fc000000000* bob ").size() + 3000);
    const auto rule = formatEvent(record(2004, nullptr, nullptr, nullptr), 0, Switch::On, Switch::On, {});
    EXPECT_EQ(rule.line, "<<hr>");
    EXPECT_EQ(rule.prefix, "");
    EXPECT_EQ(rule.kind, LineKind::Rule);
}

TEST(ColourTag, FallsBackPerKindAndPart) {
    using talk::text::colourTag;
    const talk::settings::ColourTable empty = [] {
        talk::settings::ColourTable table;
        table.entries().clear();
        return table;
    }();
    EXPECT_EQ(colourTag(nullptr, 2000, 0), "<fc000128255");
    EXPECT_EQ(colourTag(nullptr, 2000, 2), "");
    EXPECT_EQ(colourTag(nullptr, 2002, 5), "<fc255000000");
    const talk::settings::ColourTable colours;
    EXPECT_EQ(colourTag(&colours, 2003, 1), "<fc156000156");
    EXPECT_EQ(colourTag(&colours, 1004, 0), "<fc000128255");
}

}  // namespace
