/*
 * Picks a decoder for a file's bytes and holds the size limit and colour rules the decoders and
 * drawing share. A file is read whole, then dispatched on its first bytes; running out of memory
 * on the way counts as a failed decode.
 */
#include <new>
#include <string>

#include "base/file_read.h"
#include "richtext/pictures/decoded_picture.h"

namespace richtext {

bool pictureSizeAllowed(std::uint64_t width, std::uint64_t height, std::uint64_t frames) {
    if (width == 0 || height == 0 || frames == 0) {
        return false;
    }
    // Bounding each side first keeps the product within 2^52, so it can't wrap. A picture of 8192
    // by 8192 is exactly the limit: one frame passes, two do not.
    if (width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels) {
        return false;
    }
    return width * height * frames <= kMaxPicturePixels;
}

namespace {

std::optional<DecodedPicture> decodeByFirstByte(std::string_view bytes) {
    // Both leading bytes are read below, so shorter input is refused here.
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 'G' || first == 'g') {
        return decodeGif(bytes);
    }
    if (first == 'J' || first == 'j' || (first == 0xff && second == 0xd8)) {
        return decodeJpeg(bytes);
    }
    if (first == 'P' || first == 'p') {
        return std::nullopt;
    }
    if (auto icon = decodeIcon(bytes)) {
        return icon;
    }
    return decodeBitmap(bytes);
}

}  // namespace

std::optional<DecodedPicture> decodePicture(std::string_view bytes) {
    // A header of a few bytes may claim the largest picture held; where the address space has no
    // room for its pixels (the 32-bit build) the picture is one that cannot be shown, not a crash.
    try {
        return decodeByFirstByte(bytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<DecodedPicture> decodePictureFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = base::readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return decodePicture(*bytes);
}

std::uint32_t emoticonKeyColour(PictureKind kind) {
    // Magenta reads the same in RGB and COLORREF byte order, so it equals kTransparentPixel either
    // way.
    constexpr std::uint32_t kMagenta = 0xff00ff;
    constexpr std::uint32_t kTeal = 0x808000;
    return kind == PictureKind::Gif || kind == PictureKind::Icon ? kMagenta : kTeal;
}

int grayLevel(int red, int green, int blue) {
    // The weights add up to 100, so white stays 255; pure red gives 76.
    return (30 * red + 59 * green + 11 * blue) / 100;
}

std::uint32_t grayColor(std::uint32_t colourRef) {
    // A COLORREF has red in its low byte: 0x0000ff gives 53, returned as 0x353535.
    const int red = static_cast<int>(colourRef & 0xff);
    const int green = static_cast<int>((colourRef >> 8) & 0xff);
    const int blue = static_cast<int>((colourRef >> 16) & 0xff);
    const auto grey = static_cast<std::uint32_t>((21 * red + 72 * green + 7 * blue) / 100);
    return grey | (grey << 8) | (grey << 16);
}

}  // namespace richtext
