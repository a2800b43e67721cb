/*
 * Checks that EditText keeps its paragraphs, wrapped lines, caret and styles in step while text is
 * typed, deleted, formatted and re-wrapped. Tests change the box through its editing calls, then
 * look at the paragraphs, which hold the markup, or at the lines, which are derived from them for
 * one width. Positions are byte offsets into a paragraph's markup, so style codes count. The last
 * test compares both forms after random edits, using helpers that turn markup into styled items.
 */
#include "richtext/edit/edit_text.h"

#include <gtest/gtest.h>

#include <random>

#include "fixed_measurer.h"
#include "richtext/markup/markup_plain.h"
#include "styled_items.h"

namespace richtext {
namespace {

std::vector<StyledItem> itemsOfParagraphs(const EditText& edit) {
    std::vector<StyledItem> out;
    for (const std::string& paragraph : edit.paragraphs()) {
        appendItems(paragraph, out);
    }
    return out;
}

/// What painting sees: each wrapped line read on its own, as the display resets its style per line.
std::vector<StyledItem> itemsOfLines(const EditText& edit) {
    std::vector<StyledItem> out;
    for (int i = 0; i < edit.lines().getLineCount(); ++i) {
        appendItems(edit.lines().getLine(i)->text, out);
    }
    return out;
}

// Counts the items of the paragraphs above the caret, then those of its own paragraph cut at the
// caret's byte offset. The number stays the same if the offset moves across a style code, which
// adds no item.
std::size_t itemsBeforeCaret(const EditText& edit) {
    std::vector<StyledItem> before;
    for (int p = 0; p < edit.caret().paragraph; ++p) {
        appendItems(edit.paragraphs()[static_cast<std::size_t>(p)], before);
    }
    appendItems(
        edit.paragraphs()[static_cast<std::size_t>(edit.caret().paragraph)].substr(0, edit.caret().offset),
        before);
    return before.size();
}

class EditTextTest : public ::testing::Test {
protected:
    EditTextTest() { edit.setUsableWidth(60); }

    // Feeds one character per call, so the box sees the text grow as it does at the keyboard. A <
    // is doubled because a single one begins a style code.
    void type(std::string_view text) {
        for (const char c : text) {
            edit.insertText(c == '<' ? "<<" : std::string(1, c));
        }
    }
    std::string paragraph(int index) const { return edit.paragraphs()[static_cast<std::size_t>(index)]; }

    // Must stay declared before edit, whose constructor receives it: members are constructed in
    // the order of their declaration.
    FixedMeasurer measurer;
    EditText edit{measurer};
};

TEST_F(EditTextTest, AnEmptyBoxHasOneEmptyLine) {
    EXPECT_EQ(edit.lines().getLineCount(), 1);
    EXPECT_EQ(edit.lines().getLine(0)->text, "");
    type("x");
    edit.clearText();
    EXPECT_EQ(edit.lines().getLineCount(), 1);
    EXPECT_EQ(edit.paragraphs().size(), 1u);
}

TEST_F(EditTextTest, EnterInsideABoldWordKeepsBothHalvesBold) {
    edit.toggleStyle('b', false);
    type("bold");
    edit.setCaret({0, 4});  // between "bo" and "ld"
    edit.breakLine();
    EXPECT_EQ(paragraph(0), "<hbo<\\h\t");
    // Each paragraph carries its own codes, so the split closes bold before the tab and opens it
    // anew here; the caret lands after that code, at 2.
    EXPECT_EQ(paragraph(1), "<hld<\\h");
    EXPECT_EQ(edit.caret(), (EditPosition{1, 2}));
    // Backspace joins them again without leaving an off and on pair behind.
    edit.backspace(false);
    EXPECT_EQ(paragraph(0), "<hbold<\\h");
    EXPECT_EQ(edit.caret(), (EditPosition{0, 4}));
}

TEST_F(EditTextTest, DeletingTheLastLetterOfABoldLineKeepsTheCaretInBold) {
    edit.insertText("<h");  // the box that a bold line was sent from
    type("ab");
    edit.backspace(false);
    edit.backspace(false);
    // The code <h outlives the letters typed after it, so the caret is still in bold and the
    // toggle switches bold off.
    EXPECT_TRUE(edit.getStyleAt(edit.caret()).bold);
    edit.toggleStyle('b', false);  // Ctrl+B now turns bold off for what follows
    type("x");
    EXPECT_FALSE(edit.getStyleAt(edit.caret()).bold) << paragraph(0);
    EXPECT_EQ(stripMarkup(paragraph(0)), "x");
}

TEST_F(EditTextTest, StylesSwitchedBackBeforeAnyTextLeaveNoCodes) {
    edit.insertText("<h<fc255000000");  // the box that a bold red line was sent from
    edit.toggleStyle('b', false);
    // The value is 0xBBGGRR and the code holds red, green and blue in three decimal digits each:
    // 0x0000ff is 255000000, already in force, so no second code appears.
    edit.setForeColor(0x0000ff);
    EXPECT_EQ(paragraph(0), "<fc255000000");
    type("x");
    edit.toggleStyle('u', false);
    edit.toggleStyle('u', false);
    type("y");
    EXPECT_EQ(paragraph(0), "<fc255000000xy");
}

TEST_F(EditTextTest, TypingPastTheEdgeMovesTheLastWord) {
    type("one two three");
    ASSERT_EQ(edit.lines().getLineCount(), 2);
    // At width 60 ten letters fit. These 13 characters break after the last blank, which stays on
    // the first line, while the 26 letters below have no blank and split into 10, 10 and 6.
    EXPECT_EQ(edit.lines().getLine(0)->text, "one two ");
    EXPECT_EQ(edit.lines().getLine(1)->text, "three");
    EXPECT_EQ(edit.caretLine(), (LinePosition{1, 5}));
    edit.clearText();
    type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(edit.lines().getLineCount(), 3);
    EXPECT_EQ(edit.lines().getLine(0)->text, "abcdefghij");
}

TEST_F(EditTextTest, AWrappedLineRestatesItsStyles) {
    edit.setUsableWidth(100);
    edit.setForeColor(0x0000ff);
    edit.toggleStyle('u', false);
    type("red underlined words");
    ASSERT_EQ(edit.lines().getLineCount(), 2);
    EXPECT_EQ(edit.lines().getLine(0)->text, "<fc255000000<ured underlined <\\u");
    // These opening codes exist in the line only; the paragraph keeps each code once. Offsets in a
    // line and in its paragraph therefore differ, and toLine and fromLine convert between them.
    EXPECT_EQ(edit.lines().getLine(1)->text, "<u<fc255000000words<\\u");
    EXPECT_EQ(paragraph(0), "<fc255000000<ured underlined words<\\u");
}

TEST_F(EditTextTest, TypingOverThreeLinesLandsWhereTheSelectionBegan) {
    type("aaa\tbbb\tccc\tddd");
    ASSERT_EQ(edit.paragraphs().size(), 4u);
    edit.setSelection({0, 1}, {2, 2});
    ASSERT_TRUE(edit.deleteSelection());
    type("X");
    ASSERT_EQ(edit.paragraphs().size(), 2u);
    EXPECT_EQ(paragraph(0), "aXc\t");
    EXPECT_EQ(paragraph(1), "ddd");
}

TEST_F(EditTextTest, DeletingASelectionKeepsTheStyleOfTheRest) {
    type("ab");
    edit.toggleStyle('b', false);
    type("cd");
    edit.setSelection({0, 1}, {0, 5});  // "b", "<h" and "c"
    edit.deleteSelection();
    // The opening code lay inside the selection, so the deletion has to put it back for d to stay
    // bold.
    EXPECT_EQ(paragraph(0), "a<hd<\\h");
}

TEST_F(EditTextTest, ColouringAWordRestatesTheLineColourAfterIt) {
    edit.setForeColor(0x0000ff);
    type("a word b");
    // The colour code takes 12 bytes, so a is at 12, the blank at 13 and word at 14 to 17.
    edit.setSelection({0, 14}, {0, 18});
    edit.setForeColor(0xff0000);
    EXPECT_EQ(paragraph(0), "<fc255000000a <fc000000255word<fc255000000 b");
}

TEST_F(EditTextTest, WholeTextFormattingStylesEverything) {
    edit.setCapabilities({.wholeText = true});
    type("plain text");
    edit.toggleStyle('b', false);
    EXPECT_EQ(paragraph(0), "<hplain text<\\h");
    edit.toggleStyle('b', false);
    EXPECT_EQ(paragraph(0), "plain text");
}

TEST_F(EditTextTest, InsertedTabsAndLineFeedsStartParagraphs) {
    edit.insertText("one\ttwo\r\nthree");
    ASSERT_EQ(edit.paragraphs().size(), 3u);
    EXPECT_EQ(paragraph(1), "two\t");
    EXPECT_EQ(edit.caret(), (EditPosition{2, 5}));
    // Plain text is escaped on the way in: the < is doubled, and the tab turns into two blanks,
    // the count passed, instead of starting a paragraph.
    edit.insertPlainText("a<b\tc", 2);
    EXPECT_EQ(paragraph(2), "threea<<b  c");
}

TEST_F(EditTextTest, UpAndDownKeepTheColumn) {
    type("abcdefghij");
    edit.insertText("\t");
    type("ab\tabcdefghij");
    edit.setCaret({0, 7});
    edit.moveVertical(1);
    // The short line stops the caret at its end, 2, but column 7 is remembered for the next move
    // down.
    EXPECT_EQ(edit.caret(), (EditPosition{1, 2}));
    edit.moveVertical(1);
    EXPECT_EQ(edit.caret(), (EditPosition{2, 7}));
}

/// Random editing: after every step the wrapped lines show exactly the paragraphs' items in their
/// styles, and re-wrapping to another width changes neither the text, nor any style, nor the
/// item under the caret.
TEST(EditTextProperty, ReWrappingNeverChangesTextStyleOrCaretItem) {
    FixedMeasurer measurer;
    // The fixed seed gives the same edits on each run, so the round and step in a failure message
    // lead back to the same state.
    std::mt19937 random(20261229);
    for (int round = 0; round < 40; ++round) {
        EditText edit(measurer);
        edit.setUsableWidth(30 + static_cast<int>(random() % 120));
        for (int step = 0; step < 120; ++step) {
            switch (random() % 14) {
                case 0:
                    edit.toggleStyle("biu"[random() % 3], false);
                    break;
                case 1:
                    edit.breakLine();
                    break;
                case 2:
                    edit.backspace(random() % 4 == 0);
                    break;
                case 3:
                    edit.deleteForward();
                    break;
                case 4:
                    edit.setForeColor(static_cast<int>(random() % 0xffffff));
                    break;
                case 5:
                    edit.moveLeft(random() % 2 == 0);
                    break;
                case 6:
                    edit.moveRight(random() % 2 == 0);
                    break;
                case 7: {
                    const int last = static_cast<int>(edit.paragraphs().size()) - 1;
                    // Offsets 0 to 11 are drawn without regard to the paragraph's length, so they
                    // can lie past its end or inside a style code.
                    const EditPosition a{static_cast<int>(random() % (last + 1)), random() % 12};
                    const EditPosition b{static_cast<int>(random() % (last + 1)), random() % 12};
                    edit.setSelection(a, b);
                    edit.setCaret(b);
                    if (random() % 2 == 0) {
                        edit.toggleStyle("biu"[random() % 3], false);
                    } else {
                        edit.deleteSelection();
                    }
                    edit.clearSelection();
                    break;
                }
                case 8:
                    edit.moveVertical(random() % 2 == 0 ? -1 : 1);
                    break;
                case 9:
                    edit.setFontSize(80 + static_cast<int>(random() % 5) * 20);
                    break;
                default:
                    // One draw in 13 yields <, inserted doubled; otherwise a second draw picks
                    // from a string without <, so no lone < starts a code by accident.
                    edit.insertText(std::string(1, "abc de<fgh ij"[random() % 13]) == "<"
                                        ? std::string("<<")
                                        : std::string(1, "abc de fgh ij"[random() % 13]));
                    break;
            }
            const std::vector<StyledItem> items = itemsOfParagraphs(edit);
            ASSERT_EQ(itemsOfLines(edit), items) << "round " << round << " step " << step;
            // Held by value, so that the check after re-wrapping compares with the earlier
            // paragraphs and not with the live ones.
            const std::vector<std::string> text = edit.paragraphs();
            const std::size_t caretItem = itemsBeforeCaret(edit);
            ASSERT_EQ(edit.fromLine(edit.toLine(edit.caret())), edit.caret());

            edit.setUsableWidth(20 + static_cast<int>(random() % 150));
            ASSERT_EQ(edit.paragraphs(), text);
            ASSERT_EQ(itemsOfLines(edit), items);
            ASSERT_EQ(itemsBeforeCaret(edit), caretItem);
            for (int i = 0; i < edit.lines().getLineCount(); ++i) {
                const std::string& line = edit.lines().getLine(i)->text;
                const std::size_t tab = line.find('\t');
                ASSERT_TRUE(tab == std::string::npos || tab + 1 == line.size())
                    << "text after a paragraph end: " << line;
            }
        }
    }
}

}  // namespace
}  // namespace richtext
