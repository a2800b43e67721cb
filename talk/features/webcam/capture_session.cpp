#include "talk/features/webcam/capture_session.h"

#include <array>

namespace talk::webcam {
namespace {

/// The bit counts offered to the device, best first.
constexpr std::array<std::uint16_t, 5> kOfferedBitCounts = {24, 32, 16, 8, 4};

}  // namespace

const char* problemText(CaptureProblem problem) {
    switch (problem) {
        case CaptureProblem::none:
            return "";
        case CaptureProblem::noWebcam:
            return "No webcam found.";
        case CaptureProblem::invalidFormat:
            return "Invalid video format.";
    }
    return "";
}

CaptureProblem CaptureSession::open(const CaptureControl& control, FrameSink& sink) {
    if (!driver_.createWindow(control, sink)) {
        return CaptureProblem::noWebcam;
    }
    open_ = true;
    if (!connectAny()) {
        driver_.destroyWindow();
        return CaptureProblem::noWebcam;
    }
    savedFormat_ = driver_.videoFormat();
    negotiateFormat();
    const std::optional<DeviceFormat> current = driver_.videoFormat();
    if (!current || current->width != kFrameWidth || current->height != kFrameHeight) {
        driver_.disconnect();
        connected_ = false;
        driver_.destroyWindow();
        return CaptureProblem::invalidFormat;
    }
    driver_.openSingleFrame();
    return CaptureProblem::none;
}

bool CaptureSession::connectAny() {
    const int stored = settings_.readInt(kSourceSection, kSourceKey).value_or(0);
    if (stored >= 0 && stored < kDriverSlots && driver_.connect(stored)) {
        driverIndex_ = stored;
        connected_ = true;
        return true;
    }
    for (int index = 0; index < kDriverSlots; ++index) {
        if (index != stored && driver_.connect(index)) {
            driverIndex_ = index;
            connected_ = true;
            return true;
        }
    }
    return false;
}

void CaptureSession::negotiateFormat() {
    DeviceFormat working = savedFormat_.value_or(DeviceFormat{});
    working.width = kFrameWidth;
    working.height = kFrameHeight;
    working.compression = kUncompressed;
    working.imageSize = 0;
    for (const std::uint16_t bits : kOfferedBitCounts) {
        working.bitCount = bits;
        if (driver_.setVideoFormat(working)) {
            return;
        }
    }
}

std::optional<CaptureProblem> CaptureSession::switchDriver(int index) {
    if (index < 0 || index >= kDriverSlots) {
        return std::nullopt;
    }
    settings_.writeInt(kSourceSection, kSourceKey, index);
    if (!driver_.hasWindow() || index == driverIndex_) {
        driverIndex_ = index;
        return std::nullopt;
    }
    driverIndex_ = index;
    if (connected_) {
        driver_.closeSingleFrame();
        if (savedFormat_) {
            driver_.setVideoFormat(*savedFormat_);
        }
        driver_.disconnect();
        connected_ = false;
    }
    if (!driver_.connect(index)) {
        savedFormat_.reset();
        return CaptureProblem::noWebcam;
    }
    connected_ = true;
    savedFormat_ = driver_.videoFormat();
    driver_.openSingleFrame();
    return CaptureProblem::none;
}

void CaptureSession::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    if (!driver_.hasWindow()) {
        return;
    }
    if (connected_) {
        if (savedFormat_) {
            driver_.setVideoFormat(*savedFormat_);
        }
        driver_.closeSingleFrame();
        driver_.disconnect();
        connected_ = false;
    }
    driver_.destroyWindow();
    settings_.writeInt(kSourceSection, kSourceKey, driverIndex_);
}

bool CaptureSession::grab() {
    return driver_.hasWindow() && connected_ && driver_.grabFrame();
}

int CaptureSession::chosenDriver() const {
    return driver_.hasWindow() ? driverIndex_ : settings_.readInt(kSourceSection, kSourceKey).value_or(0);
}

std::vector<DriverChoice> CaptureSession::drivers() const {
    std::vector<DriverChoice> choices;
    for (int index = 0; index < kDriverSlots; ++index) {
        std::optional<std::string> description = driver_.driverDescription(index);
        if (!description) {
            break;
        }
        choices.push_back({index, std::move(*description)});
    }
    return choices;
}

}  // namespace talk::webcam
