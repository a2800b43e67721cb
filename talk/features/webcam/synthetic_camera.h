#pragma once
/// A camera made of code: drivers in chosen slots, each with its own format and the formats it
/// accepts, delivering a test picture in any uncompressed layout. It stands in for the capture
/// device wherever none exists, and tells afterwards what was asked of it.

#include <map>
#include <set>
#include <vector>

#include "talk/features/webcam/capture_driver.h"

namespace talk::webcam {

/// The test picture's quadrants, top-left, top-right, bottom-left, bottom-right, each colour
/// exact in every layout (channels 0 or 255).
struct QuadrantColours {
    std::uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
};

/// The picture as the device would store it: bottom-up rows padded as the layout wants, and for
/// palette layouts a table holding the four colours.
struct SyntheticFrame {
    FrameFormat format;  ///< without its palette, which `view` adds
    std::vector<PaletteEntry> palette;
    std::vector<std::uint8_t> bits;

    FrameFormat view() const {
        FrameFormat withPalette = format;
        withPalette.palette = palette;
        return withPalette;
    }
};
SyntheticFrame makeQuadrantFrame(int width, int height, int bitCount, const QuadrantColours& colours = {});

class SyntheticCamera : public CaptureDriver {
public:
    struct Driver {
        std::string description = "Synthetic Camera - 1.0";
        DeviceFormat format{.width = kFrameWidth, .height = kFrameHeight, .bitCount = 24};
        std::set<int> acceptedBitCounts = {24, 32, 16, 8, 4};  ///< at 160 × 120
    };

    /// No driver at all: a machine without a camera.
    SyntheticCamera() = default;
    /// One driver in slot 0.
    static SyntheticCamera withCamera();

    /// A driver whose current format is also its own, which it always takes back.
    void addDriver(int slot, Driver driver) {
        ownFormats_[slot] = driver.format;
        drivers_[slot] = std::move(driver);
    }
    Driver& driverAt(int slot) { return drivers_.at(slot); }
    /// The next `count` grabs fail without a frame.
    void failGrabs(int count) { failingGrabs_ = count; }

    // What was asked.
    int connected() const { return connected_; }
    const std::vector<int>& connectAttempts() const { return connectAttempts_; }
    int grabs() const { return grabs_; }
    bool singleFrameOpen() const { return singleFrame_; }

    std::optional<std::string> driverDescription(int index) const override;
    bool createWindow(const CaptureControl& control, FrameSink& sink) override;
    bool hasWindow() const override { return sink_ != nullptr; }
    void destroyWindow() override;
    void showWindow(bool shown) override { shown_ = shown; }
    void moveWindow(const sdk::Rectangle& bounds) override { bounds_ = bounds; }
    bool connect(int index) override;
    void disconnect() override;
    std::optional<DeviceFormat> videoFormat() override;
    bool setVideoFormat(const DeviceFormat& format) override;
    void openSingleFrame() override { singleFrame_ = true; }
    void closeSingleFrame() override { singleFrame_ = false; }
    bool grabFrame() override;
    void showSourceDialog() override {}
    void showFormatDialog() override {}

    bool shown() const { return shown_; }
    const sdk::Rectangle& bounds() const { return bounds_; }

private:
    std::map<int, Driver> drivers_;
    std::map<int, DeviceFormat> ownFormats_;
    FrameSink* sink_ = nullptr;
    bool shown_ = false;
    bool singleFrame_ = false;
    sdk::Rectangle bounds_;
    int connected_ = -1;
    std::vector<int> connectAttempts_;
    int grabs_ = 0;
    int failingGrabs_ = 0;
};

}  // namespace talk::webcam
