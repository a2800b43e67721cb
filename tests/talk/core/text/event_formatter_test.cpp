/*
 * Builds message records by hand, formats them with formatEvent and compares the resulting line
 * with the expected markup. Most tests read the line through a helper that removes colour codes
 * and soft break marks, so they check wording and order alone. Tests about colours or break marks
 * read the raw line instead. The environment carries the colour table and the time stamp settings,
 * and the last test asks colourTag directly, with and without a table.
 */
#include "talk/core/text/event_formatter.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using talk::MessageRecord;
using talk::text::FormatEnvironment;
using talk::text::formatEvent;
using talk::text::LineKind;
using talk::text::Switch;
using Code = sdk::EventCode;

// Null arguments stand for fields that a case leaves out. The mask comes last because few events
// use it, though some carry their main word there, such as the nick in nicknameInUse.
MessageRecord record(Code code, const char* key, const char* sender, const char* text,
                     const char* formattedText = nullptr, const char* mask = nullptr) {
    MessageRecord r;
    r.code = code;
    r.windowKey = talk::optionalText(key);
    r.nick = talk::optionalText(sender);
    r.text = talk::optionalText(text);
    r.formattedText = talk::optionalText(formattedText);
    r.mask = talk::optionalText(mask);
    r.time = 13 * 3600 + 30 * 60;  // 13:30 UTC on the first day
    return r;
}

/// The line without its colour codes and soft break marks: the parts and their order, whatever
/// colours the table gives. An escaped "<<" stays as it is.
std::string uncoloured(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Must be tested before the colour codes. In "<<fc255000000" the second "<" would
        // otherwise look like the start of a code, and literal text would vanish.
        if (line.compare(i, 2, "<<") == 0) {
            out += "<<";
            ++i;
        } else if ((line.compare(i, 3, "<fc") == 0 || line.compare(i, 3, "<bc") == 0) &&
                   i + 12 <= line.size() &&
                   std::all_of(line.begin() + i + 3, line.begin() + i + 12,
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            // A code is 12 bytes, "<fc" or "<bc" and nine digits. The loop's own step adds the
            // twelfth, so "<fc000128255hi" goes on at "h". The length test before it keeps the
            // digit range inside the line.
            i += 11;
        } else if (line[i] != '\x06') {
            out += line[i];
        }
    }
    return out;
}

std::string lineOf(const MessageRecord& r, const FormatEnvironment& environment = {},
                   Switch stamps = Switch::Off) {
    return formatEvent(r, 0, Switch::On, stamps, environment).line;
}

std::string textOf(const MessageRecord& r, const FormatEnvironment& environment = {}) {
    // Comparisons made through here cannot notice a wrong colour or a missing break mark. Use
    // lineOf where those matter.
    return uncoloured(lineOf(r, environment));
}

TEST(EventFormatter, MakesAChannelLineWithANickLink) {
    // The nick link is "<lb", the nick, a \x01 byte, the visible label and "<\\l". The label
    // "<<bob>" is drawn as "<bob>", because "<<" is one escaped angle.
    EXPECT_EQ(textOf(record(Code::channelMessage, "#c", "bob", "hi")), "<lbbob\x01<<bob><\\l hi");
    // Without text the message is a blank; a sender holding a picture or a link is no nick link.
    EXPECT_EQ(textOf(record(Code::channelMessage, "#c", "bob", nullptr)), "<lbbob\x01<<bob><\\l  ");
    MessageRecord prepared = record(Code::channelMessage, "#c",
                                    "<lc1.0:tooltip:\"t\":0:0:0\x01"
                                    "bob<\\l",
                                    "hi");
    // Marks the fields as markup already, so the sender's link code is kept instead of being
    // escaped. The line then puts "<<" and ">" around the sender without a "<lb" link of its own.
    prepared.prepared = true;
    EXPECT_EQ(textOf(prepared),
              "<<<lc1.0:tooltip:\"t\":0:0:0\x01"
              "bob<\\l> hi");
}

// Each case pairs a record with its whole line. Unknown codes are padded to three digits, so 7
// gives "007", while 9999 keeps its four. The unprepared nick "a<b" comes out as "a<<b", and a
// mode change with no fields still yields a line.
TEST(EventFormatter, FillsTemplatesAndEscapesWhatIsNotPrepared) {
    const struct {
        MessageRecord record;
        std::string text;
    } cases[] = {
        {record(Code::nicknameInUse, nullptr, nullptr, nullptr, "bob"),
         "*** bob: Nickname is already in use."},
        {record(Code::version, nullptr, nullptr, "v1.0 irc.example :ok", "x"),
         "*** Server v1.0 irc.example :ok"},
        {record(Code::channelIsFull, nullptr, nullptr, nullptr, "#c"),
         "*** #c:Cannot join #c: (+l) Channel full."},
        {record(Code{7}, nullptr, nullptr, nullptr), "*** Unknown Message (007)"},
        {record(Code{9999}, nullptr, nullptr, nullptr), "*** Unknown Message (9999)"},
        {record(Code::otherJoined, "#c", "a<b", "u@h"), "*** a<<b (u@h) has joined channel #c"},
        {record(Code::channelModeChanged, nullptr, nullptr, nullptr), "*** Nothing"},
    };
    // Declared outside the environment, which only holds its address, so the table must live as
    // long as the environment is used.
    const talk::settings::ColourTable colours;
    FormatEnvironment environment;
    environment.colours = &colours;
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.record, environment), c.text);
    }
    // Soft break marks let the wrap cut a template's words.
    EXPECT_NE(lineOf(cases[0].record).find("Nickname \x06is"), std::string::npos);
}

TEST(EventFormatter, ShowsAFieldTheRecordLeavesOutAsNothing) {
    // What a malformed server line leaves out: a topic without its channel, a mode without its
    // text, a kick without its reason, a query line without its mask.
    EXPECT_EQ(textOf(record(Code::topicIs, nullptr, nullptr, "words")), "*** Topic of : words");
    // The quotes of the template stay, with nothing between them, when the mode text is absent.
    EXPECT_EQ(textOf(record(Code::userModeIs, nullptr, nullptr, nullptr, nullptr)),
              "*** Your user mode is \"\"");
    // "(null)" is what some C libraries print for a null string argument, so finding it would mean
    // that an absent field reached the output as a null pointer.
    EXPECT_EQ(lineOf(record(Code::ownKicked, nullptr, nullptr, nullptr, nullptr)).find("(null)"),
              std::string::npos);
    EXPECT_EQ(lineOf(record(Code::privateMessage, "bob", "bob", "x")).find("(null)"), std::string::npos);
}

TEST(EventFormatter, StampsEventsButNeverNumerics) {
    FormatEnvironment environment;
    environment.timeStampsOn = true;
    environment.timeStampFormat = "[%H:%m %a]";
    // Switch::Default follows timeStampsOn, which is true here. The record's 13:30 becomes "01:30
    // PM", because %H counts twelve hours and %a names the half of the day.
    const std::string join = formatEvent(record(Code::otherJoined, "#c", "bob", "u@h"), 0, Switch::On,
                                         Switch::Default, environment)
                                 .line;
    EXPECT_EQ(uncoloured(join), "[01:30 PM] *** bob (u@h) has joined channel #c");
    // Even Switch::On adds no stamp to a numeric reply. A stamp would have begun with "[01".
    const std::string numeric = formatEvent(record(Code::nicknameInUse, nullptr, nullptr, nullptr, "bob"), 0,
                                            Switch::On, Switch::On, environment)
                                    .line;
    EXPECT_EQ(numeric.find("[01"), std::string::npos);
    environment.timeStampFormat = "<%h>";
    // The format's own "<" is escaped to "<<", so a stamp cannot open a markup code. Time 0 gives
    // hour "00", and one blank separates the stamp from the line.
    EXPECT_EQ(talk::text::stampText(environment, Switch::Default, 0), "<<00> ");
}

TEST(EventFormatter, BuildsKickKillActionAndRuleLines) {
    // The nick field holds the one who kicks and the mask the one who is kicked, so swapping them
    // would reverse the sentence.
    EXPECT_EQ(textOf(record(Code::otherKicked, "#c", "bob", "bye", "eve")),
              "*** eve has been kicked off channel #c by bob (bye)");
    // The sender decides the wording: "irc.example" reads as a server that rejects, "oper" as an
    // operator who kills. Only the operator's line fills in for a missing reason.
    EXPECT_EQ(textOf(record(Code::kill, nullptr, "irc.example", nullptr)),
              "*** You have been rejected by server irc.example");
    EXPECT_EQ(textOf(record(Code::kill, nullptr, "oper", nullptr)),
              "*** You have been killed by operator oper (No Reason Given)");
    // Far longer than an ordinary chat line, to show that the action text is not cut.
    const std::string longAction(3000, 'x');
    EXPECT_EQ(textOf(record(Code::privateAction, "me", "bob", longAction.c_str())), "* bob " + longAction);
    // Stamps are on, yet a focus line has an empty prefix. Its kind is what sets it apart from
    // text lines such as the action below.
    const auto rule =
        formatEvent(record(Code::focusLine, nullptr, nullptr, nullptr), 0, Switch::On, Switch::On, {});
    EXPECT_EQ(rule.prefix, "");
    EXPECT_EQ(rule.kind, LineKind::Rule);
    EXPECT_EQ(
        formatEvent(record(Code::channelAction, "#c", "bob", "waves"), 0, Switch::On, Switch::On, {}).kind,
        LineKind::Ordinary);
}

TEST(EventFormatter, ColoursTheLineAndTheMessageByTheTable) {
    const talk::settings::ColourTable colours;
    FormatEnvironment environment;
    environment.colours = &colours;
    // The line's colour before the nick, the message text's before the text.
    EXPECT_EQ(lineOf(record(Code::channelMessage, "#c", "bob", "hi"), environment),
              "<bc999000000<fc000128255<lbbob\x01<<bob><\\l <fc000000000hi");
    // Two codes of 12 characters each make 24, so this compares the background and the line's
    // colour and leaves the words out.
    EXPECT_EQ(lineOf(record(Code::otherJoined, "#c", "bob", "u@h"), environment).substr(0, 24),
              "<bc999000000<fc000146000");
    // The echo of a line sent to a chat wears the colours of the own private message.
    talk::settings::ColourTable echo;
    // Changing red to 1 in the own private message entry alone makes it recognisable. The echo's
    // line can start with "<fc001" only if it takes its colour from that entry and not from one of
    // its own.
    for (auto& entry : echo.entries()) {
        if (entry.kind == sdk::of(Code::ownPrivateMessage)) {
            entry.red = 1;
        }
    }
    environment.colours = &echo;
    EXPECT_TRUE(lineOf(record(Code::ownMessageEcho, "bob", "me", "hi"), environment)
                    .starts_with("<bc999000000<fc001"));
}

TEST(ColourTag, FallsBackPerKindAndPart) {
    using talk::text::colourKindOf;
    using talk::text::colourTag;
    // Without a table the answer depends on both kind and part: part 0 of an incoming message has
    // a built-in colour, part 2 has none and gives an empty string, which leaves the colour in
    // force unchanged.
    EXPECT_EQ(colourTag(nullptr, colourKindOf(Code::incomingMessage), 0), "<fc000128255");
    EXPECT_EQ(colourTag(nullptr, colourKindOf(Code::incomingMessage), 2), "");
    EXPECT_EQ(colourTag(nullptr, colourKindOf(Code::information), 5), "<fc255000000");
    const talk::settings::ColourTable colours;
    // Every action line takes the one action colour, whatever part is asked.
    EXPECT_EQ(colourTag(&colours, colourKindOf(Code::action), 1), "<fc156000156");
    EXPECT_EQ(colourTag(&colours, colourKindOf(Code::channelMessage), 0), "<fc000128255");
}

}  // namespace
