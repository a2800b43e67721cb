#pragma once
/// Draws one stored line of markup: its runs in their fonts and colours, bottom-aligned, the
/// selected part inverted, links and pictures registered as hot zones.

#include <windows.h>

#include <cstddef>
#include <optional>

#include "richtext/control/gdi_text_measurer.h"
#include "richtext/layout/line_buffer.h"
#include "richtext/pictures/picture_animator.h"
#include "richtext/pictures/picture_cache.h"

namespace richtext {

/// The part of a line that is selected, as markup positions [from, to).
struct LineSelection {
    std::size_t from = 0;
    std::size_t to = 0;
};

struct PaintContext {
    HDC dc = nullptr;
    FontCache& fonts;
    GdiTextMeasurer& measurer;
    PictureCache& pictures;
    PictureAnimator& animator;
    WindowId window = 0;
    HotZoneList& zones;
    TextStyle baseStyle;
    COLORREF textColour = 0;
    COLORREF backColour = 0;
    int margin = 0;
    int usableWidth = 0;
    bool stretchImages = false;
    int& indent;  ///< set by "<s", kept across lines
};

class LinePainter {
public:
    explicit LinePainter(PaintContext& context) : context_(context) {}
    /// Draws `markup` with its bottom at `bottom`; returns the height of its tallest run.
    int drawLine(std::string_view markup, int bottom, std::optional<LineSelection> selection);
    /// A "<<hr>" line: a rule across the usable width at `middle`.
    void drawRule(int middle);

private:
    void drawRun(std::string_view text, const std::vector<std::size_t>& positions, int bottom);
    int drawPicture(std::string_view parameter, int bottom);

    PaintContext& context_;
    TextStyle style_;
    COLORREF colour_ = 0;
    COLORREF remembered_ = 0;
    std::optional<COLORREF> back_;
    int x_ = 0;
    int tallest_ = 0;
    std::optional<LineSelection> selection_;
    // The open link.
    bool linkOpen_ = false;
    bool nickLink_ = false;
    int linkStart_ = 0;
    int linkHeight_ = 0;
    std::string linkParameter_;
    std::string linkText_;
};

}  // namespace richtext
