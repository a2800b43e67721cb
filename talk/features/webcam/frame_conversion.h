#pragma once
/// Turns a camera frame of any uncompressed layout into upright rows of red, green and blue, and
/// brings any picture to the size the camera medium carries.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "talk/features/webcam/frame_format.h"

namespace talk::webcam {

/// A picture of rows of red, green and blue bytes, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width × height × 3

    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
};

/// A 5-bit channel as 8 bits: 0 stays 0, 31 becomes 255, every other value v becomes 8 × (v + 1).
constexpr std::uint8_t expand555(unsigned value) {
    if (value == 0) {
        return 0;
    }
    if (value >= 31) {
        return 255;
    }
    return static_cast<std::uint8_t>(8 * (value + 1));
}

/// The bytes of one source row of an uncompressed layout (padded to a multiple of 4), or nothing
/// for a layout this conversion does not read.
std::optional<std::size_t> sourceRowLength(const FrameFormat& format);

/// The frame as upright RGB, or nothing when the layout is compressed or unknown, the size is not
/// positive, or `bits` is shorter than the rows it must hold. A palette index past the table reads
/// as black.
std::optional<RgbImage> frameToRgbRows(const FrameFormat& format, std::span<const std::uint8_t> bits);

/// The picture resampled (each output pixel the nearest source pixel) to `width` × `height`.
RgbImage scaleRgb(const RgbImage& source, int width, int height);

}  // namespace talk::webcam
