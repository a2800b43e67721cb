// The framer, the line parser, masks and the small text routines, as tables of cases.

#include "irc/engine/commands/outgoing_text.h"
#include "irc/engine/protocol/line_framer.h"
#include "irc/engine/protocol/mask_match.h"
#include "irc/engine/protocol/server_line.h"
#include "irc/engine/protocol/tokens.h"
#include "irc/engine/state/channel_changes.h"

#include <gtest/gtest.h>

namespace irc {
namespace {

// A line is handed out only once its line feed has arrived, however the feeds cut it. A bare line
// feed ends a line as well as a carriage return and line feed do, and the terminator stays in the
// returned text.
TEST(LineFramer, HandsOutOnlyWholeLines) {
    LineFramer framer;
    framer.feed(":a PRIVMSG #c :hel");
    EXPECT_FALSE(framer.next());
    framer.feed("lo\r\nPING :x\n");
    EXPECT_EQ(framer.next().value(), ":a PRIVMSG #c :hello\r\n");
    EXPECT_EQ(framer.next().value(), "PING :x\n");
    EXPECT_FALSE(framer.next());
}

TEST(LineFramer, CutsAnOverlongLineAndDiscardsItsRest) {
    LineFramer framer;
    const std::string text(2100, 'a');
    // The overlong line is spread over two feeds, so the framer has to know, across calls, that it
    // is still inside it. It comes to 15 + 1000 + 1100 + 13 characters before its line feed, and
    // its end reads like a command, which must not surface as one.
    framer.feed(":x PRIVMSG #c :" + text.substr(0, 1000));
    framer.feed(text.substr(0, 1100) + " QUIT :posing\nPING :next\n");
    const std::string first = framer.next().value();
    // The limit counts the terminator: a cut line is kMaxLine long with its line feed included.
    EXPECT_EQ(first.size(), LineFramer::kMaxLine);
    EXPECT_EQ(first.back(), '\n');
    // The tail never becomes a line of its own.
    EXPECT_EQ(framer.next().value(), "PING :next\n");
}

TEST(ServerLine, SplitsSenderCommandAndParameters) {
    const ServerLine line = parseServerLine(":nick!~user@host PRIVMSG #chan :hello world");
    EXPECT_EQ(line.sender, "nick");
    EXPECT_EQ(line.userHost, "~user@host");
    EXPECT_EQ(line.user, "~user");
    EXPECT_EQ(line.host, "host");
    // The full mask drops the tilde in front of the user, while userHost and user keep it.
    EXPECT_EQ(line.fullMask(), "nick!user@host");
    EXPECT_EQ(line.command, "PRIVMSG");
    EXPECT_EQ(line.params, (std::vector<std::string>{"#chan", "hello world"}));

    const ServerLine ping = parseServerLine("PING :irc.example.net");
    EXPECT_EQ(ping.sender, "");
    EXPECT_FALSE(ping.userHost);
    EXPECT_EQ(ping.params, (std::vector<std::string>{"irc.example.net"}));

    const ServerLine noAt = parseServerLine(":nick!user NOTICE x :y");
    // Without an @ everything after the ! counts as the host and the user stays unset.
    EXPECT_EQ(noAt.host, "user");
    EXPECT_FALSE(noAt.user);

    const ServerLine many = parseServerLine("CMD 1 2 3 4 5 6 7 8 9 10 11");
    // The ninth parameter takes the rest of the line unsplit, so eleven words give nine
    // parameters.
    ASSERT_EQ(many.params.size(), 9u);
    EXPECT_EQ(many.params[8], "9 10 11");

    // Only a colon at the start of a word opens the trailing parameter; the one inside a:b is
    // plain text.
    EXPECT_EQ(parseServerLine("CMD a:b :c d").params, (std::vector<std::string>{"a:b", "c d"}));
}

TEST(MatchMask, FollowsItsOwnWildcards) {
    struct Case {
        const char* mask;
        const char* text;
        bool matches;
    };
    // Case folding also pairs [ ] with { }. A * crosses blanks where % does not, ? needs a
    // character, and a backslash makes the next character literal. A run of stars is not the same
    // as one star: ab* matches "ab", ab** does not.
    const Case cases[] = {
        {"*!*@*.EXAMPLE.com", "Bob!user@a.example.COM", true},
        {"[x]*", "{x}y", false},
        {"a%c", "ab c", false},
        {"a*c", "ab c", true},
        {"a?c", "ac", false},
        {"a~c", "abc", true},
        {"a\\*", "a*", true},
        {"a\\*", "ab", false},
        {"\\a*", "abc", true},
        {"ab*", "ab", true},
        {"ab**", "ab", false},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything at all", true},
        {"joe!*@*", "joe!x@y", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchMask(c.mask, c.text), c.matches) << c.mask << " vs " << c.text;
    }
}

TEST(MatchMask, StaysQuickOnManyStars) {
    // The text holds no b, so the match must fail. A matcher that retried every split among 200
    // stars would practically never return; the test would hang rather than report a wrong value.
    const std::string mask = std::string(200, '*') + "b";
    const std::string text(3000, 'a');
    EXPECT_FALSE(matchMask(mask, text));
}

TEST(Tokens, SplitsWordsAndUserHosts) {
    std::string_view rest = "   ";
    EXPECT_FALSE(splitToken(rest));
    EXPECT_EQ(rest, "");
    // splitToken moves the caller's view forward and takes just one blank after the word, so the
    // second blank is still at the front of the rest.
    rest = "one  two";
    EXPECT_EQ(splitToken(rest).value(), "one");
    EXPECT_EQ(rest, " two");

    UserHostParts parts;
    EXPECT_EQ(maskFromUserHost("~u@10.0.0.1", parts), UserHostSplit::NumericHost);
    EXPECT_EQ(parts.user, "~u");
    EXPECT_EQ(maskFromUserHost("u@localhost", parts), UserHostSplit::BadMask);
    EXPECT_EQ(maskFromUserHost("u@example.com", parts), UserHostSplit::Ok);
    EXPECT_EQ(parts.domain, "example.com");
    // The domain is the last two labels. What stands before it goes to leadingLabels without the
    // joining dot, so a.b.example.com gives "a.b".
    EXPECT_EQ(parts.leadingLabels, "");
    EXPECT_EQ(maskFromUserHost("u@a.b.example.com", parts), UserHostSplit::Ok);
    EXPECT_EQ(parts.leadingLabels, "a.b");
    EXPECT_EQ(parts.domain, "example.com");
}

TEST(BanMasks, AreBuiltFromTheAddressAsTheServerSentIt) {
    struct Case {
        int type;
        const char* userHost;
        const char* mask;
    };
    // Types 5 to 9 put the nick where 0 to 4 have a star. A long user keeps its last nine
    // characters: abcdefghijkl becomes defghijkl. With no labels before the domain the star joins
    // it directly, as in *example.com, and a numeric host loses its last number to a star.
    const Case cases[] = {
        {3, "~abcdefghijkl@a.b.example.com", "*!*defghijkl@*.example.com"},
        {3, "joe@example.com", "*!*joe@*example.com"},
        {0, "~joe@a.example.com", "*!~joe@a.example.com"},
        {5, "~joe@a.example.com", "bob!~joe@a.example.com"},
        {4, "joe@example.com", "*!*@*example.com"},
        {8, "joe@example.com", "bob!*joe@*example.com"},
        {9, "joe@example.com", "bob!*@*example.com"},
        {2, "joe@a.example.com", "*!*@a.example.com"},
        {7, "joe@a.example.com", "bob!*@a.example.com"},
        {1, "joe@10.1.2.3", "*!joe@10.1.2.*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(banMaskFor(c.type, "bob", c.userHost).mask.value_or("<none>"), c.mask) << c.type;
    }
    EXPECT_EQ(banMaskFor(10, "bob", "joe@a.example.com").error, BanMaskError::UnknownType);
    EXPECT_EQ(banMaskFor(3, "bob", "joe@localhost").error, BanMaskError::BadMask);
}

TEST(OutgoingText, TurnsTagsIntoIrcCodes) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    // The expected strings are split after \x03 because a hex escape swallows all hex digits that
    // follow it. Colours go to a palette number, always two digits, so #FE0101 gives the same 04
    // as #FF0000. A background needs a foreground before it: 01 when none was given. Entities are
    // decoded once, so &amp;lt; ends as &lt;.
    const Case cases[] = {
        {"<FONT COLOR=\"#FF0000\">hi</FONT>",
         "\x03"
         "04hi"},
        {"<FONT COLOR=#FE0101>x",
         "\x03"
         "04x"},
        {"<FONT COLOR=\"#0000FF\" BACK=\"transparent\">x",
         "\x03"
         "12\x03"
         "12,99x"},
        {"<FONT BACK=\"#FFFFFF\">x",
         "\x03"
         "01,00x"},
        {"<B>x</B>", "\x02x\x02"},
        {"<U>x</U>", "\x1fx\x1f"},
        {"a<IMG SRC=\"p.gif\">b", "ab"},
        {"&amp;lt;", "&lt;"},
        {"&gt;", "&gt;"},
        {"<P>x", "x"},
        {"a < b", "a < b"},
        {"<FONT COLOR=\"#FF0000\"><B>a&lt;b</B></FONT>",
         "\x03"
         "04\x02"
         "a<b\x02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertOutgoing(c.typed), c.sent) << c.typed;
    }
}

TEST(OutgoingText, StripsEveryFormattingCodeForAPlainList) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A colour number takes two digits at most, so 1234 leaves "34", and a comma after it goes
    // even when no digits follow. Tab and bell are dropped, while bytes above 0x7F stay, which
    // keeps UTF-8 text whole.
    const Case cases[] = {
        {"\x03"
         "4,12text",
         "text"},
        {"\x03"
         "4,text",
         "text"},
        {"\x03"
         "12"
         "34",
         "34"},
        {"\x02"
         "bold\x02 \x1funder\x1f \x16rev\x0f \x1ditalic",
         "bold under rev italic"},
        {"\x03"
         "x\x02",
         "x"},
        {"tab\tand bell\x07", "taband bell"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stripFormattingCodes(c.text), c.plain) << c.text;
    }
}

}  // namespace
}  // namespace irc
