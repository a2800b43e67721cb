/*
 * Checks percent encoding and decoding, the replacement helper and the reading of plain text out
 * of markup. Encoding and decoding are tested one by one and then as a round trip. The markup test
 * shows them in use, with an encoded address inside a link being read back.
 */
#include "talk/core/text/percent_encoding.h"

#include <gtest/gtest.h>

#include "talk/core/text/markup_reader.h"
#include "talk/core/text/replace_text.h"

namespace {

using talk::text::percentDecode;
using talk::text::percentEncode;

TEST(PercentEncoding, KeepsOnlyLettersDigitsAndUnderscore) {
    EXPECT_EQ(percentEncode("a b"), "a%20b");
    EXPECT_EQ(percentEncode("x-y.z"), "x%2Dy%2Ez");
    EXPECT_EQ(percentEncode("_A9"), "_A9");
    // A byte above \x7F is encoded as its own value, not as a negative number, with capital hex
    // digits.
    EXPECT_EQ(percentEncode("\xe9"), "%E9");
    EXPECT_EQ(percentEncode(""), "");
}

TEST(PercentEncoding, DecodesEitherCaseAndDropsZeroBytes) {
    EXPECT_EQ(percentDecode("%41%62"), "Ab");
    EXPECT_EQ(percentDecode("%4a%4A"), "JJ");
    // A plus sign is not turned into a blank, unlike in form decoding.
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    // A "%" with no digits behind it is dropped. So is a decoded zero byte, as the next case
    // shows, which means text holding one would not survive a round trip.
    EXPECT_EQ(percentDecode("50%"), "50");
    EXPECT_EQ(percentDecode("%00x"), "x");
    const std::string odd = "http://a.example/x?q=<\"1\" 2>";
    EXPECT_EQ(percentDecode(percentEncode(odd)), odd);
}

TEST(ReplaceText, ReplacesEachOccurrenceOnce) {
    std::string text = "a<b<c";
    // The replacement contains the search text, so the search must go on behind what it inserted
    // or it would not end.
    EXPECT_TRUE(talk::text::replaceText(text, "<", "<<"));
    EXPECT_EQ(text, "a<<b<<c");
    std::string same = "abc";
    EXPECT_FALSE(talk::text::replaceText(same, "x", "y"));
    std::string folded = "Hello HELLO";
    talk::text::replaceText(folded, "hello", "bye", talk::text::SearchMode::IgnoreCase);
    EXPECT_EQ(folded, "bye bye");
}

TEST(MarkupReader, ReadsPlainCharactersAndWritesWebLinks) {
    using talk::text::markupToPlain;
    // Style, colour and break codes vanish, and "<<" is read as a single "<".
    EXPECT_EQ(markupToPlain("<h<fc255000000a<<b<\\h\x06"
                            "c"),
              "a<bc");
    const std::string link = "<lc1.0:web:\"http%3A%2F%2Fa\":1:1:http%3A%2F%2Fa\x01http://a<\\l";
    EXPECT_EQ(markupToPlain(link), "http://a");
    // The written form puts the decoded address before the label.
    EXPECT_EQ(markupToPlain(link, talk::text::LinkForm::Written), "(Link: http://a)http://a");
}

}  // namespace
