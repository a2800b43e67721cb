#include "talk/features/webcam/synthetic_camera.h"

#include "talk/features/webcam/frame_conversion.h"

namespace talk::webcam {
namespace {

int quadrantOf(int x, int y, int width, int height) {
    return (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
}

/// Stores one pixel of the given colour-table index or colour at `x` of a row.
void putPixel(std::uint8_t* row, int x, int bitCount, int index, const std::uint8_t* rgb) {
    const auto at = static_cast<std::size_t>(x);
    switch (bitCount) {
        case 1:
            row[at / 8] |= static_cast<std::uint8_t>((index & 1) << (7 - at % 8));
            break;
        case 4:
            row[at / 2] |= static_cast<std::uint8_t>(at % 2 == 0 ? index << 4 : index);
            break;
        case 8:
            row[at] = static_cast<std::uint8_t>(index);
            break;
        case 16: {
            const unsigned word = ((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3);
            row[at * 2] = static_cast<std::uint8_t>(word & 0xFF);
            row[at * 2 + 1] = static_cast<std::uint8_t>(word >> 8);
            break;
        }
        case 24:
        case 32: {
            const std::size_t step = bitCount / 8;
            row[at * step] = rgb[2];
            row[at * step + 1] = rgb[1];
            row[at * step + 2] = rgb[0];
            break;
        }
        default:
            break;
    }
}

}  // namespace

SyntheticFrame makeQuadrantFrame(int width, int height, int bitCount, const QuadrantColours& colours) {
    SyntheticFrame frame;
    frame.format = FrameFormat{width, height, bitCount, kUncompressed, {}};
    if (bitCount <= 8) {
        // One bit holds only two colours: the bottom quadrants repeat the top ones there.
        for (const auto& rgb : colours.rgb) {
            frame.palette.push_back({rgb[2], rgb[1], rgb[0], 0});
        }
    }
    const std::size_t rowLength = sourceRowLength(frame.format).value_or(0);
    frame.bits.assign(rowLength * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = frame.bits.data() + rowLength * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            int quadrant = quadrantOf(x, y, width, height);
            if (bitCount == 1) {
                quadrant &= 1;
            }
            putPixel(row, x, bitCount, quadrant, colours.rgb[quadrant]);
        }
    }
    return frame;
}

SyntheticCamera SyntheticCamera::withCamera() {
    SyntheticCamera camera;
    camera.addDriver(0, Driver{});
    return camera;
}

std::optional<std::string> SyntheticCamera::driverDescription(int index) const {
    const auto found = drivers_.find(index);
    if (found == drivers_.end()) {
        return std::nullopt;
    }
    return found->second.description;
}

bool SyntheticCamera::createWindow(const CaptureControl& control, FrameSink& sink) {
    sink_ = &sink;
    shown_ = control.visible;
    bounds_ = control.bounds;
    return true;
}

void SyntheticCamera::destroyWindow() {
    sink_ = nullptr;
    connected_ = -1;
    singleFrame_ = false;
}

bool SyntheticCamera::connect(int index) {
    connectAttempts_.push_back(index);
    if (sink_ == nullptr || !drivers_.contains(index)) {
        return false;
    }
    connected_ = index;
    return true;
}

void SyntheticCamera::disconnect() {
    connected_ = -1;
}

std::optional<DeviceFormat> SyntheticCamera::videoFormat() {
    if (connected_ < 0) {
        return std::nullopt;
    }
    return drivers_.at(connected_).format;
}

bool SyntheticCamera::setVideoFormat(const DeviceFormat& format) {
    if (connected_ < 0) {
        return false;
    }
    Driver& driver = drivers_.at(connected_);
    const DeviceFormat& own = ownFormats_.at(connected_);
    const bool ownFormat =
        format.width == own.width && format.height == own.height && format.bitCount == own.bitCount;
    const bool offered = format.width == kFrameWidth && format.height == kFrameHeight &&
                         format.compression == kUncompressed &&
                         driver.acceptedBitCounts.contains(format.bitCount);
    if (!ownFormat && !offered) {
        return false;
    }
    driver.format = format;
    return true;
}

bool SyntheticCamera::grabFrame() {
    ++grabs_;
    if (sink_ == nullptr || connected_ < 0 || !singleFrame_) {
        return false;
    }
    if (failingGrabs_ > 0) {
        --failingGrabs_;
        return false;
    }
    const DeviceFormat& format = drivers_.at(connected_).format;
    const SyntheticFrame frame = makeQuadrantFrame(format.width, format.height, format.bitCount);
    sink_->onFrame(frame.view(), frame.bits);
    return true;
}

}  // namespace talk::webcam
