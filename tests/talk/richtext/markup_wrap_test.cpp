/*
 * Checks how a marked-up line is broken to a width and how lines are measured and copied as text.
 * The input carries soft marks where it may break; wrapping measures the chunks between them,
 * closes open styles and links at the end of a line and reopens them on the next, behind an
 * optional prefix. The caller keeps the chunk measurements, so wrapping the same input again costs
 * less. A fixed-pitch measurer, 6 pixels a character and 7 in bold, makes the expected breaks easy
 * to count by hand.
 */
#include "richtext/layout/markup_wrap.h"

#include <gtest/gtest.h>

#include "fixed_measurer.h"
#include "richtext/layout/line_measure.h"
#include "richtext/markup/markup_plain.h"

namespace richtext {
namespace {

/// The pipeline's form of a line: a mark after every blank, a mark in front and a TAB behind.
std::string wrapInput(std::string_view line) {
    std::string input = "\x06";
    for (const char c : line) {
        input += c;
        if (c == ' ') {
            input += '\x06';
        }
    }
    return input + "\t";
}

// Each call starts with a new measurer and no earlier chunk measurements, so one expectation can't
// influence the next.
std::vector<std::string> wrap(std::string_view line, int width, std::string_view prefix = "") {
    FixedMeasurer measurer;
    std::vector<ChunkMeasure> layouts;
    const std::string input = wrapInput(line);
    std::vector<std::string> out;
    for (const WrappedLine& wrapped :
         wrapMarkupLine({.input = input, .prefix = prefix, .usableWidth = width}, measurer, layouts)) {
        out.push_back(wrapped.markup);
    }
    return out;
}

TEST(MarkupWrap, BreaksAtBlanksAndSplitsAWordWiderThanTheLine) {
    // "one two " takes 8 * 6 = 48 pixels and the next word would make it 78. A word without a
    // blank is split after 30 / 6 = 5 characters. The TAB stays on the last line, and a width of 0
    // gives no lines.
    EXPECT_EQ(wrap("one two three", 60), (std::vector<std::string>{"one two ", "three\t"}));
    EXPECT_EQ(wrap("abcdefghijkl", 30), (std::vector<std::string>{"abcde", "fghij", "kl\t"}));
    EXPECT_TRUE(wrap("anything", 0).empty());
}

TEST(MarkupWrap, AMarkInsideACodeEndsNoChunk) {
    // "<" and its selector with a mark between them are still one code.
    EXPECT_EQ(wrap("one <\x06hbold two", 1000), (std::vector<std::string>{"one <\x06hbold two\t"}));
    // Codes have no width: 4 * 6 for "one " and 5 * 7 for the bold word with its blank make 59 of
    // 60 pixels.
    EXPECT_EQ(wrap("one <\x06hbold two", 60), (std::vector<std::string>{"one <\x06hbold <\\h", "<htwo\t"}));
}

TEST(MarkupWrap, ClosesAndReopensStylesAndLinks) {
    const std::string link = "<lc1.0:web:\"http%3A%2F%2Fx y\":1:1:http%3A%2F%2Fx\x01";
    // The prefix counts in the width. "link text" alone takes 9 * 7 = 63 of 80 pixels, but the
    // four blanks in front add 24, so it breaks once more.
    const auto lines = wrap("<fc255000000<hbold words " + link + "link text<\\l<\\h", 80, "<i    <n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<fc255000000<hbold words <\\h");
    // The blank inside the link's tooltip got a mark, yet the code was not cut there.
    const std::string reopened = "<i    <n<fc255000000<h" + wrapInput(link).substr(1, link.size() + 1);
    EXPECT_EQ(lines[1], reopened + "link <\\h<\\l");
    EXPECT_EQ(lines[2], reopened + "text<\\l<\\h\t");
}

TEST(MarkupWrap, KeepsTheRememberedColourAcrossABreak) {
    const auto lines = wrap("a <fc998000000<fc000000255<ublue link<\\l<\\u<fc999000000 after", 40);
    ASSERT_GE(lines.size(), 2u);
    // 26 is two colour codes of 12 and the underline code. The remember code must come before the
    // blue one; the other way round, blue would be stored and the reset behind the link would
    // bring it back.
    EXPECT_EQ(lines[1].substr(0, 26), "<fc998000000<fc000000255<u");
}

TEST(MarkupWrap, RestatesAColourResetAfterAPrefixWithAColourOfItsOwn) {
    // A chat line's continuation prefix carries a colour; text after a reset and a link must come
    // back to the remembered colour there too, not to the prefix's.
    const std::string prefix = "<bc999000000<fc198255000<i*** <n";
    const auto lines = wrap(
        "<fc000000000a <fc255000000red<fc999000000<bc999000000 <fc998000000<fc000000255<ulink<\\l"
        "<fc999000000<\\u after the link and more words",
        70, prefix);
    ASSERT_GE(lines.size(), 2u);
    // The first line has no prefix and is left out. On the others the 12 characters behind the
    // prefix must be the reset code.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, prefix.size() + 12), prefix + "<fc999000000") << lines[i];
    }
    // So must a link that breaks, with or without a colour of its own.
    for (const std::string colour : {"", "<fc000000255"}) {
        const auto broken = wrap("<fc255000000red<fc999000000 <fc998000000" + colour + "<ulinklinklink" +
                                     std::string(60, 'x') + "<\\l<fc999000000<\\u after",
                                 40, prefix);
        ASSERT_GE(broken.size(), 2u);
        // The two codes of 12 must come in this order: the reset first undoes the prefix's colour,
        // and then the remember code stores the right one. The long word has no blank, so at 40
        // pixels it breaks inside the link.
        EXPECT_EQ(broken[1].substr(0, prefix.size() + 24 + colour.size()),
                  prefix + "<fc999000000<fc998000000" + colour)
            << broken[1];
    }
}

TEST(MarkupWrap, MovesAPictureThatDoesNotFit) {
    FixedMeasurer measurer;
    measurer.pictures[":)"] = {19, 19};
    std::vector<ChunkMeasure> layouts;
    const std::string input = wrapInput("abcde <p:1.0:skin:\":)\":\":)\"\x01");
    // "abcde " fills 36 of 40 pixels, so the picture of 19 goes to the next line as a whole. That
    // line takes its height from the picture, not the 16 of text.
    const auto lines = wrapMarkupLine({.input = input, .usableWidth = 40}, measurer, layouts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].markup.substr(0, 2), "<p");
    EXPECT_EQ(lines[1].height, 19);
}

TEST(MarkupWrap, ReWrappingMeasuresOnlyTheChunksThatBroke) {
    FixedMeasurer measurer;
    std::vector<ChunkMeasure> layouts;
    const std::string input = wrapInput("alpha beta gamma delta epsilon zeta");
    const auto first = wrapMarkupLine({.input = input, .usableWidth = 100}, measurer, layouts);
    const int callsFirst = measurer.calls;
    // The same layouts go in again, so chunks measured by the first call can be reused. They
    // belong to this input.
    const auto second = wrapMarkupLine({.input = input, .usableWidth = 100}, measurer, layouts);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].markup, second[i].markup);
    }
    // Fewer calls, not none: a chunk that was split has to be measured in its parts again.
    EXPECT_LT(measurer.calls - callsFirst, callsFirst);
}

TEST(MarkupWrap, NeverChangesTheTextItWraps) {
    const std::string line =
        "<hvery <fc001002003long<\\h text <<with <lc1.0:web:\"a b c\":1:1:v\x01links<\\l and "
        "averyveryveryverylongword at the end";
    // At 7 pixels a bold character just fits, so words are split down to single characters; wider
    // steps break at blanks as well. No prefix is given, since its text would turn up in the
    // joined lines.
    for (int width = 7; width < 200; width += 13) {
        std::string joined;
        for (const std::string& wrapped : wrap(line, width)) {
            joined += stripMarkup(wrapped);
        }
        EXPECT_EQ(joined, stripMarkup(line)) << "at width " << width;
    }
}

TEST(LineMeasure, HitTestAndWidths) {
    FixedMeasurer measurer;
    // 14 pixels lie in the third character, which covers 12 to 18; beyond the end the answer is
    // the length. Indices count the markup, so in "<hab" the "b" is 3, behind a code of two.
    EXPECT_EQ(charIndexAtX("hello", 14, measurer), 2u);
    EXPECT_EQ(charIndexAtX("hello", 0, measurer), 0u);
    EXPECT_EQ(charIndexAtX("hello", 100, measurer), 5u);
    EXPECT_EQ(charIndexAtX("<hab", 8, measurer), 3u);
    EXPECT_EQ(measureLineFrom("ab<hcd", 1, measurer).width, 6 + 14);
    // Three characters of markup but two of text, "a" and the escaped bracket: 2 * 6.
    EXPECT_EQ(measureLineTo("a<<b", 3, measurer).width, 12);
}

TEST(MarkupPlain, ConvertsMarkupToText) {
    EXPECT_EQ(markupToPlain("a<<h<hb"), "a<hb");
    // Text between <i and <n is kept here, whereas stripMarkup drops it below.
    EXPECT_EQ(markupToPlain("<i*** <n"), "*** ");
    EXPECT_EQ(markupToPlain("<x0120<eitalic\t\x06"), "italic");
    EXPECT_EQ(markupToPlain("cut <lc1.0:web"), "cut ");
    // With the flag set, a web link gets its decoded address in front of its text; a tooltip link
    // has none to show.
    EXPECT_EQ(stripMarkup("<lc1.0:web:\"t\":1:1:http%3A%2F%2Fx\x01site<\\l", true), "(Link: http://x)site");
    EXPECT_EQ(stripMarkup("<lc1.0:tooltip:\"t\":0:0:0\x01word<\\l", true), "word");
    // A skin picture is replaced by its text, a file picture by nothing.
    EXPECT_EQ(stripMarkup("a<ihidden<nb<p:1.0:skin:\":)\":\":)\"\x01<p:1.0:file:\"x\":\"y\"\x01"), "ab:)");
    EXPECT_EQ(stripMarkup("ends in <fc12"), "ends in ");
}

TEST(Selection, CopiesWithTheStyleInForce) {
    // Both positions count characters of markup. The codes take 14 and "red b" five, so 19 is the
    // "o". The codes in force there are put in front of the copy.
    const SelectionText bold{
        .lines = {"<h<fc255000000red bold", " more\t"}, .startCharacter = 19, .endCharacter = 6};
    EXPECT_EQ(selectionToMarkup(bold), "<h<fc255000000old more");
    EXPECT_EQ(selectionToPlainText(bold), "old more");
    const SelectionText paragraphs{
        .lines = {"one\t", "two<p:1.0:skin:\"a\":\"=)\"\x01\t", "x"}, .startCharacter = 0, .endCharacter = 1};
    // A TAB between lines becomes a line end, while lines without one were only wrapped and are
    // joined. A TAB at the very end of the selection, as above, adds nothing.
    EXPECT_EQ(selectionToPlainText(paragraphs), "one\r\ntwo=)\r\nx");
}

}  // namespace
}  // namespace richtext
