// Sequences of edit operations on the edit box's text model, as keys, the mouse, the style
// buttons and pasting make them. After every step the model must stay whole: the caret inside the
// text, a paragraph end only at the end of a paragraph, the wrapped lines showing every item of
// the paragraphs with the style it has there, and a caret that maps to a line and back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/edit/edit_style.h"
#include "richtext/edit/edit_text.h"
#include "richtext/markup/markup_scanner.h"
#include "tests/talk/richtext/styled_items.h"

namespace {

using richtext::EditPosition;
using richtext::EditStyle;
using richtext::EditText;
using richtext::StyledItem;

// Runs the input as a small program on a single edit model. Each turn of the loop takes a flag
// byte, whose remainder picks the operation and whose high bits choose a variant for some of them,
// and Input supplies further bytes as operands. Measurer gives text and pictures fixed sizes, so
// wrapping is the same on every machine and a failing input can be replayed. Effects pile up from
// step to step, and check aborts at the first step that leaves the model inconsistent.
class Measurer : public richtext::TextMeasurer {
public:
    // Width counts bytes, not characters: five plain bytes are 30 wide and five bold ones 35, so a
    // change to bold alone can move a wrap. Height follows the style's size, 120 giving 16, and
    // size 0 also gives 16.
    richtext::Extent measureText(std::string_view text, const richtext::TextStyle& style) override {
        if (text.empty()) {
            return {};
        }
        return {static_cast<int>(text.size()) * (style.bold ? 7 : 6),
                style.size != 0 ? style.size / 10 + 4 : 16};
    }
    richtext::Extent pictureSize(const richtext::PictureParameter&) override { return {16, 16}; }
};

/// Whole pieces of markup that pasting and the pickers insert.
constexpr std::string_view kPieces[] = {
    "<h",
    "<\\h",
    "<u",
    "<\\u",
    "<e",
    "<\\e",
    "<<",
    "\t",
    "\n",
    "<fc255000000",
    "<bc000255000",
    "<x0120",
    "<lchttp://a.example/\x01",
    "<\\l",
    "<p:1.0:skin:\"smile\"\x01",
    "abc de",
    " ",
    "\x06",
};

// The order is part of the input format, because steps are picked by number and Count is the
// divisor. With 23 steps a flag of 141 leaves 3, Backspace; adding or moving a step makes saved
// inputs replay as other operations.
enum class Step : std::uint8_t {
    InsertPiece,
    InsertPlain,
    BreakLine,
    Backspace,
    DeleteForward,
    MoveLeft,
    MoveRight,
    MoveHome,
    MoveEnd,
    MoveVertical,
    Select,
    SelectAll,
    SelectWord,
    DeleteSelection,
    ToggleStyle,
    ForeColour,
    BackColour,
    FontSize,
    Width,
    SetCaret,
    DeleteRange,
    Clear,
    Capabilities,
    Count
};

// The message is written before abort, which the fuzzer records as a crash together with the
// input.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The order matters: the caret's bounds are tested before the caret is used to look up a line.
void check(const EditText& edit) {
    const auto& paragraphs = edit.paragraphs();
    // Input::position also depends on this, since it takes a remainder by the number of
    // paragraphs.
    if (paragraphs.empty()) {
        fail("no paragraph");
    }
    const EditPosition caret = edit.caret();
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // offset equal to the size is allowed: the caret then stands after the last byte.
    if (caret.paragraph < 0 || static_cast<std::size_t>(caret.paragraph) >= paragraphs.size() ||
        caret.offset > paragraphs[static_cast<std::size_t>(caret.paragraph)].size()) {
        fail("the caret left the text");
    }
    std::vector<StyledItem> items;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const std::string& paragraph = paragraphs[i];
        const std::size_t end = paragraph.find('\t');
        const bool last = i + 1 == paragraphs.size();
        // The tab is the paragraph end. The last paragraph must have none; in the others the first
        // tab must be the final byte, so "abc" plus a tab passes, but a tab in the middle as well
        // fails.
        if (last ? end != std::string::npos : end != paragraph.size() - 1) {
            fail("a paragraph end inside a paragraph");
        }
        // Items of all paragraphs go into one list, so the comparison below does not depend on
        // where lines wrap.
        richtext::appendItems(paragraph, items);
    }
    if (edit.fromLine(edit.toLine(caret)) != caret) {
        fail("the caret does not map to its line and back");
    }
    std::vector<StyledItem> shown;
    for (int i = 0; i < edit.lines().getLineCount(); ++i) {
        richtext::appendItems(edit.lines().getLine(i)->text, shown);
    }
    // Both lists come from appendItems, so the markup bytes of lines and paragraphs may differ as
    // long as items and styles agree.
    if (shown != items) {
        fail("the wrapped lines show other items or styles than the paragraphs hold");
    }
}

// One cursor, at_, serves all readers and only moves forward, so the order in which a step reads
// its operands decides what an input means.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Past the end this yields 0, so a step whose operands are cut off still runs, with zeros.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Takes two bytes, paragraph first, and folds them into the text. The divisor is length + 1 so
    // that the end can be picked: with length 4, byte 9 gives offset 4. Offsets count bytes and
    // may fall inside a markup code; none exceeds 255.
    EditPosition position(const EditText& edit) {
        const auto& paragraphs = edit.paragraphs();
        const int paragraph = byte() % static_cast<int>(paragraphs.size());
        const std::size_t length = paragraphs[static_cast<std::size_t>(paragraph)].size();
        return {paragraph, byte() % (length + 1)};
    }
    // The first byte gives the wanted length modulo 16, so 18 asks for 2 bytes. The result is a
    // view into the input, not a copy.
    std::string_view text() {
        const std::size_t length = std::min<std::size_t>(byte() % 16, size_ - std::min(at_, size_));
        const std::string_view text(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Measurer measurer;
    EditText edit(measurer);
    // Ten plain bytes fit at this width, so short inputs already wrap.
    edit.setUsableWidth(60);
    Input input(data, size);
    while (!input.empty()) {
        // The top bit is independent enough of the remainder to reach both variants: 3 and 141
        // both mean Backspace, without and with it.
        const std::uint8_t flag = input.byte();
        switch (static_cast<Step>(flag % static_cast<std::uint8_t>(Step::Count))) {
            case Step::InsertPiece:
                edit.insertText(kPieces[input.byte() % std::size(kPieces)], (flag & 0x80) == 0);
                break;
            case Step::InsertPlain:
                // The top two bits pass a number from 0 to 3: flags 1, 70, 139 and 208 all pick
                // this step and give 0, 1, 2 and 3.
                edit.insertPlainText(input.text(), flag >> 6);
                break;
            case Step::BreakLine:
                edit.breakLine();
                break;
            case Step::Backspace:
                edit.backspace((flag & 0x80) != 0);
                break;
            case Step::DeleteForward:
                edit.deleteForward();
                break;
            case Step::MoveLeft:
                edit.moveLeft((flag & 0x80) != 0);
                break;
            case Step::MoveRight:
                edit.moveRight((flag & 0x80) != 0);
                break;
            case Step::MoveHome:
                edit.moveHome((flag & 0x80) != 0);
                break;
            case Step::MoveEnd:
                edit.moveEnd((flag & 0x80) != 0);
                break;
            case Step::MoveVertical:
                edit.moveVertical((flag & 0x80) != 0 ? 1 : -1);
                break;
            case Step::Select: {
                // Read in a statement of its own because C++ leaves the evaluation order of
                // arguments open; otherwise one input could give different selections under
                // different compilers.
                const EditPosition anchor = input.position(edit);
                edit.setSelection(anchor, input.position(edit));
                break;
            }
            case Step::SelectAll:
                edit.selectAll();
                break;
            case Step::SelectWord:
                edit.selectWordAt(input.position(edit));
                break;
            case Step::DeleteSelection:
                edit.deleteSelection();
                break;
            case Step::ToggleStyle:
                // The remainder stays within the three letters and never reaches the string's
                // terminator; byte 4 picks 'i'.
                edit.toggleStyle("biu"[input.byte() % 3], (flag & 0x80) != 0);
                break;
            case Step::ForeColour:
                // The factor copies the byte into all three colour bytes, so 0x80 becomes
                // 0x808080.
                edit.setForeColor(input.byte() * 0x10101);
                break;
            case Step::BackColour:
                edit.setBackColor(input.byte() * 0x10101);
                break;
            case Step::FontSize:
                // Sizes run from 0 to 2550 in tens; 0 takes the measurer's default height.
                edit.setFontSize(input.byte() * 10);
                break;
            case Step::Width:
                // Widths from 0 to 255 include ones narrower than a single glyph, which wrapping
                // has to survive.
                edit.setUsableWidth(input.byte());
                break;
            case Step::SetCaret:
                edit.setCaret(input.position(edit));
                break;
            case Step::DeleteRange: {
                const EditPosition a = input.position(edit);
                const EditPosition b = input.position(edit);
                // The two positions come in any order, so they are sorted to put the start first;
                // equal ones make an empty range.
                edit.deleteRange(std::min(a, b), std::max(a, b));
                break;
            }
            case Step::Clear:
                edit.clearText();
                break;
            case Step::Capabilities: {
                // One bit per capability, so any mix can occur: 5 turns on wholeText and sizes and
                // turns the rest off. The upper three bits are ignored.
                const std::uint8_t bits = input.byte();
                edit.setCapabilities({.wholeText = (bits & 1) != 0,
                                      .bold = (bits & 2) != 0,
                                      .sizes = (bits & 4) != 0,
                                      .backColour = (bits & 8) != 0,
                                      .pictures = (bits & 16) != 0});
                break;
            }
            case Step::Count:
                break;
        }
        // Checking inside the loop ties a failure to the step that caused it, before later steps
        // can hide it.
        check(edit);
    }
    return 0;
}
