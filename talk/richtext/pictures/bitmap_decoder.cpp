/*
 * Decodes BMP and ICO bytes into one frame of 0xRRGGBB pixels, top row first. Both decoders check
 * their own container header, then let readDib validate the bitmap header, palette and colour
 * rows; readPixels relies on that and has no bounds checks for the rows. An icon needs more: its
 * directory entry is chosen first, its stored height covers colours and mask, and a final pass
 * marks transparent pixels. Input that fails a check gives nullopt.
 */
#include <array>
#include <cstdlib>
#include <cstring>

#include "richtext/pictures/decoded_picture.h"

namespace richtext {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kIconEntrySize = 16;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr int kPreferredIconSize = 32;

// Assembles the number low byte first, as these formats store it, whatever the machine's byte
// order. The caller must have checked that four bytes lie at `at`.
std::uint32_t read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct Dib {
    int width = 0;
    int height = 0;  ///< of the colour image; an icon's header holds twice this
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kUncompressed;
    std::vector<Pixel> palette;
    std::size_t pixelsAt = 0;
    // Defaults for uncompressed 16-bit pixels, five bits for each channel; readDib replaces them
    // for bit fields and for 32-bit pixels.
    std::uint32_t masks[3] = {0x7c00, 0x03e0, 0x001f};
};

std::size_t rowBytes(int width, int bits) {
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes and take 16.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

/// Reads a BITMAPINFOHEADER at `at`; `icon` halves the height (the mask follows the colours).
std::optional<Dib> readDib(std::string_view bytes, std::size_t at, bool icon,
                           std::optional<std::size_t> pixelsAt) {
    if (at + kInfoHeaderSize > bytes.size()) {
        return std::nullopt;
    }
    const std::uint32_t headerSize = read32(bytes, at);
    if (headerSize < kInfoHeaderSize || at + headerSize > bytes.size()) {
        return std::nullopt;
    }
    Dib dib;
    const auto width = static_cast<std::int32_t>(read32(bytes, at + 4));
    auto height = static_cast<std::int32_t>(read32(bytes, at + 8));
    dib.bits = read16(bytes, at + 14);
    dib.compression = read32(bytes, at + 16);
    std::uint32_t colours = read32(bytes, at + 32);
    // A negative height means the top row is stored first. INT32_MIN has no positive counterpart,
    // so it becomes 0 and is refused below, as is an icon's negative height.
    if (height < 0 && !icon) {
        dib.topDown = true;
        height = height == INT32_MIN ? 0 : -height;
    }
    if (icon) {
        height /= 2;
    }
    dib.width = width;
    dib.height = height;
    // Must come before readPixels, which allocates width * height pixels.
    if (width <= 0 || height <= 0 || !pictureSizeAllowed(std::uint64_t(width), std::uint64_t(height))) {
        return std::nullopt;
    }
    const bool supported =
        (dib.compression == kUncompressed && (dib.bits == 1 || dib.bits == 4 || dib.bits == 8 ||
                                              dib.bits == 16 || dib.bits == 24 || dib.bits == 32)) ||
        (dib.compression == kBitFields && (dib.bits == 16 || dib.bits == 32));
    if (!supported) {
        return std::nullopt;
    }
    std::size_t pos = at + headerSize;
    if (dib.compression == kBitFields) {
        if (headerSize == kInfoHeaderSize) {
            if (pos + 12 > bytes.size()) {
                return std::nullopt;
            }
            for (int i = 0; i < 3; ++i) {
                dib.masks[i] = read32(bytes, pos + 4 * static_cast<std::size_t>(i));
            }
            pos += 12;
        } else {
            for (int i = 0; i < 3; ++i) {
                dib.masks[i] = read32(bytes, at + 40 + 4 * static_cast<std::size_t>(i));
            }
        }
    } else if (dib.bits == 32) {
        dib.masks[0] = 0xff0000;
        dib.masks[1] = 0x00ff00;
        dib.masks[2] = 0x0000ff;
    }
    if (dib.bits <= 8) {
        const std::uint32_t maximum = 1u << dib.bits;
        // Zero means a full palette, for instance 16 entries at 4 bits, and a larger count is
        // limited to that.
        if (colours == 0 || colours > maximum) {
            colours = maximum;
        }
        if (pos + 4ull * colours > bytes.size()) {
            return std::nullopt;
        }
        for (std::uint32_t i = 0; i < colours; ++i) {
            // Entries are stored as blue, green, red and a spare byte, so the little-endian read
            // gives 0xRRGGBB once the top byte is masked off.
            dib.palette.push_back(read32(bytes, pos + 4 * std::size_t(i)) & 0xffffff);
        }
        pos += 4 * std::size_t(colours);
    }
    // A bitmap file states where its pixels start; an icon passes nothing, and they follow the
    // header, masks and palette.
    dib.pixelsAt = pixelsAt.value_or(pos);
    // The offset is compared first so that the subtraction cannot wrap below zero. The check
    // covers the colour rows, not an icon's mask.
    if (dib.pixelsAt > bytes.size() ||
        rowBytes(width, dib.bits) * std::size_t(height) > bytes.size() - dib.pixelsAt) {
        return std::nullopt;
    }
    return dib;
}

/// The value of a colour field scaled to eight bits.
int maskedChannel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask has no set bit for the loop below to stop at. With mask 0x7c00 the shift is 10
    // and field is 31, so the value 0x4000 holds 16 and gives 16 * 255 / 31 = 131.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const std::uint32_t field = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / field);
}

std::vector<Pixel> readPixels(std::string_view bytes, const Dib& dib) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.height));
    const std::size_t stride = rowBytes(dib.width, dib.bits);
    for (int y = 0; y < dib.height; ++y) {
        const std::size_t row =
            dib.pixelsAt + stride * static_cast<std::size_t>(dib.topDown ? y : dib.height - 1 - y);
        for (int x = 0; x < dib.width; ++x) {
            Pixel pixel = 0;
            if (dib.bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(dib.bits);
                const auto byte = static_cast<unsigned char>(bytes[row + bit / 8]);
                // The leftmost pixel is in the highest bits. At 4 bits, x = 3 gives bit 12, byte 1
                // and shift 0, the low half of that byte.
                const int shift = 8 - dib.bits - static_cast<int>(bit % 8);
                const std::size_t index = (byte >> shift) & ((1u << dib.bits) - 1);
                // The palette may hold fewer entries than the depth can address; an index beyond
                // it becomes black.
                pixel = index < dib.palette.size() ? dib.palette[index] : 0;
            } else if (dib.bits == 24) {
                const std::size_t at = row + 3 * static_cast<std::size_t>(x);
                pixel = (Pixel(static_cast<unsigned char>(bytes[at + 2])) << 16) |
                        (Pixel(static_cast<unsigned char>(bytes[at + 1])) << 8) |
                        Pixel(static_cast<unsigned char>(bytes[at]));
            } else {
                const std::uint32_t value = dib.bits == 16 ? read16(bytes, row + 2 * std::size_t(x))
                                                           : read32(bytes, row + 4 * std::size_t(x));
                pixel = (Pixel(maskedChannel(value, dib.masks[0])) << 16) |
                        (Pixel(maskedChannel(value, dib.masks[1])) << 8) |
                        Pixel(maskedChannel(value, dib.masks[2]));
            }
            pixels[static_cast<std::size_t>(y) * dib.width + x] = pixel;
        }
    }
    return pixels;
}

}  // namespace

std::optional<DecodedPicture> decodeBitmap(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize || bytes.substr(0, 2) != "BM") {
        return std::nullopt;
    }
    const auto dib = readDib(bytes, kFileHeaderSize, false, read32(bytes, 10));
    if (!dib) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.kind = PictureKind::Bitmap;
    picture.width = dib->width;
    picture.height = dib->height;
    picture.frames.push_back({readPixels(bytes, *dib), 0});
    return picture;
}

std::optional<DecodedPicture> decodeIcon(std::string_view bytes) {
    // The second word is 1 for icons; cursors, which use 2, are refused.
    if (bytes.size() < kIconHeaderSize || read16(bytes, 0) != 0 || read16(bytes, 2) != 1) {
        return std::nullopt;
    }
    const std::size_t count = read16(bytes, 4);
    if (count == 0 || kIconHeaderSize + count * kIconEntrySize > bytes.size()) {
        return std::nullopt;
    }
    // The entry nearest the system's icon size, the deepest of equals.
    std::size_t best = 0;
    int bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kIconHeaderSize + i * kIconEntrySize;
        const int width =
            static_cast<unsigned char>(bytes[entry]) == 0 ? 256 : static_cast<unsigned char>(bytes[entry]);
        const int bits = read16(bytes, entry + 6);
        // A pixel of width difference costs 100 and a bit of depth earns 1, so depths up to 32
        // decide only between equal distances. 32 wide at 8 bits scores 100008, 48 wide at 32 bits
        // 98432. On a tie the earlier entry stays.
        const int score = 100000 - std::abs(width - kPreferredIconSize) * 100 + bits;
        if (score > bestScore) {
            bestScore = score;
            best = entry;
        }
    }
    const std::size_t at = read32(bytes, best + 12);
    const auto dib = readDib(bytes, at, true, std::nullopt);
    if (!dib) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.kind = PictureKind::Icon;
    picture.width = dib->width;
    picture.height = dib->height;
    std::vector<Pixel> pixels = readPixels(bytes, *dib);
    // The mask follows the colours: one bit per pixel, set where the icon is transparent.
    const std::size_t maskAt = dib->pixelsAt + rowBytes(dib->width, dib->bits) * std::size_t(dib->height);
    const std::size_t maskStride = rowBytes(dib->width, 1);
    // A 32-bit icon may have a fourth byte of zero everywhere; taking that as alpha would hide the
    // whole picture, so one non-zero value is needed before alpha replaces the mask.
    bool alpha = false;
    if (dib->bits == 32) {
        for (int y = 0; y < dib->height && !alpha; ++y) {
            for (int x = 0; x < dib->width && !alpha; ++x) {
                alpha = (read32(bytes, dib->pixelsAt + rowBytes(dib->width, 32) * std::size_t(y) +
                                           4 * std::size_t(x)) >>
                         24) != 0;
            }
        }
    }
    for (int y = 0; y < dib->height; ++y) {
        for (int x = 0; x < dib->width; ++x) {
            Pixel& pixel = pixels[static_cast<std::size_t>(y) * dib->width + x];
            // Matches the bottom-up order in readPixels, since readDib leaves topDown false for
            // icons.
            const int storedRow = dib->height - 1 - y;
            if (alpha) {
                const std::size_t at32 =
                    dib->pixelsAt + rowBytes(dib->width, 32) * std::size_t(storedRow) + 4 * std::size_t(x);
                // Only an alpha of 0 makes a pixel transparent; partial alpha keeps the colour
                // unblended.
                if ((read32(bytes, at32) >> 24) == 0) {
                    pixel = kTransparentPixel;
                }
                continue;
            }
            const std::size_t byte = maskAt + maskStride * std::size_t(storedRow) + std::size_t(x) / 8;
            // readDib did not check the mask's extent, so a pixel whose mask byte is past the end
            // stays opaque. x = 10 reads bit 5 of byte 1 in its row.
            if (byte < bytes.size() && ((static_cast<unsigned char>(bytes[byte]) >> (7 - x % 8)) & 1)) {
                pixel = kTransparentPixel;
            }
        }
    }
    picture.frames.push_back({std::move(pixels), 0});
    return picture;
}

}  // namespace richtext
