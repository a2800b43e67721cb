#pragma once
/// Draws one stored line of markup: its runs in their fonts and colours, bottom-aligned, the
/// selected part inverted, links and pictures registered as hot zones.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "richtext/control/gdi_text_measurer.h"
#include "richtext/layout/line_buffer.h"
#include "richtext/pictures/emoticon_def.h"
#include "richtext/pictures/picture_animator.h"
#include "richtext/pictures/picture_cache.h"

namespace richtext {

/// The part of a line that is selected, as markup positions [from, to).
struct LineSelection {
    std::size_t from = 0;
    std::size_t to = 0;
};

/// An emoticon as the skin shows it: its picture (null when the skin names no file or it cannot be
/// decoded) and the rectangle of that picture.
struct SkinPicture {
    const CachedPicture* picture = nullptr;
    EmoticonSource source;
};
/// Finds the emoticon of a skin picture code's text; nothing when no definition with a source has it.
using SkinPictureLookup = std::function<std::optional<SkinPicture>(std::string_view text)>;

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
    SkinPictureLookup skinPicture;
};

class LinePainter {
public:
    explicit LinePainter(PaintContext& context) : context_(context) {}
    /// Draws `markup` with its bottom at `bottom`; returns the height of its tallest run.
    int drawLine(std::string_view markup, int bottom, std::optional<LineSelection> selection);
    /// A rule line: across the usable width at `middle`.
    void drawRule(int middle);

private:
    void drawRun(std::string_view text, const std::vector<std::size_t>& positions, int bottom);
    int drawPicture(std::string_view parameter, int bottom, std::size_t position);
    int drawEmoticon(std::string_view text, int bottom, std::size_t position);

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
};

}  // namespace richtext
