#pragma once
/// The capture device as the webcam drives it: a small set of primitives that the system's video
/// capture window provides on Windows and a synthetic camera provides everywhere. What to try in
/// which order is decided above it (`CaptureSession`).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "sdk/window_records.h"
#include "talk/features/webcam/frame_format.h"

namespace talk::webcam {

/// A device's video format: the bitmap header and the one colour-table entry that follow it, in
/// the 44-byte layout the capture window reads and writes.
struct DeviceFormat {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMeter = 0;
    std::int32_t yPixelsPerMeter = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;
    PaletteEntry firstColour;
};
static_assert(sizeof(DeviceFormat) == 44);

/// Where the skin put the "webcam" control.
struct CaptureControl {
    sdk::WindowHandle parent = nullptr;
    std::int32_t toolkitWindow = -1;
    sdk::Rectangle bounds;
    bool visible = false;
};

/// Receives each grabbed frame, uncompressed, during `CaptureDriver::grabFrame`.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void onFrame(const FrameFormat& format, std::span<const std::uint8_t> bits) = 0;
};

/// The number of driver slots the system offers.
inline constexpr int kDriverSlots = 10;

class CaptureDriver {
public:
    virtual ~CaptureDriver() = default;

    /// "name - version" of the driver in slot `index`, or nothing when the slot is empty.
    virtual std::optional<std::string> driverDescription(int index) const = 0;

    /// The capture window, a child of the control's parent at the control's place.
    virtual bool createWindow(const CaptureControl& control, FrameSink& sink) = 0;
    virtual bool hasWindow() const = 0;
    virtual void destroyWindow() = 0;
    virtual void showWindow(bool shown) = 0;
    virtual void moveWindow(const sdk::Rectangle& bounds) = 0;

    virtual bool connect(int index) = 0;
    virtual void disconnect() = 0;
    virtual std::optional<DeviceFormat> videoFormat() = 0;
    virtual bool setVideoFormat(const DeviceFormat& format) = 0;
    virtual void openSingleFrame() = 0;
    virtual void closeSingleFrame() = 0;
    /// Grabs one frame; the sink sees it before this returns. False when the device failed.
    virtual bool grabFrame() = 0;

    virtual void showSourceDialog() = 0;
    virtual void showFormatDialog() = 0;
};

}  // namespace talk::webcam
