/*
 * Edits rich text kept as one markup string per paragraph, with the caret and both selection ends
 * stored as a paragraph index plus a byte offset into that string. Edits change the strings first
 * and then call rewrap, which cuts the changed paragraphs into lines and refills the line list.
 * The spans, line texts and heights run parallel to the paragraphs, so anything that goes through
 * toLine or fromLine needs a rewrap after the last edit. Item and word searches read the paragraph
 * strings directly and can run between two edits. Each paragraph carries its own style codes, and
 * edits rewrite the codes where text is joined or split.
 */
#include "richtext/edit/edit_text.h"

#include <algorithm>

#include "richtext/layout/line_measure.h"
#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/percent_encoding.h"

namespace richtext {
namespace {

// One step of the caret, as the half-open byte range from start to end. Codes that are no items
// fall into the gaps between two ranges.
struct Item {
    std::size_t start = 0;
    std::size_t end = 0;
    bool blank = false;
    bool paragraphEnd = false;
};

// Built afresh from the markup on each call, in text order. "a<hb" gives the ranges 0-1 and 3-4,
// with the bold code in the gap.
std::vector<Item> itemsOf(std::string_view text) {
    std::vector<Item> items;
    for (std::size_t pos = 0; pos < text.size();) {
        const Code code = readCode(text, pos);
        if (code.isItem()) {
            items.push_back({.start = pos,
                             .end = pos + code.length,
                             .blank = code.type == CodeType::Plain && text[pos] == ' ',
                             .paragraphEnd = code.type == CodeType::ParagraphEnd});
        }
        pos += code.length;
    }
    return items;
}

// Has to agree with the codes applyEditStyle takes in: deleteRange drops these types and expresses
// them by a style change, and copies other codes as they stand.
bool isStyleCode(CodeType type) {
    switch (type) {
        case CodeType::BoldOn:
        case CodeType::BoldOff:
        case CodeType::ItalicOn:
        case CodeType::ItalicOff:
        case CodeType::UnderlineOn:
        case CodeType::UnderlineOff:
        case CodeType::Size:
        case CodeType::TextColour:
        case CodeType::BackColour:
            return true;
        default:
            return false;
    }
}

/// The style kind a code belongs to: its "on" type.
CodeType kindOf(CodeType type) {
    // Size and the colours have one code type for all their values, so they are their own kind.
    switch (type) {
        case CodeType::BoldOff:
            return CodeType::BoldOn;
        case CodeType::ItalicOff:
            return CodeType::ItalicOn;
        case CodeType::UnderlineOff:
            return CodeType::UnderlineOn;
        default:
            return type;
    }
}

/// `base` with the property of `kind` taken from `source`.
EditStyle withKind(EditStyle base, CodeType kind, const EditStyle& source) {
    // Expects a result of kindOf for a style code. Whatever is not listed falls to the default and
    // changes the back colour.
    switch (kind) {
        case CodeType::BoldOn:
            base.bold = source.bold;
            break;
        case CodeType::ItalicOn:
            base.italic = source.italic;
            break;
        case CodeType::UnderlineOn:
            base.underline = source.underline;
            break;
        case CodeType::Size:
            base.size = source.size;
            break;
        case CodeType::TextColour:
            base.textColour = source.textColour;
            break;
        default:
            base.backColour = source.backColour;
            break;
    }
    return base;
}

/// The codes of a block that are no style codes, then the fewest style codes with its effect.
std::string normalizeCodeBlock(std::string_view block, const EditStyle& before) {
    // applyEditStyle both updates the style and tells whether the code was a style code. With a
    // plain style before it, the block "<h<\h" ends plain again and shrinks to nothing. The other
    // codes keep their order but move in front of the style change.
    EditStyle after = before;
    std::string others;
    for (std::size_t pos = 0; pos < block.size();) {
        const Code code = readCode(block, pos);
        if (!applyEditStyle(block, pos, after)) {
            others.append(block.substr(pos, code.length));
        }
        pos += code.length;
    }
    return others + styleChange(before, after);
}

/// The length of the codes (no items) at the end of `text`.
std::size_t trailingCodes(std::string_view text) {
    // Codes can be read from their first byte on, so the scan runs forward and remembers where the
    // current run of codes began; start equal to the size means that no run is open. In "a<h<u"
    // the run opens at 1 and the result is 4. A soft break ends a run although it is no item.
    std::size_t start = text.size();
    for (std::size_t pos = 0; pos < text.size();) {
        const Code code = readCode(text, pos);
        if (code.isItem() || code.type == CodeType::SoftBreak) {
            start = text.size();
        } else if (start == text.size()) {
            start = pos;
        }
        pos += code.length;
    }
    return text.size() - start;
}

/// The length of the codes (no items) at the start of `text`.
std::size_t leadingCodes(std::string_view text) {
    // Equals the whole size when the text holds nothing but codes.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Code code = readCode(text, pos);
        if (code.isItem() || code.type == CodeType::SoftBreak) {
            break;
        }
        pos += code.length;
    }
    return pos;
}

// The flags are joined by "or", so a flag set in the base style stays on whatever the markup says.
// The size comes from the markup's style alone.
TextStyle measuringStyle(const TextStyle& base, const EditStyle& style) {
    return {.size = style.size,
            .bold = base.bold || style.bold,
            .italic = base.italic || style.italic,
            .underline = base.underline || style.underline};
}

}  // namespace

EditText::EditText(TextMeasurer& measurer) : measurer_(measurer) {
    // Lays out the starting text, so that the line list and spans exist before the first caret
    // query.
    rewrap();
}

void EditText::setUsableWidth(int width) {
    if (width != usableWidth_) {
        usableWidth_ = width;
        // The paragraphs are unchanged, so rewrap would reuse their old lines. Emptying wrapped_
        // makes its size differ from that of wrappedTexts_, which rewrap takes as the sign to drop
        // the old layout.
        wrapped_.clear();
        rewrap();
    }
}

void EditText::setLineHeight(int height) {
    lineHeight_ = height;
    // The fallback height is stored with the finished lines, so these have to be built again.
    wrapped_.clear();
    rewrap();
}

void EditText::setBaseStyle(const TextStyle& style) {
    baseStyle_ = style;
    // The base flags go into each text measurement, so the old line breaks no longer hold.
    wrapped_.clear();
    rewrap();
}

std::string EditText::markup() const {
    // No separator is added, because a paragraph's end code is part of its own string.
    std::string out;
    for (const std::string& paragraph : paragraphs_) {
        out += paragraph;
    }
    return out;
}

// ---- wrapping ----

void EditText::rewrapParagraph(int paragraph) {
    // Fills lines greedily in one pass over the markup, then builds the text of each line from the
    // spans found. width, height and items describe the line being filled. rewrap must have sized
    // the three result lists before, since the results are stored by index.
    const std::string& text = paragraphs_[static_cast<std::size_t>(paragraph)];
    std::vector<LineSpan> spans;
    std::vector<int> heights;
    std::size_t bodyStart = 0;
    int width = 0;
    int height = 0;
    int items = 0;
    // Offset just behind the last blank of the current line, or npos if there is none. The three
    // values below it are the line's totals up to that offset.
    std::size_t candidate = std::string::npos;
    int widthAtCandidate = 0;
    int itemsAtCandidate = 0;
    int heightAtCandidate = 0;
    // Starts from the default style for each paragraph. This works because breakLine closes the
    // open styles before a paragraph end and writes them again at the start of the next one.
    EditStyle style;
    // The next line starts where this one ends, so the spans cover the paragraph without gaps. A
    // line without measured height, such as that of an empty paragraph, gets the default line
    // height.
    const auto endLine = [&](std::size_t end, int lineHeight) {
        spans.push_back({.paragraph = paragraph, .bodyStart = bodyStart, .bodyEnd = end});
        heights.push_back(lineHeight > 0 ? lineHeight : lineHeight_);
        bodyStart = end;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const Code code = readCode(text, pos);
        if (code.type == CodeType::Plain || code.type == CodeType::Literal ||
            code.type == CodeType::Picture) {
            Extent extent;
            if (code.type == CodeType::Picture) {
                if (const auto picture = parsePictureParameter(code.parameter)) {
                    extent = measurer_.pictureSize(*picture);
                }
            } else {
                // An escaped "<" takes more than one byte in the markup but is drawn as a single
                // sign, so that sign is measured and not the code.
                const std::string_view drawn = code.type == CodeType::Literal
                                                   ? std::string_view("<")
                                                   : std::string_view(text).substr(pos, 1);
                extent = measurer_.measureText(drawn, measuringStyle(baseStyle_, style));
            }
            const bool blank = code.type == CodeType::Plain && text[pos] == ' ';
            // A line takes its first item even if that is too wide, so an oversized picture cannot
            // produce empty lines. A blank may hang over the right edge and does not start a new
            // line.
            if (items > 0 && width + extent.width > usableWidth_ && !blank) {
                // Breaks behind the last blank if something followed it. With width 50 and 10 per
                // sign, "abc defgh" overflows at "e": the line ends at offset 4, and 50 - 40 = 10
                // stays as the width of the carried "d". If the blank was the latest item, nothing
                // is to be carried over and the break falls at pos below.
                if (candidate != std::string::npos && candidate > bodyStart && itemsAtCandidate < items) {
                    endLine(candidate, heightAtCandidate);
                    width -= widthAtCandidate;
                    items -= itemsAtCandidate;
                    candidate = std::string::npos;
                    // The carried part and the new item may still be too wide together, for
                    // instance a short word followed by a wide picture. The carried part then
                    // becomes a line of its own.
                    if (width + extent.width > usableWidth_) {
                        endLine(pos, height);
                        width = 0;
                        items = 0;
                    }
                } else {
                    endLine(pos, height);
                    width = 0;
                    items = 0;
                    candidate = std::string::npos;
                }
                height = 0;
            }
            width += extent.width;
            height = std::max(height, extent.height);
            ++items;
            if (blank) {
                // The break lies behind the blank, so the blank stays at the end of its line.
                candidate = pos + 1;
                widthAtCandidate = width;
                itemsAtCandidate = items;
                heightAtCandidate = height;
            }
        } else {
            // Codes that draw nothing take no room, but they change the style with which the
            // following text is measured.
            applyEditStyle(text, pos, style);
        }
        pos += code.length;
    }
    // Runs for an empty paragraph too, so there is at least one span per paragraph; toLine indexes
    // the spans without checking.
    endLine(text.size(), height);

    std::vector<std::string> lineTexts;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        LineSpan& span = spans[k];
        std::string line;
        // A wrapped line has to show the right style on its own, so styles open at the break are
        // written again in front of it. The first line has its codes in its body.
        if (k > 0) {
            line = reopenCodes(getStyleInText(text, span.bodyStart));
        }
        // Taken before the body is added. toLine and fromLine use it to convert between an offset
        // in the paragraph and one in the line text, which is longer by these codes.
        span.prefixLength = line.size();
        line.append(text, span.bodyStart, span.bodyEnd - span.bodyStart);
        // Styles still open at a break are closed for this line. The codes are in the line text
        // alone, not in the paragraph.
        if (k + 1 < spans.size()) {
            line += closeCodes(getStyleInText(text, span.bodyEnd));
        }
        lineTexts.push_back(std::move(line));
    }
    const auto index = static_cast<std::size_t>(paragraph);
    spans_[index] = std::move(spans);
    wrapped_[index] = std::move(lineTexts);
    heights_[index] = std::move(heights);
}

void EditText::rewrap() {
    // A paragraph whose text is unchanged keeps its lines. Edits touch one place, so the old
    // paragraph is looked for at the same index and at its two neighbours.
    const std::size_t count = paragraphs_.size();
    std::vector<std::vector<LineSpan>> oldSpans = std::move(spans_);
    std::vector<std::vector<std::string>> oldWrapped = std::move(wrapped_);
    std::vector<std::vector<int>> oldHeights = std::move(heights_);
    std::vector<std::string> oldTexts = std::move(wrappedTexts_);
    // Unequal sizes mean that a setter has emptied wrapped_ because the measurements changed.
    // Without old texts nothing matches below and all paragraphs are wrapped anew.
    if (oldWrapped.size() != oldTexts.size()) {
        oldTexts.clear();
    }
    spans_.assign(count, {});
    wrapped_.assign(count, {});
    heights_.assign(count, {});
    // Kept as the texts that belong to the new lines, for comparison at the next call.
    wrappedTexts_ = paragraphs_;
    for (std::size_t p = 0; p < count; ++p) {
        bool reused = false;
        // After a paragraph is split, those below it find their old lines at p - 1; after two are
        // joined, at p + 1. A deletion that removes more paragraphs shifts the rest further than
        // this search reaches, and they are wrapped again.
        for (std::size_t q = p == 0 ? 0 : p - 1; q <= p + 1 && q < oldTexts.size() && !reused; ++q) {
            if (oldTexts[q] == paragraphs_[p] && !oldWrapped[q].empty()) {
                spans_[p] = std::move(oldSpans[q]);
                wrapped_[p] = std::move(oldWrapped[q]);
                heights_[p] = std::move(oldHeights[q]);
                oldTexts[q].clear();
                // Marks the lines as taken. The emptied text alone would not do, because it would
                // match an empty paragraph; the check for empty old lines keeps two equal
                // paragraphs from claiming the same entry.
                oldWrapped[q].clear();
                for (LineSpan& span : spans_[p]) {
                    // The reused spans still hold the index the paragraph had before.
                    span.paragraph = static_cast<int>(p);
                }
                reused = true;
            }
        }
        if (!reused) {
            rewrapParagraph(static_cast<int>(p));
        }
    }
    // Read before the list is emptied and set again once it is full, so that an edit does not move
    // the view.
    const int scroll = lines_.scrollPos();
    lines_.clearLines();
    for (std::size_t p = 0; p < count; ++p) {
        for (std::size_t k = 0; k < wrapped_[p].size(); ++k) {
            lines_.appendLine({.text = wrapped_[p][k], .height = heights_[p][k], .flags = 7});
        }
    }
    lines_.scrollTo(scroll);
}

// ---- positions ----

LinePosition EditText::toLine(EditPosition position) const {
    // Needs spans that match the current paragraphs. A paragraph or offset out of range is
    // clamped.
    int line = 0;
    const auto paragraph =
        static_cast<std::size_t>(std::clamp(position.paragraph, 0, int(paragraphs_.size()) - 1));
    for (std::size_t p = 0; p < paragraph; ++p) {
        line += static_cast<int>(spans_[p].size());
    }
    const std::vector<LineSpan>& spans = spans_[paragraph];
    std::size_t k = 0;
    // An offset on a break belongs to the later line. With spans 0-4 and 4-9, offset 4 is the
    // start of the second line; only the last line of a paragraph also takes its end offset.
    while (k + 1 < spans.size() && position.offset >= spans[k].bodyEnd) {
        ++k;
    }
    const LineSpan& span = spans[k];
    const std::size_t offset = std::clamp(position.offset, span.bodyStart, span.bodyEnd);
    return {.line = line + static_cast<int>(k), .character = span.prefixLength + offset - span.bodyStart};
}

EditPosition EditText::fromLine(LinePosition position) const {
    // Counts the line down through the paragraphs until it falls inside one. The last paragraph
    // takes any number beyond the text.
    int line = std::max(position.line, 0);
    for (std::size_t p = 0; p < spans_.size(); ++p) {
        const int count = static_cast<int>(spans_[p].size());
        if (line < count || p + 1 == spans_.size()) {
            const LineSpan& span = spans_[p][static_cast<std::size_t>(std::min(line, count - 1))];
            // A position inside the reopened codes at the start of the line has no place in the
            // paragraph and counts as the body's start. One in the closing codes is cut back to
            // the body's end in the next step.
            const std::size_t inBody =
                position.character > span.prefixLength ? position.character - span.prefixLength : 0;
            std::size_t offset = span.bodyStart + std::min(inBody, span.bodyEnd - span.bodyStart);
            if (line >= count) {
                offset = span.bodyEnd;
            }
            // The last span includes the paragraph end code, and the caret must stay in front of
            // it.
            return {.paragraph = static_cast<int>(p), .offset = std::min(offset, lineContentEnd(int(p)))};
        }
        line -= count;
    }
    return {};
}

void EditText::setCaret(EditPosition position) {
    caret_ = position;
    clampCaret();
    // Forgets the column, so that the next vertical move measures it anew. moveVertical sets it
    // again after its own call.
    rememberedX_ = -1;
}

void EditText::clampCaret() {
    caret_.paragraph = std::clamp(caret_.paragraph, 0, static_cast<int>(paragraphs_.size()) - 1);
    // Has to come before normalized, which moves an offset beyond the content to the next
    // paragraph. Cut back first, the caret stays in its own paragraph.
    caret_.offset = std::min(caret_.offset, lineContentEnd(caret_.paragraph));
    caret_ = normalized(caret_);
}

// The offset in front of the paragraph end code, or the full size where there is none. Codes
// behind the last visible item still count as content. An index out of range gives 0.
std::size_t EditText::lineContentEnd(int paragraph) const {
    if (paragraph < 0 || paragraph >= static_cast<int>(paragraphs_.size())) {
        return 0;
    }
    const std::string& text = paragraphs_[static_cast<std::size_t>(paragraph)];
    const std::vector<Item> items = itemsOf(text);
    if (!items.empty() && items.back().paragraphEnd) {
        return items.back().start;
    }
    return text.size();
}

int EditText::caretX() const {
    const LinePosition position = caretLine();
    const LineRecord* line = lines_.getLine(position.line);
    // position.character counts the reopened codes too, which matches the line text being
    // measured.
    return line ? measureLineTo(line->text, position.character, measurer_, baseStyle_).width : 0;
}

// Scrolls just far enough to show the caret's line. The line list must be up to date, because the
// lines found are used without a null check.
void EditText::updateCaret() {
    rememberedX_ = -1;
    clampCaret();
    // Without a known visible height there is nothing to scroll against, but the caret has been
    // clamped by then.
    const std::optional<int> visible = lines_.visibleHeight();
    if (!visible) {
        return;
    }
    const int line = caretLine().line;
    int top = 0;
    for (int i = 0; i < line; ++i) {
        top += lines_.getLine(i)->height;
    }
    const int bottom = top + lines_.getLine(line)->height;
    const int viewTop = lines_.scrollPos();
    // With a view of 100 at scroll 0, a line from 90 to 110 scrolls to 10. A line taller than the
    // view is aligned at its bottom edge, and testing that first keeps it out of the branch below.
    if (bottom > viewTop + *visible || bottom - top > *visible) {
        lines_.scrollTo(bottom - *visible);
    } else if (top < viewTop) {
        lines_.scrollTo(top);
    }
}

// ---- editing ----

void EditText::replace(int paragraph, std::size_t from, std::size_t to, std::string_view text) {
    // Changes one paragraph and carries the caret and the selection ends along. from must not be
    // greater than to. Lines are not rebuilt here, so several calls can share one rewrap by the
    // caller.
    std::string& target = paragraphs_[static_cast<std::size_t>(paragraph)];
    target.replace(from, to - from, text);
    for (EditPosition* position : {&caret_, &anchor_, &selectionEnd_}) {
        if (position->paragraph != paragraph) {
            continue;
        }
        // Replacing 2 to 5 by one byte moves a position from 7 to 5, and one at 4 back to 2. In a
        // pure insertion from equals to, so a position exactly there moves behind the new text.
        if (position->offset >= to) {
            position->offset = position->offset - (to - from) + text.size();
        } else if (position->offset > from) {
            position->offset = from;
        }
    }
    modified_ = true;
}

// The markup must not hold a paragraph end, since nothing is split here. The caller has to rewrap
// afterwards.
void EditText::insertSingleParagraph(std::string_view markup, bool advance) {
    clampCaret();
    const EditPosition before = caret_;
    replace(caret_.paragraph, caret_.offset, caret_.offset, markup);
    if (!advance) {
        // replace has pushed the caret behind the insertion; this puts it back in front.
        caret_ = before;
    }
}

void EditText::insertText(std::string_view markup, bool advance) {
    // Splits the markup at paragraph ends and line feeds, inserting the pieces one by one with
    // breakLine between them. The caret has to advance through all this even if it is to return in
    // the end. A selection is left alone; insertPlainText deletes it beforehand.
    const EditPosition before = caret_;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        const bool lineFeed = code.type == CodeType::Plain && markup[pos] == '\n';
        if (code.type == CodeType::ParagraphEnd || lineFeed) {
            std::size_t end = pos;
            // "ab\r\ncd" inserts "ab" without the carriage return and goes on at offset 4.
            if (lineFeed && end > start && markup[end - 1] == '\r') {
                --end;
            }
            insertSingleParagraph(markup.substr(start, end - start), true);
            breakLine();
            start = pos + 1;
        }
        pos += code.length;
    }
    // The rest behind the last paragraph end, or the whole markup if there was none.
    insertSingleParagraph(markup.substr(start), true);
    if (!advance) {
        caret_ = before;
    }
    modified_ = true;
    rewrap();
}

void EditText::insertPlainText(std::string_view text, int tabBlanks) {
    std::string markup;
    // Turns raw text into markup. "<" is doubled so that it reads as a literal sign and starts no
    // code, and the two control characters below are dropped. Line feeds pass through and become
    // paragraphs in insertText. A tab stays a tab if tabBlanks is zero or less.
    for (const char c : text) {
        if (c == '\t' && tabBlanks > 0) {
            markup.append(static_cast<std::size_t>(tabBlanks), ' ');
        } else if (c == '<') {
            markup += "<<";
        } else if (c != '\x01' && c != kSoftBreak) {
            markup += c;
        }
    }
    deleteSelection();
    insertText(markup, true);
}

void EditText::insertPictureFile(std::string_view path) {
    // Encoded before it is put into the markup, where the picture code is parsed again on each
    // wrap.
    const std::string encoded = percentEncode(path);
    insertText(pictureCode(PictureSource::File, encoded, encoded), true);
}

void EditText::clearText() {
    // One empty paragraph remains, not none: the clamping of positions takes size() - 1 as its
    // upper bound and needs it to be at least 0.
    paragraphs_.assign(1, std::string());
    caret_ = {};
    anchor_ = selectionEnd_ = {};
    selecting_ = false;
    wrapped_.clear();
    rewrap();
    lines_.scrollTo(0);
}

void EditText::breakLine() {
    clampCaret();
    // A copy, because the paragraph is overwritten below while the text is still needed for both
    // halves.
    const std::string text = paragraphs_[static_cast<std::size_t>(caret_.paragraph)];
    const EditStyle style = getStyleInText(text, caret_.offset);
    const std::string reopened = reopenCodes(style);
    // Closing the styles here and reopening them in the next paragraph lets each paragraph be read
    // on its own. Splitting "<hab<\h" behind "a" leaves the bold closed in the first half and
    // starts the second with a bold code again.
    std::string head = text.substr(0, caret_.offset) + closeCodes(style) + kParagraphEnd;
    std::string tail = reopened + text.substr(caret_.offset);
    const auto at = paragraphs_.begin() + caret_.paragraph;
    *at = std::move(head);
    paragraphs_.insert(at + 1, std::move(tail));
    for (EditPosition* position : {&anchor_, &selectionEnd_}) {
        if (position->paragraph > caret_.paragraph) {
            ++position->paragraph;
        }
    }
    // Behind the reopened codes, so that text typed next continues in the same style.
    caret_ = {.paragraph = caret_.paragraph + 1, .offset = reopened.size()};
    modified_ = true;
    rewrap();
}

void EditText::deleteRange(EditPosition a, EditPosition b) {
    // Takes the two ends in either order. They are normalized after the swap, and a range that
    // collapses by this changes nothing and does not set modified_.
    if (b < a) {
        std::swap(a, b);
    }
    a = normalized(a);
    b = normalized(b);
    if (a >= b) {
        return;
    }
    const std::string& first = paragraphs_[static_cast<std::size_t>(a.paragraph)];
    const std::string& last = paragraphs_[static_cast<std::size_t>(b.paragraph)];
    const EditStyle styleA = getStyleInText(first, a.offset);
    const EditStyle styleB = getStyleInText(last, b.offset);
    // Codes of the range that are no style codes stay; styles become one change from a to b.
    std::string kept;
    for (int p = a.paragraph; p <= b.paragraph; ++p) {
        const std::string& text = paragraphs_[static_cast<std::size_t>(p)];
        const std::size_t from = p == a.paragraph ? a.offset : 0;
        const std::size_t to = p == b.paragraph ? b.offset : text.size();
        for (std::size_t pos = from; pos < to;) {
            const Code code = readCode(text, pos);
            // A paragraph end is an item and is therefore not kept, which is what joins the
            // paragraphs.
            if (code.isCode() && !code.isItem() && !isStyleCode(code.type)) {
                kept.append(text, pos, code.length);
            }
            pos += code.length;
        }
    }
    std::string head = first.substr(0, a.offset);
    std::string tail = last.substr(b.offset);
    // The codes at the seam are written anew, so that joining leaves no redundant pairs.
    const std::size_t headCodes = trailingCodes(head);
    const std::size_t tailCodes = leadingCodes(tail);
    // Deleting "ab" from "<hab<\hcd" leaves the head "<h" and the tail "<\hcd". The seam is 0, the
    // block "<h<\h" has no effect on the plain style before it, and the result is "cd".
    const std::size_t seam = head.size() - headCodes;
    const EditStyle before = getStyleInText(head, seam);
    // The change from the style at a to the style at b stands in for the dropped style codes, so
    // the text behind the range keeps its look.
    const std::string block =
        head.substr(seam) + kept + styleChange(styleA, styleB) + tail.substr(0, tailCodes);
    const std::string codes = normalizeCodeBlock(block, before);
    std::string joined = head.substr(0, seam) + codes + tail.substr(tailCodes);
    paragraphs_[static_cast<std::size_t>(a.paragraph)] = std::move(joined);
    // Comes after the joined text is built, because first and last refer into this list. For a
    // range within one paragraph it erases nothing.
    paragraphs_.erase(paragraphs_.begin() + a.paragraph + 1, paragraphs_.begin() + b.paragraph + 1);
    // After the seam's codes, so that the caret stands in the style the text after it keeps: in
    // front of them a style key would read the style before the deleted text.
    caret_ = {.paragraph = a.paragraph, .offset = seam + codes.size()};
    // The selection ends may point into deleted text now, so the selection is switched off.
    selecting_ = false;
    modified_ = true;
    rewrap();
}

// The result tells backspace and deleteForward whether a selection has already used up the key
// press.
bool EditText::deleteSelection() {
    if (!hasSelection()) {
        selecting_ = false;
        return false;
    }
    deleteRange(selectionStart(), selectionFinish());
    return true;
}

void EditText::backspace(bool word) {
    if (deleteSelection()) {
        return;
    }
    clampCaret();
    // In "one two" with the caret at the end this finds 4 and deletes "two". For the first word of
    // a paragraph nothing is found, and the code below deletes from offset 0.
    if (word) {
        if (const auto start = wordStartBefore(caret_, false)) {
            deleteRange({caret_.paragraph, *start}, caret_);
            return;
        }
    }
    if (const auto previous = prevItemPos(caret_)) {
        deleteRange({caret_.paragraph, word ? 0 : *previous}, caret_);
    } else if (caret_.paragraph > 0) {
        const int above = caret_.paragraph - 1;
        // Covers just the paragraph end above, so the two paragraphs become one.
        deleteRange({above, lineContentEnd(above)}, {caret_.paragraph, 0});
    }
}

void EditText::deleteForward() {
    if (deleteSelection()) {
        return;
    }
    clampCaret();
    const std::size_t contentEnd = lineContentEnd(caret_.paragraph);
    if (caret_.offset < contentEnd) {
        if (const auto next = nextItemPos(caret_)) {
            // The next item can be the paragraph end itself; the limit keeps it out of the range.
            deleteRange(caret_, {caret_.paragraph, std::min(*next, contentEnd)});
        }
    } else if (caret_.paragraph + 1 < static_cast<int>(paragraphs_.size())) {
        deleteRange({caret_.paragraph, contentEnd}, {caret_.paragraph + 1, 0});
    }
}

// ---- items and words ----

std::optional<std::size_t> EditText::nextItemPos(EditPosition position) const {
    // Skips codes at the position and returns the end of the first item behind them.
    const std::vector<Item> items = itemsOf(paragraphs_[static_cast<std::size_t>(position.paragraph)]);
    for (const Item& item : items) {
        if (item.start >= position.offset) {
            return item.end;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> EditText::prevItemPos(EditPosition position) const {
    // The last match is the nearest, since the items are in text order. The optional tells "no
    // item before" from an item that starts at 0.
    const std::vector<Item> items = itemsOf(paragraphs_[static_cast<std::size_t>(position.paragraph)]);
    std::optional<std::size_t> found;
    for (const Item& item : items) {
        if (item.end <= position.offset) {
            found = item.start;
        }
    }
    return found;
}

std::optional<std::size_t> EditText::nextWordPos(EditPosition position, bool stopAtBlank) const {
    // With stopAtBlank it finds the end of the word at the position, otherwise the start of the
    // next one. In "ab  cd" from 0 that is 2 or 4. A paragraph end stops the search without a
    // result.
    const std::vector<Item> items = itemsOf(paragraphs_[static_cast<std::size_t>(position.paragraph)]);
    bool sawBlank = false;
    for (const Item& item : items) {
        if (item.start < position.offset) {
            continue;
        }
        if (item.paragraphEnd) {
            return std::nullopt;
        }
        if (stopAtBlank && item.blank) {
            return item.start;
        }
        if (!stopAtBlank) {
            if (item.blank) {
                sawBlank = true;
            } else if (sawBlank) {
                return item.start;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> EditText::wordStartBefore(EditPosition position, bool stopAtBlank) const {
    // In "ab cd " from offset 6, stopAtBlank false first steps over the blank and finds 3; true
    // stops at the blank and returns 6.
    const std::vector<Item> items = itemsOf(paragraphs_[static_cast<std::size_t>(position.paragraph)]);
    int i = -1;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].end <= position.offset) {
            i = static_cast<int>(k);
        }
    }
    if (!stopAtBlank) {
        while (i >= 0 && items[static_cast<std::size_t>(i)].blank) {
            --i;
        }
    }
    while (i >= 0 && !items[static_cast<std::size_t>(i)].blank) {
        --i;
    }
    // Also the result for the first word of a paragraph, which has no blank in front. Callers put
    // in offset 0 themselves.
    if (i < 0) {
        return std::nullopt;
    }
    // The end of the blank, not the start of the next item, so codes between the two count as part
    // of the word.
    return items[static_cast<std::size_t>(i)].end;
}

// ---- movement ----

void EditText::moveLeft(bool word) {
    clampCaret();
    std::optional<std::size_t> target = word ? wordStartBefore(caret_, false) : prevItemPos(caret_);
    // No word start although there is an item before the caret means the first word, whose start
    // is the paragraph start. With no item before it, the caret goes to the paragraph above.
    if (!target && word && prevItemPos(caret_)) {
        target = 0;
    }
    if (target) {
        setCaret({caret_.paragraph, *target});
    } else if (caret_.paragraph > 0) {
        setCaret({caret_.paragraph - 1, lineContentEnd(caret_.paragraph - 1)});
    }
}

void EditText::moveRight(bool word) {
    clampCaret();
    const std::size_t contentEnd = lineContentEnd(caret_.paragraph);
    if (caret_.offset >= contentEnd) {
        if (caret_.paragraph + 1 < static_cast<int>(paragraphs_.size())) {
            setCaret({caret_.paragraph + 1, 0});
        }
        return;
    }
    const std::optional<std::size_t> target = word ? nextWordPos(caret_, false) : nextItemPos(caret_);
    // The next item may be the paragraph end, which reaches beyond the content, hence the limit.
    // If no further word or item follows, the caret goes to the end of the content.
    setCaret({caret_.paragraph, target ? std::min(*target, contentEnd) : contentEnd});
}

void EditText::moveHome(bool toTop) {
    if (toTop) {
        setCaret({});
        return;
    }
    LinePosition line = caretLine();
    // May lie in front of the reopened codes; fromLine moves it to the start of the body.
    line.character = 0;
    setCaret(fromLine(line));
}

void EditText::moveEnd(bool toBottom) {
    if (toBottom) {
        const int last = static_cast<int>(paragraphs_.size()) - 1;
        setCaret({last, lineContentEnd(last)});
        return;
    }
    LinePosition line = caretLine();
    const LineRecord* record = lines_.getLine(line.line);
    // The line text may also hold codes added around the body. fromLine cuts the position back to
    // the body's end.
    line.character = record ? record->text.size() : 0;
    setCaret(fromLine(line));
}

void EditText::moveVertical(int direction) {
    const LinePosition line = caretLine();
    const int target = line.line + direction;
    if (target < 0 || target >= lines_.getLineCount()) {
        return;
    }
    // Uses the column from the first of several vertical moves, so that passing a short line does
    // not lose it.
    const int x = rememberedX_ >= 0 ? rememberedX_ : caretX();
    const std::size_t character = charIndexAtX(lines_.getLine(target)->text, x, measurer_, baseStyle_);
    setCaret(fromLine({target, character}));
    // Must follow setCaret, which resets the column.
    rememberedX_ = x;
}

// ---- selection ----

EditPosition EditText::normalized(EditPosition position) const {
    // Brings any position to one that editing can use: an existing paragraph, an offset within its
    // content and not inside a code.
    const int last = static_cast<int>(paragraphs_.size()) - 1;
    position.paragraph = std::clamp(position.paragraph, 0, last);
    if (position.offset > lineContentEnd(position.paragraph)) {
        // Past a paragraph end is the start of the next paragraph.
        if (position.paragraph < last) {
            return {position.paragraph + 1, 0};
        }
        position.offset = lineContentEnd(position.paragraph);
    }
    // Never inside a code: a position there moves to the code's start.
    const std::string& text = paragraphs_[static_cast<std::size_t>(position.paragraph)];
    // Codes can be recognised only by reading from the start. In "a<hb" offset 2 lies inside the
    // code at 1-3 and becomes 1, while 1 and 3 stay.
    for (std::size_t pos = 0; pos < position.offset;) {
        const std::size_t next = pos + readCode(text, pos).length;
        if (next > position.offset) {
            position.offset = pos;
            break;
        }
        pos = next;
    }
    return position;
}

void EditText::setSelection(EditPosition anchor, EditPosition end) {
    anchor_ = normalized(anchor);
    selectionEnd_ = normalized(end);
    selecting_ = true;
}

void EditText::selectAll() {
    const int last = static_cast<int>(paragraphs_.size()) - 1;
    // Ends at the last paragraph's content, so an end code there is not selected.
    setSelection({}, {last, lineContentEnd(last)});
}

void EditText::selectWordAt(EditPosition position) {
    // Searches for blanks in both directions and falls back to the paragraph's own limits. The
    // position is used as an index as it is, so its paragraph must exist.
    const std::size_t start = wordStartBefore(position, true).value_or(0);
    const std::size_t end = nextWordPos(position, true).value_or(lineContentEnd(position.paragraph));
    setSelection({position.paragraph, start}, {position.paragraph, end});
    setCaret({position.paragraph, end});
}

// ---- styles ----

EditStyle EditText::getStyleAt(EditPosition position) const {
    // Unlike the search functions above, this accepts a paragraph that does not exist and gives
    // the default style.
    if (position.paragraph < 0 || position.paragraph >= static_cast<int>(paragraphs_.size())) {
        return {};
    }
    return getStyleInText(paragraphs_[static_cast<std::size_t>(position.paragraph)], position.offset);
}

EditStyle EditText::getSelectionStyle() const {
    // Reads the style at the first selected item and not at the selection start. If the selection
    // starts in front of the code in "<hab", the item at 2 is already bold while offset 0 is not.
    // A mixed selection is judged by its first item.
    const EditPosition start = selectionStart();
    const EditPosition finish = selectionFinish();
    for (int p = start.paragraph; p <= finish.paragraph; ++p) {
        for (const Item& item : itemsOf(paragraphs_[static_cast<std::size_t>(p)])) {
            const EditPosition at{p, item.start};
            if (at >= start && at < finish) {
                return getStyleAt(at);
            }
        }
    }
    return {};
}

// Sets one property over the selection, paragraph by paragraph, and leaves the others alone.
// Because each paragraph closes its own styles, each gets its own opening and closing codes.
void EditText::restyleSelection(CodeType kind, const EditStyle& target) {
    const EditPosition start = selectionStart();
    const EditPosition finish = selectionFinish();
    for (int p = finish.paragraph; p >= start.paragraph; --p) {
        // A copy, since replace changes the paragraph. The codes of the old text decide the styles
        // at both edges.
        const std::string text = paragraphs_[static_cast<std::size_t>(p)];
        std::size_t from = p == start.paragraph ? start.offset : 0;
        std::size_t to = p == finish.paragraph ? finish.offset : lineContentEnd(p);
        // Keeps the paragraph end out of the restyled part, so the closing codes come before it.
        to = std::min(to, lineContentEnd(p));
        if (from >= to) {
            continue;
        }
        const EditStyle before = getStyleInText(text, from);
        const EditStyle after = getStyleInText(text, to);
        std::string part;
        for (std::size_t pos = from; pos < to;) {
            const Code code = readCode(text, pos);
            // Codes of this kind inside the part would end the new value halfway, so they are
            // dropped. All others are kept in place.
            if (!(isStyleCode(code.type) && kindOf(code.type) == kind)) {
                part.append(text, pos, code.length);
            }
            pos += code.length;
        }
        const EditStyle wanted = withKind(before, kind, target);
        const std::string opening = styleChange(before, wanted);
        // Returns just this property to its old value at the end of the part. Making "bc" bold in
        // "abcd" gives "a<hbc<\hd". Other properties need no closing, as their codes are still in
        // the part.
        const std::string closing = styleChange(wanted, withKind(wanted, kind, after));
        // The selection ends move with this call, so the same text stays selected.
        replace(p, from, to, opening + part + closing);
    }
    rewrap();
}

// A selection is restyled by means of target, while a bare caret gets the code itself and passes
// it on to the text behind it. With wholeText the selection is a passing one and is removed again.
void EditText::applyStyle(CodeType kind, const std::string& code, const EditStyle& target) {
    if (capabilities_.wholeText) {
        selectAll();
    }
    if (hasSelection()) {
        restyleSelection(kind, target);
    } else {
        insertText(code, true);
        tidyCodesBeforeCaret();
        // insertText has wrapped already, but tidying may have changed the codes since.
        rewrap();
    }
    if (capabilities_.wholeText) {
        clearSelection();
    }
}

void EditText::tidyCodesBeforeCaret() {
    clampCaret();
    // Both text and head look into the paragraph, so the new codes are built as a string of their
    // own before replace changes it. With the caret behind "a<h<\h" the two codes cancel out and
    // "a" remains.
    const std::string& text = paragraphs_[static_cast<std::size_t>(caret_.paragraph)];
    const std::string_view head = std::string_view(text).substr(0, caret_.offset);
    const std::size_t seam = head.size() - trailingCodes(head);
    const std::string codes = normalizeCodeBlock(head.substr(seam), getStyleInText(text, seam));
    // Rewritten only when something cancels out, so the codes otherwise keep the order they came in.
    if (codes.size() < head.size() - seam) {
        replace(caret_.paragraph, seam, caret_.offset, codes);
        caret_.offset = seam + codes.size();
    }
}

// A style missing from the capabilities is passed over silently. force switches the style on
// whatever it was before.
void EditText::toggleStyle(char letter, bool force) {
    switch (letter) {
        case 'b':
        case 'B':
            if (capabilities_.bold) {
                toggleCode("<h", "<\\h", !force);
            }
            break;
        case 'i':
        case 'I':
            if (capabilities_.italic) {
                toggleCode("<e", "<\\e", !force);
            }
            break;
        case 'u':
        case 'U':
            if (capabilities_.underline) {
                toggleCode("<u", "<\\u", !force);
            }
            break;
        default:
            break;
    }
}

void EditText::toggleCode(std::string_view on, std::string_view off, bool toggle) {
    const CodeType kind = readCode(on, 0).type;
    const auto flagOf = [kind](const EditStyle& style) {
        return kind == CodeType::BoldOn     ? style.bold
               : kind == CodeType::ItalicOn ? style.italic
                                            : style.underline;
    };
    if (capabilities_.wholeText) {
        selectAll();
    }
    if (hasSelection()) {
        const bool wasOn = flagOf(getSelectionStyle());
        EditStyle target;
        // All three flags are set, but restyleSelection takes just the one that belongs to kind.
        target.bold = target.italic = target.underline = !(toggle && wasOn);
        restyleSelection(kind, target);
        if (capabilities_.wholeText) {
            clearSelection();
        }
        return;
    }
    clearSelection();
    clampCaret();
    const std::string& text = paragraphs_[static_cast<std::size_t>(caret_.paragraph)];
    const bool isOn = flagOf(getStyleInText(text, caret_.offset));
    if (!isOn || !toggle) {
        // Where the style was off, the caret ends up between the two codes: typed text gets the
        // style and the text behind it stays as it was.
        insertSingleParagraph(on, true);
        insertSingleParagraph(off, false);
        tidyCodesBeforeCaret();
        rewrap();
        return;
    }
    // Switches the style off at the caret and then makes sure the following text keeps it. With
    // the caret behind "a", "<hab<\h" becomes "<ha<\h<hb<\h", and the caret stands between the off
    // and the on code.
    insertSingleParagraph(off, true);
    const std::string& now = paragraphs_[static_cast<std::size_t>(caret_.paragraph)];
    for (std::size_t pos = caret_.offset; pos < now.size();) {
        const Code code = readCode(now, pos);
        if (code.type == CodeType::Plain || code.type == CodeType::Literal ||
            code.type == CodeType::Picture) {
            // An insertion at the caret would push it behind the "on" code, and typed text would
            // have the style again.
            const EditPosition keep = caret_;
            replace(caret_.paragraph, pos, pos, on);
            caret_ = keep;
            break;
        }
        // The style ends before any further text, so the old "off" code is now one too many.
        // Behind "b" in "<hab<\h" the new code simply takes its place.
        if (isStyleCode(code.type) && kindOf(code.type) == kind && code.type != kind) {
            replace(caret_.paragraph, pos, pos + code.length, "");
            break;
        }
        if (code.type == CodeType::ParagraphEnd) {
            break;
        }
        pos += code.length;
    }
    tidyCodesBeforeCaret();
    rewrap();
}

void EditText::setForeColor(int colour) {
    if (!capabilities_.textColour) {
        return;
    }
    EditStyle target;
    // The style holds the colour as its finished code, so the same string serves the selection and
    // the bare caret.
    target.textColour = textColourCode(colour);
    applyStyle(CodeType::TextColour, target.textColour, target);
}

void EditText::setBackColor(int colour) {
    if (!capabilities_.backColour) {
        return;
    }
    EditStyle target;
    // -1 takes the colour away, and the two cases need different values: a selection gets a target
    // without a colour, while at a bare caret a code has to be inserted to end the colour in
    // force.
    const std::string code = colour == -1 ? std::string("<bc999000000") : backColourCode(colour);
    target.backColour = colour == -1 ? std::string() : code;
    applyStyle(CodeType::BackColour, code, target);
}

void EditText::setFontSize(int size) {
    if (!capabilities_.sizes) {
        return;
    }
    EditStyle target;
    // The number goes into the target and into the code, so that a selection and a bare caret end
    // up with the same size.
    target.size = size;
    applyStyle(CodeType::Size, sizeCode(size), target);
}

}  // namespace richtext
