/*
 * Makes fonts per style on demand and measures text with them in a memory context of its own,
 * apart from the one being painted. The font's code page picks the path: a single-byte font sums a
 * table of character widths, any other measures whole runs and remembers the results. The font
 * cache raises a generation number when its face is set, and the measurer compares that number
 * before it uses its tables, so widths from an earlier face are not mixed with new ones.
 */
#include "richtext/control/gdi_text_measurer.h"

#include <algorithm>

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
    // Tells a measurer sharing this cache that its stored widths and extents belong to fonts that
    // are gone.
    ++generation_;
}

int FontCache::heightOf(int size) const {
    // The tenths are cut off before scaling: 105 becomes 10 points, which at 96 pixels per inch
    // gives 13 and so -13. A negative height asks GDI for the character height, without the
    // internal leading.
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
    // The cache keeps ownership: callers select the handle but must not delete it, nor keep it
    // across setFace().
    return found->second.get();
}

GdiTextMeasurer::GdiTextMeasurer(FontCache& fonts, PictureSizer pictures)
    : fonts_(fonts), pictures_(std::move(pictures)), dc_(nullptr) {
    originalFont_ = ::GetCurrentObject(dc_.get(), OBJ_FONT);
    styles_.reserve(kMaxStyles);  // tables are handed out by reference while others are added
}

GdiTextMeasurer::~GdiTextMeasurer() {
    ::SelectObject(dc_.get(), originalFont_);
}

void GdiTextMeasurer::dropWhenStale() {
    if (generation_ != fonts_.generation()) {
        generation_ = fonts_.generation();
        styles_.clear();
        extents_.clear();
    }
}

GdiTextMeasurer::StyleWidths& GdiTextMeasurer::widthsOf(const TextStyle& style) {
    // The bounds test comes first because lastStyle_ keeps its old value when styles_ is cleared.
    if (lastStyle_ < styles_.size() && styles_[lastStyle_].style == style) {
        return styles_[lastStyle_];
    }
    const auto found = std::find_if(styles_.begin(), styles_.end(),
                                    [&](const StyleWidths& known) { return known.style == style; });
    if (found != styles_.end()) {
        lastStyle_ = static_cast<std::size_t>(found - styles_.begin());
        return *found;
    }
    if (styles_.size() >= kMaxStyles) {
        // clear() keeps the reserved capacity, so later additions still don't reallocate. It ends
        // every reference given out before, which holds because measureText() works with one table
        // at a time.
        styles_.clear();
    }
    StyleWidths& fresh = styles_.emplace_back();
    fresh.style = style;
    fresh.widths.fill(-1);
    // The "A" calls read bytes in the code page of the font's character set.
    ::SelectObject(dc_.get(), fonts_.font(style));
    CHARSETINFO charset{};
    CPINFO codePage{};
    const auto charsetId = static_cast<UINT_PTR>(::GetTextCharsetInfo(dc_.get(), nullptr, 0));
    // TCI_SRCCHARSET takes the character set number itself in the pointer argument, hence the
    // cast. If either query fails, the style counts as multi-byte and its runs are measured whole.
    fresh.singleByte =
        ::TranslateCharsetInfo(reinterpret_cast<DWORD*>(charsetId), &charset, TCI_SRCCHARSET) &&
        ::GetCPInfo(charset.ciACP, &codePage) && codePage.MaxCharSize == 1;
    SIZE size{};
    ::GetTextExtentPoint32A(dc_.get(), " ", 1, &size);
    // The height belongs to the font and not to the characters, so one blank supplies it for any
    // text.
    fresh.height = size.cy;
    fresh.widths[' '] = size.cx;
    lastStyle_ = styles_.size() - 1;
    return fresh;
}

int GdiTextMeasurer::characterWidth(StyleWidths& table, unsigned char character) {
    int& width = table.widths[character];
    if (width < 0) {
        ::SelectObject(dc_.get(), fonts_.font(table.style));
        const char text = static_cast<char>(character);
        SIZE size{};
        ::GetTextExtentPoint32A(dc_.get(), &text, 1, &size);
        width = size.cx;
    }
    return width;
}

Extent GdiTextMeasurer::measureText(std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return {};
    }
    dropWhenStale();
    StyleWidths& table = widthsOf(style);
    if (!table.singleByte) {
        return measureRun(text, style);
    }
    int width = 0;
    for (const char character : text) {
        // The cast matters where char is signed: byte 0xE9 would otherwise index the table at -23.
        const int known = table.widths[static_cast<unsigned char>(character)];
        width += known >= 0 ? known : characterWidth(table, static_cast<unsigned char>(character));
    }
    return {width, table.height};
}

Extent GdiTextMeasurer::measureRun(std::string_view text, const TextStyle& style) {
    key_.clear();
    // Bold with underline gives 1 | 4 = 5. The flags and the size take a fixed number of bytes, so
    // the text starts at the same offset in each key and two styles can't produce the same one.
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

Extent GdiTextMeasurer::pictureSize(const PictureParameter& picture) {
    // Calling an empty std::function would throw, so without a sizer a picture gets a default
    // extent.
    return pictures_ ? pictures_(picture) : Extent{};
}

}  // namespace richtext
