/*
 * Measures parts of a markup line and turns a horizontal offset into an index in it. The walks go
 * code by code with readCode: plain characters, literals and pictures add width, while other codes
 * add none and can only change the style through applyTextStyle. measureLineFrom and measureLineTo
 * share measureRange; charIndexAtX has its own walk, which can stop inside the line.
 */
#include "richtext/layout/line_measure.h"

#include <algorithm>
#include <string>

#include "richtext/markup/markup_scanner.h"

namespace richtext {
namespace {

Extent pictureExtent(const Code& code, TextMeasurer& measurer) {
    // A parameter that doesn't parse yields a default Extent, without asking the measurer.
    const auto picture = parsePictureParameter(code.parameter);
    return picture ? measurer.pictureSize(*picture) : Extent{};
}

/// Sums the drawable text of [from, to) in runs of one style.
Extent measureRange(std::string_view markup, std::size_t from, std::size_t to, TextMeasurer& measurer,
                    TextStyle style) {
    Extent total;
    std::string run;
    // The pending run is measured in the style it was gathered under, so it has to be flushed
    // before a style change takes hold. The height is that of the tallest piece, not a sum.
    const auto flush = [&] {
        if (!run.empty()) {
            const Extent extent = measurer.measureText(run, style);
            total.width += extent.width;
            total.height = std::max(total.height, extent.height);
            run.clear();
        }
    };
    to = std::min(to, markup.size());
    // Starts at 0 even when `from` is later, so that style codes ahead of the range still take
    // effect in it. A code that begins before `to` counts whole.
    for (std::size_t pos = 0; pos < to;) {
        const Code code = readCode(markup, pos);
        const bool counted = pos >= from;
        if (code.type == CodeType::Plain) {
            if (counted) {
                run += markup[pos];
            }
        } else if (code.type == CodeType::Literal) {
            if (counted) {
                run += '<';
            }
        } else if (code.type == CodeType::Picture) {
            if (counted) {
                flush();
                const Extent picture = pictureExtent(code, measurer);
                total.width += picture.width;
                total.height = std::max(total.height, picture.height);
            }
        } else {
            TextStyle next = style;
            // A repeated bold code leaves `next` equal to `style`, so the run isn't split.
            if (applyTextStyle(code, next) && next != style) {
                flush();
                style = next;
            }
        }
        pos += code.length;
    }
    flush();
    return total;
}

}  // namespace

// The result tells whether the code is a style code, not whether it changed anything; other codes
// leave `style` untouched.
bool applyTextStyle(const Code& code, TextStyle& style) {
    switch (code.type) {
        case CodeType::BoldOn:
        case CodeType::BoldOff:
            style.bold = code.type == CodeType::BoldOn;
            return true;
        case CodeType::ItalicOn:
        case CodeType::ItalicOff:
            style.italic = code.type == CodeType::ItalicOn;
            return true;
        case CodeType::UnderlineOn:
        case CodeType::UnderlineOff:
            style.underline = code.type == CodeType::UnderlineOn;
            return true;
        case CodeType::Size:
            style.size = code.number;
            return true;
        default:
            return false;
    }
}

std::size_t charIndexAtX(std::string_view markup, int offset, TextMeasurer& measurer,
                         const TextStyle& baseStyle) {
    if (offset <= 0) {
        return 0;
    }
    TextStyle style = baseStyle;
    int width = 0;
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        int itemWidth = 0;
        if (code.type == CodeType::Plain) {
            itemWidth = measurer.measureText(markup.substr(pos, 1), style).width;
        } else if (code.type == CodeType::Literal) {
            itemWidth = measurer.measureText("<", style).width;
        } else if (code.type == CodeType::Picture) {
            itemWidth = pictureExtent(code, measurer).width;
        } else {
            applyTextStyle(code, style);
        }
        width += itemWidth;
        // With characters 10 wide, offset 25 in "abc" passes 10 and 20 and stops at 30, giving
        // index 2. An offset of exactly 20 also gives 2, since an item's right edge belongs to the
        // next one.
        if (width > offset) {
            return pos;
        }
        pos += code.length;
    }
    return markup.size();
}

Extent measureLineFrom(std::string_view markup, std::size_t position, TextMeasurer& measurer,
                       const TextStyle& baseStyle) {
    return measureRange(markup, position, markup.size(), measurer, baseStyle);
}

Extent measureLineTo(std::string_view markup, std::size_t position, TextMeasurer& measurer,
                     const TextStyle& baseStyle) {
    return measureRange(markup, 0, position, measurer, baseStyle);
}

}  // namespace richtext
