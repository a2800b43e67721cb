/*
 * Checks text replacement, then reads markup step by step and as a whole. stepMarkup reports the
 * element at an offset together with its length, which a caller adds to reach the next one. The
 * last test reads a marked link with and without its address.
 */
#include "talk/core/text/replace_text.h"

#include <gtest/gtest.h>

#include "richtext/markup/markup_plain.h"
#include "talk/core/text/markup_reader.h"

namespace {

TEST(ReplaceText, ReplacesEachOccurrenceOnce) {
    std::string text = "a<b<c";
    EXPECT_TRUE(talk::text::replaceText(text, "<", "<<"));
    EXPECT_EQ(text, "a<<b<<c");
    std::string same = "abc";
    // The result tells whether anything was replaced.
    EXPECT_FALSE(talk::text::replaceText(same, "x", "y"));
    std::string folded = "Hello HELLO";
    talk::text::replaceText(folded, "hello", "bye", talk::text::SearchMode::IgnoreCase);
    EXPECT_EQ(folded, "bye bye");
}

TEST(MarkupReader, ReadsCodesThroughTheOneScanner) {
    const std::string_view markup = "<<a<fc255000000\x06<lc1.0:web:\"x\":1:1:x\x01x<\\l";
    const auto literal = talk::text::stepMarkup(markup, 0);
    EXPECT_EQ(literal.element, talk::text::MarkupElement::Plain);
    EXPECT_EQ(literal.plain, '<');
    EXPECT_EQ(literal.length, 2u);
    // Offsets into the sample: "<<" takes 0 and 1, "a" is 2, the colour code runs from 3 to 14,
    // the break mark is 15 and the link opens at 16.
    EXPECT_EQ(talk::text::stepMarkup(markup, 3).length, 12u);
    EXPECT_EQ(talk::text::stepMarkup(markup, 15).element, talk::text::MarkupElement::SoftBreak);
    EXPECT_TRUE(talk::text::stepMarkup(markup, 16).opensLink());
    // The closing code "<\\l" is three bytes long and ends the sample.
    EXPECT_TRUE(talk::text::stepMarkup(markup, markup.size() - 3).endsLink());
}

TEST(MarkupReader, LogsAMarkedLinkWithItsAddress) {
    const std::string link = "<lc1.0:web:\"http%3A%2F%2Fa\":1:1:http%3A%2F%2Fa\x01http://a<\\l";
    EXPECT_EQ(richtext::markupToPlain(link), "http://a");
    EXPECT_EQ(richtext::stripMarkup(link, true), "(Link: http://a)http://a");
}

}  // namespace
