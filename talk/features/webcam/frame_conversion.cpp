#include "talk/features/webcam/frame_conversion.h"

namespace talk::webcam {
namespace {

/// Larger frames than any capture device delivers are refused rather than allocated.
constexpr int kMaxFrameSide = 8192;

constexpr std::size_t padToFour(std::size_t bytes) {
    return (bytes + 3) / 4 * 4;
}

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

Rgb fromPalette(const FrameFormat& format, unsigned index) {
    if (index >= format.palette.size()) {
        return {0, 0, 0};
    }
    const PaletteEntry& entry = format.palette[index];
    return {entry.red, entry.green, entry.blue};
}

/// The pixel `x` of one source row.
Rgb readPixel(const FrameFormat& format, const std::uint8_t* row, int x) {
    const auto at = static_cast<std::size_t>(x);
    switch (format.bitCount) {
        case 1:
            return fromPalette(format, (row[at / 8] >> (7 - at % 8)) & 1u);
        case 4:
            return fromPalette(format, at % 2 == 0 ? row[at / 2] >> 4 : row[at / 2] & 0x0Fu);
        case 8:
            return fromPalette(format, row[at]);
        case 16: {
            const unsigned word = row[at * 2] | (row[at * 2 + 1] << 8);
            return {expand555((word >> 10) & 0x1F), expand555((word >> 5) & 0x1F), expand555(word & 0x1F)};
        }
        case 24:
            return {row[at * 3 + 2], row[at * 3 + 1], row[at * 3]};
        case 32:
            return {row[at * 4 + 2], row[at * 4 + 1], row[at * 4]};
        default:
            return {0, 0, 0};
    }
}

}  // namespace

std::optional<std::size_t> sourceRowLength(const FrameFormat& format) {
    if (format.compression != kUncompressed || format.width <= 0) {
        return std::nullopt;
    }
    const auto width = static_cast<std::size_t>(format.width);
    switch (format.bitCount) {
        case 1:
            return padToFour((width + 7) / 8);
        case 4:
            return padToFour((width + 1) / 2);
        case 8:
            return padToFour(width);
        case 16:
            return padToFour(width * 2);
        case 24:
            return padToFour(width * 3);
        case 32:
            return width * 4;
        default:
            return std::nullopt;
    }
}

std::optional<RgbImage> frameToRgbRows(const FrameFormat& format, std::span<const std::uint8_t> bits) {
    if (format.width <= 0 || format.height <= 0 || format.width > kMaxFrameSide ||
        format.height > kMaxFrameSide) {
        return std::nullopt;
    }
    const std::optional<std::size_t> rowLength = sourceRowLength(format);
    if (!rowLength || bits.size() < *rowLength * static_cast<std::size_t>(format.height)) {
        return std::nullopt;
    }
    RgbImage image{format.width, format.height,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(format.width) * format.height * 3)};
    for (int y = 0; y < format.height; ++y) {
        const std::uint8_t* source =
            bits.data() + *rowLength * static_cast<std::size_t>(format.height - 1 - y);
        std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * format.width * 3;
        for (int x = 0; x < format.width; ++x) {
            const Rgb pixel = readPixel(format, source, x);
            *out++ = pixel.red;
            *out++ = pixel.green;
            *out++ = pixel.blue;
        }
    }
    return image;
}

RgbImage scaleRgb(const RgbImage& source, int width, int height) {
    if (source.width == width && source.height == height) {
        return source;
    }
    RgbImage scaled{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    if (source.width <= 0 || source.height <= 0) {
        return scaled;
    }
    std::uint8_t* out = scaled.pixels.data();
    for (int y = 0; y < height; ++y) {
        // The centre of each output pixel, mapped into the source.
        const int sourceY =
            static_cast<int>((static_cast<std::int64_t>(y) * 2 + 1) * source.height / (height * 2));
        const std::uint8_t* row = source.row(sourceY);
        for (int x = 0; x < width; ++x) {
            const int sourceX =
                static_cast<int>((static_cast<std::int64_t>(x) * 2 + 1) * source.width / (width * 2));
            const std::uint8_t* pixel = row + static_cast<std::size_t>(sourceX) * 3;
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
        }
    }
    return scaled;
}

}  // namespace talk::webcam
