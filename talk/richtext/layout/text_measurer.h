#pragma once
/// The seam through which the layout code measures: the window's implementation selects fonts of
/// the control's face and caches them and their widths; tests use a fixed-pitch stand-in.

#include <string_view>

#include "richtext/markup/markup_parameters.h"

namespace richtext {

/// A text style as markup sets it. A size of 0 is the control's default size.
struct TextStyle {
    int size = 0;  ///< tenths of a point
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextStyle&) const = default;
};

struct Extent {
    int width = 0;
    int height = 0;

    bool operator==(const Extent&) const = default;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height of drawable text (no codes, no soft breaks, no TAB); (0, 0) when empty.
    virtual Extent measureText(std::string_view text, const TextStyle& style) = 0;
    /// The size a picture is drawn at; (0, 0) when it cannot be found or has no source.
    virtual Extent pictureSize(const PictureParameter& picture) = 0;
};

}  // namespace richtext
