#pragma once
/// Fonts and measuring for one control: a font per style, made once and kept, and the extents of
/// the texts measured in each, so that a message is measured once and painting selects fonts
/// without creating them.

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
    static constexpr std::size_t kMaxCharacterStyles = 16;
    /// The extents of the single characters of one style, width -1 while not measured: a wrap
    /// measures the marked-up stretches of a line one character at a time.
    struct CharacterExtents {
        TextStyle style;
        std::array<Extent, 256> extents;
    };

    Extent measureUncached(std::string_view text, const TextStyle& style);
    Extent& characterExtent(char character, const TextStyle& style);

    FontCache& fonts_;
    PictureSizer pictures_;
    win32::MemoryDc dc_;  ///< a screen-compatible context that measures with the style's font
    HGDIOBJ originalFont_ = nullptr;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, Extent, KeyHash> extents_;
    std::string key_;  ///< the key being looked up, kept to spare an allocation per lookup
    std::vector<CharacterExtents> characters_;  ///< one table per style met, a few in practice
};

}  // namespace richtext
