#include "richtext/control/gdi_text_measurer.h"

#include <algorithm>
#include <iterator>

namespace richtext {
namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kPointsPerInch = 72;

int screenPixelsPerInch() {
    const win32::WindowDc screen(nullptr);
    const int pixels = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    return pixels > 0 ? pixels : 96;
}

}  // namespace

FontCache::FontCache() : pixelsPerInch_(screenPixelsPerInch()) {}

void FontCache::setFace(std::string face, int defaultHeight) {
    face_ = std::move(face);
    defaultHeight_ = defaultHeight;
    fonts_.clear();
    ++generation_;
}

int FontCache::heightOf(int size) const {
    return -::MulDiv(size / 10, pixelsPerInch_, kPointsPerInch);
}

HFONT FontCache::font(const TextStyle& style) {
    const Key key{style.size, style.bold, style.italic, style.underline};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const int height = style.size == 0 ? defaultHeight_ : heightOf(style.size);
        win32::Font made(::CreateFontA(height, 0, 0, 0, style.bold ? kBoldWeight : kNormalWeight,
                                       style.italic, style.underline, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       VARIABLE_PITCH, face_.c_str()));
        found = fonts_.emplace(key, std::move(made)).first;
    }
    return found->second.get();
}

GdiTextMeasurer::GdiTextMeasurer(FontCache& fonts, PictureSizer pictures)
    : fonts_(fonts), pictures_(std::move(pictures)), dc_(nullptr) {
    originalFont_ = ::GetCurrentObject(dc_.get(), OBJ_FONT);
}

GdiTextMeasurer::~GdiTextMeasurer() {
    ::SelectObject(dc_.get(), originalFont_);
}

Extent GdiTextMeasurer::measureText(std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return {};
    }
    if (generation_ != fonts_.generation()) {
        generation_ = fonts_.generation();
        extents_.clear();
        characters_.clear();
    }
    if (text.size() == 1) {
        Extent& known = characterExtent(text.front(), style);
        if (known.width < 0) {
            known = measureUncached(text, style);
        }
        return known;
    }
    key_.clear();
    key_ += static_cast<char>(style.bold | style.italic << 1 | style.underline << 2);
    key_.append(reinterpret_cast<const char*>(&style.size), sizeof(style.size));
    key_ += text;
    if (const auto found = extents_.find(key_); found != extents_.end()) {
        return found->second;
    }
    const Extent extent = measureUncached(text, style);
    if (extents_.size() >= kMaxCachedExtents) {
        extents_.clear();
    }
    extents_.emplace(key_, extent);
    return extent;
}

Extent GdiTextMeasurer::measureUncached(std::string_view text, const TextStyle& style) {
    ::SelectObject(dc_.get(), fonts_.font(style));
    SIZE size{};
    ::GetTextExtentPoint32A(dc_.get(), text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

Extent& GdiTextMeasurer::characterExtent(char character, const TextStyle& style) {
    auto table = std::find_if(characters_.begin(), characters_.end(),
                              [&](const CharacterExtents& known) { return known.style == style; });
    if (table == characters_.end()) {
        if (characters_.size() >= kMaxCharacterStyles) {
            characters_.clear();
        }
        CharacterExtents& fresh = characters_.emplace_back();
        fresh.style = style;
        fresh.extents.fill(Extent{-1, 0});
        table = std::prev(characters_.end());
    }
    return table->extents[static_cast<unsigned char>(character)];
}

Extent GdiTextMeasurer::pictureSize(const PictureParameter& picture) {
    return pictures_ ? pictures_(picture) : Extent{};
}

}  // namespace richtext
