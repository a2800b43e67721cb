#pragma once
/// Encodes camera frames as baseline JPEG in memory, at the size the camera medium carries.

#include <cstdint>
#include <span>

#include "talk/features/webcam/frame_conversion.h"
#include "talk/features/webcam/jpeg_block.h"

namespace talk::webcam {

/// The output grows in steps of this many bytes, and the block ends exactly at the last byte.
inline constexpr std::size_t kJpegStagingBytes = 16384;

/// `width` × `height` rows of RGB (top row first) as a JPEG of `quality` (0 to 100). An empty block
/// for a quality out of range, an empty picture, or any failure of the library.
JpegBlock compressRgb(const std::uint8_t* rgb, int width, int height, int quality);

/// A frame as a 160 × 120 JPEG: converted to upright RGB, resampled when the device delivers
/// another size, then compressed. An empty block when the layout cannot be read.
JpegBlock encodeFrameJpeg(const FrameFormat& format, std::span<const std::uint8_t> bits, int quality);

}  // namespace talk::webcam
