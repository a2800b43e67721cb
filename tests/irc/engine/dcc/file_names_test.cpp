/*
 * Checks on fixed strings how an offered name becomes a local one, how a path is cut down to the
 * name to offer, and how a command line is split into words.
 */
#include "irc/engine/dcc/file_names.h"

#include <gtest/gtest.h>

#include "irc/engine/dcc/command_words.h"

namespace {

TEST(DccFileNames, ReceivedNamesStayInTheirFolder) {
    struct Case {
        const char* offered;
        const char* local;
    };
    // Separators become `_` everywhere, but dots only in the leading run: in ../x/../y the dots
    // after x stay. Device names get a `_` in front even with an extension, and trailing dots and
    // blanks are dropped.
    const Case cases[] = {
        {"../x/../y", "___x_.._y"},
        {"..\\..\\windows\\system.ini", "______windows_system.ini"},
        {"..", "__"},
        {"", "_"},
        {"x\"y", "x_y"},
        {"a:b", "a_b"},
        {"NUL", "_NUL"},
        {"con.txt", "_con.txt"},
        {"COM1", "_COM1"},
        {"what?*<>|.txt", "what_____.txt"},
        {"line\r\nbreak", "line__break"},
        {"trailing. ", "trailing"},
        {".hidden", "_hidden"},
        {"a b.bin", "a b.bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(irc::dcc::receivedFileName(c.offered), c.local) << c.offered;
    }
}

TEST(DccFileNames, OfferedNamesAreTheBaseName) {
    // The flag decides whether blanks in the name become `_`.
    EXPECT_EQ(irc::dcc::offeredFileName("C:\\files\\a b.bin", true), "a_b.bin");
    EXPECT_EQ(irc::dcc::offeredFileName("C:\\files\\a b.bin", false), "a b.bin");
    EXPECT_EQ(irc::dcc::offeredFileName("plain.bin", false), "plain.bin");
}

TEST(DccCommandWords, QuotedWordsAndTheUnsplitRest) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(irc::dcc::splitDccArgs("/dcc  get bob \"my file.txt\" \"C:\\dl\\x.txt\""),
              (Words{"/dcc", "get", "bob", "my file.txt", "C:\\dl\\x.txt"}));
    // Text stuck to a closing quote is dropped up to the next blank.
    EXPECT_EQ(irc::dcc::splitDccArgs("/dcc close \"a\"tail b"), (Words{"/dcc", "close", "a", "b"}));
    // Nine words are split off; the tenth is the whole rest, inner blanks included.
    EXPECT_EQ(irc::dcc::splitDccArgs("1 2 3 4 5 6 7 8 9 ten and  the rest"),
              (Words{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten and  the rest"}));
    // An open quote gives no result at all, while a blank line gives an empty list.
    EXPECT_EQ(irc::dcc::splitDccArgs("/dcc get \"open"), std::nullopt);
    EXPECT_EQ(irc::dcc::splitDccArgs("   "), Words{});
}

}  // namespace
