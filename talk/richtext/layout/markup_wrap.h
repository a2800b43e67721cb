#pragma once
/// Cuts one formatted markup line into display lines that fit the usable width. Lines break at the
/// soft break marks (byte 6) and, inside a stretch wider than a line, between items, never inside
/// a code. Every line closes the styles and the link open at its end and the next reopens them, with
/// the colours, the size and the continuation prefix, because painting resets its state per line.

#include <string>
#include <string_view>
#include <vector>

#include "richtext/layout/text_measurer.h"

namespace richtext {

struct WrappedLine {
    std::string markup;
    std::string plain;  ///< its drawable characters
    int height = 0;     ///< the tallest text or picture measured on it
    int width = 0;      ///< the width of its text (pictures counted apart while wrapping)
};

/// The measured size of one chunk as last placed; a width of 0 asks for measuring.
struct ChunkMeasure {
    int width = 0;
    int height = 0;
};

struct WrapRequest {
    std::string_view input;   ///< a mark, the formatted line (a mark after each blank) and a TAB
    std::string_view prefix;  ///< continuation prefix, copied to the start of every further line
    int usableWidth = 0;
    TextStyle baseStyle;  ///< the medium's bold, italic and underline
};

/// Wraps `request.input`. `layouts` is the message's cache of chunk measures, read and updated, so
/// that re-wrapping a message measures only the chunks that broke a line. No lines for a width of 0.
std::vector<WrappedLine> wrapMarkupLine(const WrapRequest& request, TextMeasurer& measurer,
                                        std::vector<ChunkMeasure>& layouts);

}  // namespace richtext
