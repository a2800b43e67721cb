#pragma once
/// Fonts and measuring for one control: a font per style, made once and kept, and the widths of
/// the characters measured in each, so that new text is measured without a call to GDI and
/// painting selects fonts without creating them.

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "richtext/layout/text_measurer.h"
#include "win32/unique_handle.h"

namespace richtext {

class FontCache {
public:
    FontCache();
    /// Drops every font: the face or the default height changed.
    void setFace(std::string face, int defaultHeight);
    const std::string& face() const { return face_; }
    int defaultHeight() const { return defaultHeight_; }
    /// The font of a style; a size of 0 is the default height.
    HFONT font(const TextStyle& style);
    /// -MulDiv(points, LOGPIXELSY, 72) for a size in tenths of a point.
    int heightOf(int size) const;
    std::uint64_t generation() const { return generation_; }

private:
    using Key = std::tuple<int, bool, bool, bool>;
    std::string face_ = "Tahoma";
    int defaultHeight_ = -13;
    int pixelsPerInch_ = 96;
    std::map<Key, win32::Font> fonts_;
    std::uint64_t generation_ = 0;
};

class GdiTextMeasurer : public TextMeasurer {
public:
    using PictureSizer = std::function<Extent(const PictureParameter&)>;

    GdiTextMeasurer(FontCache& fonts, PictureSizer pictures);
    ~GdiTextMeasurer() override;
    GdiTextMeasurer(const GdiTextMeasurer&) = delete;
    GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

    Extent measureText(std::string_view text, const TextStyle& style) override;
    Extent pictureSize(const PictureParameter& picture) override;

private:
    struct KeyHash {
        std::size_t operator()(const std::string& key) const { return std::hash<std::string>()(key); }
    };
    static constexpr std::size_t kMaxCachedExtents = 20000;
    static constexpr std::size_t kMaxStyles = 16;
    /// One style's font as measuring knows it. GDI measures a run of text as the sum of its
    /// characters' advances (it applies no kerning), so in a single-byte code page a table of 256
    /// widths measures any text, and new lines cost no call once their characters have been met.
    struct StyleWidths {
        TextStyle style;
        bool singleByte = true;
        int height = 0;
        std::array<int, 256> widths;  ///< -1 while not measured
    };

    void dropWhenStale();
    StyleWidths& widthsOf(const TextStyle& style);
    int characterWidth(StyleWidths& table, unsigned char character);
    /// A multi-byte code page: whole runs measured and cached by their text.
    Extent measureRun(std::string_view text, const TextStyle& style);
    Extent measureUncached(std::string_view text, const TextStyle& style);

    FontCache& fonts_;
    PictureSizer pictures_;
    win32::MemoryDc dc_;  ///< a screen-compatible context that measures with the style's font
    HGDIOBJ originalFont_ = nullptr;
    std::uint64_t generation_ = 0;
    std::vector<StyleWidths> styles_;  ///< one table per style met, a few in practice
    std::size_t lastStyle_ = 0;        ///< where the last lookup found its style
    std::unordered_map<std::string, Extent, KeyHash> extents_;
    std::string key_;  ///< the key being looked up, kept to spare an allocation per lookup
};

}  // namespace richtext
