/*
 * Checks how markup is cut into codes and text. At the bottom is a reader that tells the type,
 * length and number or parameter of the code at a position and whether the text ended inside it.
 * The tokenizer takes one such code with the text up to the next one and reports how much it
 * consumed, which lets a caller walk through a line. Link and picture parameters are then split
 * into fields, and those can be built into codes again.
 */
#include "richtext/markup/markup_scanner.h"

#include <gtest/gtest.h>

#include "richtext/markup/markup_parameters.h"

namespace richtext {
namespace {

// What the reader must answer at position 0; characters behind the code don't count in the length.
struct CodeCase {
    const char* text;
    CodeType type;
    std::size_t length;
};

TEST(ReadCode, KnowsTheLengthOfEveryCode) {
    // Colours are a bracket, two letters and nine digits, 12 in all; sizes have four digits, 6 in
    // all. Links and pictures run up to the byte 0x01, which counts. A soft mark between bracket
    // and selector counts too, so "<\x06h" is 3 long. Unknown codes still have a length, so that a
    // caller can step over them.
    const CodeCase cases[] = {
        {"a", CodeType::Plain, 1},
        {"\t", CodeType::ParagraphEnd, 1},
        {"<<", CodeType::Literal, 2},
        {"<h", CodeType::BoldOn, 2},
        {"<H", CodeType::BoldOn, 2},
        {"<\\h", CodeType::BoldOff, 3},
        {"<\\b", CodeType::Unknown, 3},
        {"<q", CodeType::Unknown, 2},
        {"<sX", CodeType::SetIndent, 3},
        {"<fc255000000x", CodeType::TextColour, 12},
        {"<bc999000000", CodeType::BackColour, 12},
        {"<fz", CodeType::Unknown, 2},
        {"<x0120", CodeType::Size, 6},
        {"<lbnick\x01rest", CodeType::NickLink, 8},
        {"<lc1.0\x01", CodeType::Link, 7},
        {"<p:1.0\x01", CodeType::Picture, 7},
        {"<P:1.0\x01", CodeType::Picture, 7},
        {"<\x06h", CodeType::BoldOn, 3},
    };
    for (const auto& c : cases) {
        const Code code = readCode(c.text, 0);
        EXPECT_EQ(code.type, c.type) << c.text;
        EXPECT_EQ(code.length, c.length) << c.text;
        EXPECT_FALSE(code.cut) << c.text;
    }
}

TEST(ReadCode, StopsAtTheEndOfACutCode) {
    for (const char* text : {"<", "<fc25500", "<x01", "<\\", "<s", "<lcnever ends", "<p:1.0:file"}) {
        const Code code = readCode(text, 0);
        EXPECT_TRUE(code.cut) << text;
        // The length of a cut code reaches to the end of the text, so a caller that steps by it
        // finishes and never reads past the end.
        EXPECT_EQ(code.length, std::string_view(text).size()) << text;
        EXPECT_EQ(code.type, CodeType::Unknown) << text;
    }
}

TEST(ReadCode, ReadsColoursAndEscapes) {
    // Red is in the lowest byte, as in a Windows COLORREF. A triple above 255 keeps its low byte:
    // 300 - 256 = 44. With 999 or 998 as the first triple the other digits are ignored.
    EXPECT_EQ(readCode("<fc255000000", 0).number, 0x0000ff);
    EXPECT_EQ(readCode("<fc000000255", 0).number, 0xff0000);
    EXPECT_EQ(readCode("<fc300000000", 0).number, 44);
    EXPECT_EQ(readCode("<fc999123456", 0).number, kColourRestore);
    EXPECT_EQ(readCode("<fc998000000", 0).number, kColourRemember);
    EXPECT_EQ(readCode("<x0095", 0).number, 95);
}

TEST(TokenizeMarkup, ReadsOneCodeAndTheTextAfterIt) {
    // Plain text stops before the next code, so a caller goes on at "<<b". There the escape gives
    // the "<" and the text behind joins it, 2 + 1 characters consumed.
    const MarkupRun first = tokenizeMarkup("a<<b");
    EXPECT_EQ(first.text, "a");
    EXPECT_EQ(first.consumed, 1u);
    const MarkupRun second = tokenizeMarkup("<<b<h");
    EXPECT_EQ(second.text, "<b");
    EXPECT_EQ(second.kind, MarkupKind::Text);
    EXPECT_EQ(second.consumed, 3u);

    const MarkupRun link = tokenizeMarkup("<lc1.0:web:\"t\":1:1:v\x01text<\\l");
    EXPECT_EQ(link.kind, MarkupKind::Link);
    EXPECT_EQ(link.parameter, "1.0:web:\"t\":1:1:v");
    EXPECT_EQ(link.text, "text");

    // Soft marks are wrapping hints and disappear from the text.
    const MarkupRun soft = tokenizeMarkup("<hb\x06o\x06ld");
    EXPECT_EQ(soft.kind, MarkupKind::BoldOn);
    EXPECT_EQ(soft.text, "bold");
}

TEST(TokenizeMarkup, SkipsWhatStandsBeforeTheSkipPosition) {
    const MarkupRun run = tokenizeMarkup("abcdef", 3);
    // The skipped characters are left out of the text but still counted as consumed: 3 + 3. A skip
    // position inside a code leaves that code without a parameter.
    EXPECT_EQ(run.text, "def");
    EXPECT_EQ(run.consumed, 6u);
    EXPECT_FALSE(tokenizeMarkup("<p:1.0\x01", 5).hasParameter);
}

TEST(GetCodeAt, AnswersTheCodeOrNothing) {
    // Nothing means that plain text stands there, while an empty string means the end of the text.
    // A cut code is answered as far as it goes.
    EXPECT_FALSE(getCodeAt("abc", 0).has_value());
    EXPECT_EQ(getCodeAt("", 0), "");
    EXPECT_EQ(getCodeAt("\tx", 0), "\t");
    EXPECT_EQ(getCodeAt("a<fc001002003b", 1), "<fc001002003");
    EXPECT_EQ(getCodeAt("<lcno end", 0), "<lcno end");
}

TEST(MergeRedundantPairs, DropsAnOffCodeThatIsReopenedAtOnce) {
    // Off and then on again without text between has no effect, so both go. On followed by off
    // stays, and so do codes of different styles.
    EXPECT_EQ(mergeRedundantPairs("<ha<\\h<hb<\\h"), "<hab<\\h");
    EXPECT_EQ(mergeRedundantPairs("<\\u<u<\\e<e"), "");
    EXPECT_EQ(mergeRedundantPairs("<h<\\h"), "<h<\\h");
    EXPECT_EQ(mergeRedundantPairs("<\\h<e"), "<\\h<e");
}

TEST(LinkParameter, KeepsColonsInTheTooltipAndTheValue) {
    // The tooltip is held together by its quotes, and the value is the last field and takes the
    // rest, so colons do no harm in either. The soft mark is dropped and doesn't return when the
    // code is rebuilt.
    const auto link = parseLinkParameter("1.0:web:\"a:b\":1:1:http://x:80/\x06y");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->kind, "web");
    EXPECT_EQ(link->tooltip, "a:b");
    EXPECT_EQ(link->spare, 1);
    EXPECT_EQ(link->hand, 1);
    EXPECT_EQ(link->value, "http://x:80/y");
    EXPECT_EQ(linkCode(*link), "<lc1.0:web:\"a:b\":1:1:http://x:80/y\x01");
}

TEST(LinkParameter, AnUnreadableOneIsInert) {
    // In turn: another version, an empty tooltip, and too few fields, twice. An empty value alone
    // is accepted.
    for (const char* text : {"2.0:web:\"t\":1:1:v", "1.0:web:\"\":1:1:v", "1.0:web", "1.0:web:\"t\":1"}) {
        EXPECT_FALSE(parseLinkParameter(text).has_value()) << text;
    }
    EXPECT_EQ(parseLinkParameter("1.0:tooltip:\"t\":0:0:")->value, "");
}

TEST(PictureParameter, ReadsSkinAndFilePictures) {
    // A picture's parameter starts with the colon behind the "p", unlike a link's, which starts at
    // the version.
    const auto skin = parsePictureParameter(":1.0:skin:\":)\":\":)\"");
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->source, PictureSource::Skin);
    EXPECT_EQ(skin->text, ":)");
    const std::string code = pictureCode(PictureSource::File, "tooltip", "C%3A%5Cx.gif");
    const Code read = readCode(code, 0);
    ASSERT_EQ(read.type, CodeType::Picture);
    EXPECT_EQ(parsePictureParameter(read.parameter)->text, "C%3A%5Cx.gif");
    EXPECT_FALSE(parsePictureParameter(":1.0:web:\"a\":\"b\"").has_value());
}

}  // namespace
}  // namespace richtext
