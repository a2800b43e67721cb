#pragma once
/// A camera frame as the capture device hands it over: the layout of a bottom-up device-independent
/// bitmap, described without any Windows header so that the conversions build everywhere.

#include <cstdint>
#include <span>

namespace talk::webcam {

/// The picture size the camera medium carries.
inline constexpr int kFrameWidth = 160;
inline constexpr int kFrameHeight = 120;

/// The compression word of an uncompressed bitmap; every other value names a codec.
inline constexpr std::uint32_t kUncompressed = 0;

/// One colour-table entry, in the byte order of the bitmap's table.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};
static_assert(sizeof(PaletteEntry) == 4);

struct FrameFormat {
    int width = 0;
    int height = 0;  ///< rows are stored bottom row first
    int bitCount = 0;
    std::uint32_t compression = kUncompressed;
    std::span<const PaletteEntry> palette;  ///< the entries that follow the header
};

}  // namespace talk::webcam
