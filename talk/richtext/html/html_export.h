#pragma once
/// Markup written as the HTML that host media exchange: the edit box's message with its pictures
/// in a BINARY block, and a copied selection for the clipboard.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/layout/text_measurer.h"

namespace richtext {

/// Which of the medium's font settings a message carries at its start.
struct FontPreamble {
    bool sendFace = false;
    std::string face;
    bool sendSize = false;
    int size = 0;  ///< the control's current size, tenths of a point
    bool sendStyle = false;
    TextStyle style;
    bool sendBack = false;
    int backColour = -1;
    bool sendFore = false;
    int textColour = -1;
};

/// How sizes are written: points (0 and 2) or, for the medium with id 1, HTML sizes 1 to 7.
/// Mode 0 also writes a transparent back colour as such.
using HtmlSizeScale = int;

/// A picture file as the export reads it: once, its bytes and its drawn size.
struct HtmlPicture {
    std::string bytes;
    int width = 0;
    int height = 0;
};
using PictureReader = std::function<std::optional<HtmlPicture>(const std::string& path)>;

/// The document for the edit box's paragraphs, or nothing when they hold nothing to send. Pictures
/// that cannot be read are left out. The result may hold zero bytes; the one terminating zero that
/// a medium receives is the string's own, so the length sent is its size plus one.
std::optional<std::string> exportHtml(const std::vector<std::string>& paragraphs,
                                      const FontPreamble& preamble, HtmlSizeScale scale,
                                      const PictureReader& readPicture);

/// The clipboard form of a selection's markup: no pictures, emoticons as their text.
std::optional<std::string> markupToHtml(std::string_view markup, const FontPreamble& preamble,
                                        HtmlSizeScale scale);

/// The HTML size (medium 1) or the points for a markup size.
int htmlSizeOf(int size, HtmlSizeScale scale);

}  // namespace richtext
