/*
 * Checks the steps that turn IRC control bytes into markup, remove them for plain window text, and
 * prepare text for display. Colour and style codes are converted by separate functions, each
 * taking a switch that turns formatting off. stripIrcCodes yields text without codes, and
 * escapeForDisplay adds soft break marks and handles tabs and line breaks. Running the display
 * step on its own output must change nothing.
 */
#include "talk/core/text/irc_codes.h"

#include <gtest/gtest.h>

namespace {

using talk::text::convertColourCodes;
using talk::text::convertStyleCodes;
using talk::text::TextFormatting;

TEST(IrcColourCodes, BecomeMarkupColours) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The literals are split after \x03 because a C++ hex escape takes every hex digit that
    // follows, so "\x034" would be a different character.
    const Case cases[] = {
        {"\x03"
         "4red",
         "<fc255000000red"},
        {"\x03"
         "4,12x",
         "<fc255000000<bc000000255x"},
        {"\x03"
         "12,99x",
         "<fc000000255<bc999000000x"},
        {"\x03x", "<fc999000000<bc999000000x"},
        {"\x03"
         "20x",
         "x"},
        {"\x03"
         "4,x",
         "<fc255000000,x"},
        {"\x03"
         "123",
         "<fc000000255"
         "3"},
        {"a\x03"
         "4b\x03"
         "c",
         "a<fc255000000b<fc999000000<bc999000000c"},
    };
    // At most two digits are read, so "123" is colour 12 and a literal "3". A comma belongs to the
    // code only when a digit follows it, so "4,x" keeps its comma. Number 20 gives no colour, but
    // its digits are still removed.
    for (const Case& c : cases) {
        EXPECT_EQ(convertColourCodes(c.text, TextFormatting::On), c.expected) << c.text;
    }
}

TEST(IrcColourCodes, OnlyRestoreTheDefaultsWithFormattingOff) {
    // The digits "4,2" are still consumed, so they do not show up as text. Style bytes simply
    // disappear.
    EXPECT_EQ(convertColourCodes("\x03"
                                 "4,2x",
                                 TextFormatting::Off),
              "<fc999000000<bc999000000x");
    EXPECT_EQ(convertStyleCodes("\x02"
                                "b\x1fu",
                                TextFormatting::Off),
              "bu");
}

TEST(IrcStyleCodes, AlternateAndStayOpenAtTheEnd) {
    // One byte both opens and closes: the first \x02 gives "<h", the second "<\\h", and the third
    // opens again with nothing added to close it.
    EXPECT_EQ(convertStyleCodes("\x02"
                                "a\x02"
                                "b\x02"
                                "c",
                                TextFormatting::On),
              "<ha<\\hb<hc");
    // \x0f passes through this step unchanged.
    EXPECT_EQ(convertStyleCodes("\x1fu\x1f\x0f", TextFormatting::On), "<uu<\\u\x0f");
}

TEST(IrcCodes, LeaveAPlainTextForAWindowText) {
    const struct {
        std::string_view topic;
        std::string_view shown;
    } cases[] = {
        {"\x02Welcome\x02 to \x1F#c\x1F", "Welcome to #c"},
        {"\x03"
         "4,12red on blue\x03 plain\x0f \x16reverse\x1d",
         "red on blue plain reverse"},
        {"\x03"
         "123 keeps its third digit, \x03"
         "4,x a comma without a digit",
         "3 keeps its third digit, ,x a comma without a digit"},
        {"tab\there\x01\x7f", "tab here"},
        {"r\xE9sum\xE9", "r\xE9sum\xE9"},
    };
    // The tab becomes a blank so that the words stay apart, while the other control bytes vanish.
    // \xE9 is kept, since bytes above \x7F are text here.
    for (const auto& c : cases) {
        EXPECT_EQ(talk::text::stripIrcCodes(c.topic), c.shown) << c.topic;
    }
}

TEST(DisplayEscape, MarksBlanksAndFlattensLineBreaksOnce) {
    using talk::text::escapeForDisplay;
    // The ordinary blank gets a \x06 after it, where the line may be broken. \r and \n each become
    // a blank without a mark, hence the two blanks before "c".
    EXPECT_EQ(escapeForDisplay("a b\r\nc", 0),
              "a \x06"
              "b  c");
    // With 2 as the second argument the line feed survives.
    EXPECT_EQ(escapeForDisplay("a\nb", 2), "a\nb");
    const std::string once = escapeForDisplay("x  y\x06z", 0);
    EXPECT_EQ(escapeForDisplay(once, 0), once);
}

TEST(DisplayEscape, SpacesATabToTheNextStopCountingOnlyDrawnCharacters) {
    using talk::text::escapeForDisplay;
    const auto plain = [](std::string text) {
        std::erase(text, '\x06');
        return text;
    };
    // Stops lie eight columns apart. "Channel" fills 7, so one blank follows; "Level" ends at
    // column 13, so three blanks lead to 16.
    EXPECT_EQ(plain(escapeForDisplay("Channel\tLevel\tReason", 0)), "Channel Level   Reason");
    // Codes take no column, "<<" takes one, and a line feed starts the count again.
    EXPECT_EQ(plain(escapeForDisplay("<fc255000000a<<b\tc\nxy\tz", 2)), "<fc255000000a<<b     c\nxy      z");
    // A tab that already stands on a stop moves a full eight columns on, so two tabs give 16
    // blanks.
    EXPECT_EQ(plain(escapeForDisplay("\t\tx", 0)), std::string(16, ' ') + "x");
    const std::string once = escapeForDisplay("a\tb c", 0);
    EXPECT_EQ(once.find('\t'), std::string::npos);
    EXPECT_EQ(escapeForDisplay(once, 0), once);
}

}  // namespace
