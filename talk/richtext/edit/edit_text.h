#pragma once
/// The edit box's text model: paragraphs of markup, the caret, the selection, insertion, deletion,
/// style codes and the soft wrap to the control's width.
///
/// The text is kept as whole paragraphs (each ending with a TAB but the last); the wrapped lines
/// that painting and the mouse see are derived from them, each restating at its start the styles
/// it continues and closing them at its end. Re-wrapping therefore never changes the text, the
/// style of any character or the item under the caret.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/edit/edit_style.h"
#include "richtext/layout/line_buffer.h"
#include "richtext/layout/text_measurer.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {

/// What a medium lets the edit box format.
struct EditCapabilities {
    bool wholeText = false;  ///< every style applies to the whole message
    bool bold = true;
    bool italic = true;
    bool underline = true;
    bool sizes = true;
    bool backColour = true;
    bool textColour = true;
    bool pictures = true;
    int pictureAllowance = -1;  ///< 0: no picture may be inserted
};

/// A place in the text: a paragraph and a byte offset into its markup.
struct EditPosition {
    int paragraph = 0;
    std::size_t offset = 0;

    auto operator<=>(const EditPosition&) const = default;
};

/// A place in the wrapped lines, as painting and the mouse count.
struct LinePosition {
    int line = 0;
    std::size_t character = 0;

    bool operator==(const LinePosition&) const = default;
};

class EditText {
public:
    static constexpr int kDefaultLineHeight = 17;

    explicit EditText(TextMeasurer& measurer);

    void setUsableWidth(int width);
    void setLineHeight(int height);
    void setBaseStyle(const TextStyle& style);
    void setCapabilities(const EditCapabilities& capabilities) { capabilities_ = capabilities; }
    const EditCapabilities& capabilities() const { return capabilities_; }

    const std::vector<std::string>& paragraphs() const { return paragraphs_; }
    /// The whole text, paragraphs one after another.
    std::string markup() const;
    /// The wrapped lines, index 0 at the top.
    const LineBuffer& lines() const { return lines_; }
    LineBuffer& lines() { return lines_; }

    EditPosition caret() const { return caret_; }
    void setCaret(EditPosition position);
    LinePosition caretLine() const { return toLine(caret_); }
    LinePosition toLine(EditPosition position) const;
    EditPosition fromLine(LinePosition position) const;

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Insertion and deletion.
    /// Splices markup in at the caret; a TAB or line feed in it starts a new paragraph.
    void insertText(std::string_view markup, bool advance = true);
    /// Plain text, "<" doubled, TABs turned into blanks when `tabBlanks` is above 0.
    void insertPlainText(std::string_view text, int tabBlanks);
    void insertPictureFile(std::string_view path);
    /// One empty paragraph, the caret at its start, no selection.
    void clearText();
    /// Ends the paragraph at the caret; the new one reopens the styles in force there.
    void breakLine();
    /// Removes the items of [a, b) and keeps the style of the text after it; the caret goes to a.
    void deleteRange(EditPosition a, EditPosition b);
    bool deleteSelection();
    void backspace(bool word);
    void deleteForward();

    // Items and words.
    std::size_t lineContentEnd(int paragraph) const;
    /// The end of the item at or after `position`, or nothing at the paragraph's end.
    std::optional<std::size_t> nextItemPos(EditPosition position) const;
    std::optional<std::size_t> prevItemPos(EditPosition position) const;
    std::optional<std::size_t> nextWordPos(EditPosition position, bool stopAtBlank) const;
    std::optional<std::size_t> wordStartBefore(EditPosition position, bool stopAtBlank) const;

    // Caret movement.
    void moveLeft(bool word);
    void moveRight(bool word);
    void moveHome(bool toTop);
    void moveEnd(bool toBottom);
    /// One wrapped line up (-1) or down (1), keeping the column during a run of such moves.
    void moveVertical(int direction);
    int caretX() const;

    // Selection.
    void setSelection(EditPosition anchor, EditPosition end);
    void clearSelection() { selecting_ = false; }
    bool hasSelection() const { return selecting_ && anchor_ != selectionEnd_; }
    EditPosition selectionStart() const { return std::min(anchor_, selectionEnd_); }
    EditPosition selectionFinish() const { return std::max(anchor_, selectionEnd_); }
    EditPosition anchor() const { return anchor_; }
    void selectAll();
    void selectWordAt(EditPosition position);

    // Styles.
    EditStyle getStyleAt(EditPosition position) const;
    EditStyle getSelectionStyle() const;
    /// 'b', 'i' or 'u'; only when the medium allows that style. `force` always switches it on.
    void toggleStyle(char letter, bool force);
    void toggleCode(std::string_view on, std::string_view off, bool toggle);
    void setForeColor(int colour);
    void setBackColor(int colour);
    void setFontSize(int size);

    /// Forgets the remembered column, clamps the caret and scrolls it into view.
    void updateCaret();

private:
    /// Sets one style over the selection (or the whole text), or inserts its code at the caret.
    void applyStyle(CodeType on, const std::string& code, const EditStyle& target);
    void restyleSelection(CodeType kind, const EditStyle& target);
    /// Rewrites the codes between the last item and the caret as the fewest with their effect, so
    /// that a style switched on and off again before any text leaves nothing for the writers.
    void tidyCodesBeforeCaret();
    /// Replaces [from, to) of one paragraph, moving the caret and selection with the text.
    void replace(int paragraph, std::size_t from, std::size_t to, std::string_view text);
    void insertSingleParagraph(std::string_view markup, bool advance);
    void rewrap();
    void rewrapParagraph(int paragraph);
    void clampCaret();
    /// Inside the text and never after a paragraph end.
    EditPosition normalized(EditPosition position) const;

    struct LineSpan {
        int paragraph = 0;
        std::size_t bodyStart = 0;
        std::size_t bodyEnd = 0;
        std::size_t prefixLength = 0;
    };

    TextMeasurer& measurer_;
    TextStyle baseStyle_;
    EditCapabilities capabilities_;
    int usableWidth_ = 0;
    int lineHeight_ = kDefaultLineHeight;
    std::vector<std::string> paragraphs_{std::string()};
    std::vector<std::vector<LineSpan>> spans_;
    std::vector<std::vector<std::string>> wrapped_;
    std::vector<std::vector<int>> heights_;
    std::vector<std::string> wrappedTexts_;  ///< the text each paragraph's lines were made from
    LineBuffer lines_;
    EditPosition caret_;
    EditPosition anchor_;
    EditPosition selectionEnd_;
    bool selecting_ = false;
    bool modified_ = false;
    int rememberedX_ = -1;
};

}  // namespace richtext
