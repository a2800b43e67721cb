#pragma once
/// Measuring one stored line the way painting draws it: the hit test from a pixel offset to a
/// markup position, and the width of a line from a position to its end.

#include <cstddef>
#include <string_view>

#include "richtext/layout/text_measurer.h"

namespace richtext {

struct Code;

/// Applies a bold, italic, underline or size code to `style`; false for any other code. Every
/// reader of a line's style (wrap, measure, paint, edit) takes its styles from here.
bool applyTextStyle(const Code& code, TextStyle& style);

/// The markup position of the item under `offset` pixels from the text origin; the line's length
/// when the offset lies beyond its end.
std::size_t charIndexAtX(std::string_view markup, int offset, TextMeasurer& measurer,
                         const TextStyle& baseStyle = {});

/// Width and tallest height of the drawable text from `position` to the end, the codes before it
/// applied but not counted.
Extent measureLineFrom(std::string_view markup, std::size_t position, TextMeasurer& measurer,
                       const TextStyle& baseStyle = {});

/// Width and tallest height of the text before `position`.
Extent measureLineTo(std::string_view markup, std::size_t position, TextMeasurer& measurer,
                     const TextStyle& baseStyle = {});

}  // namespace richtext
