#pragma once
/// The own camera's device: opening a capture window, choosing a driver, agreeing on a 160 × 120
/// uncompressed format, and giving the device back as it was found.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "talk/features/webcam/capture_driver.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam {

/// What went wrong, for the status line.
enum class CaptureProblem {
    none,
    noWebcam,       ///< "No webcam found."
    invalidFormat,  ///< "Invalid video format."
};

/// The status text of a problem, empty for none.
const char* problemText(CaptureProblem problem);

/// One line of the "Webcam Source" list.
struct DriverChoice {
    int index = 0;
    std::string description;
};

class CaptureSession {
public:
    CaptureSession(CaptureDriver& driver, WebcamSettings& settings) : driver_(driver), settings_(settings) {}

    /// True from the start of `open` until `close`, even when no driver connected.
    bool isOpen() const { return open_; }
    bool hasWindow() const { return driver_.hasWindow(); }

    /// Makes the capture window and connects the stored driver, else the first of the ten slots
    /// that connects; then asks for 160 × 120 at 24, 32, 16, 8 and 4 bits.
    CaptureProblem open(const CaptureControl& control, FrameSink& sink);

    /// Stores the chosen slot at once and, while a capture window exists, moves the device to it:
    /// the old driver gets its own format back, the new one's is kept for its close. Nothing more
    /// when the slot is the current one or no window exists.
    std::optional<CaptureProblem> switchDriver(int index);

    /// Gives the device its format back, disconnects it, destroys the window and stores the slot.
    void close();

    /// One frame into the sink; false when there is no window or the device failed.
    bool grab();

    /// The slot in use while a window exists, else the stored one.
    int chosenDriver() const;
    /// The drivers from slot 0 up to the first empty slot.
    std::vector<DriverChoice> drivers() const;
    bool driverPresent() const { return driver_.driverDescription(0).has_value(); }

    CaptureDriver& driver() { return driver_; }

private:
    bool connectAny();
    void negotiateFormat();

    CaptureDriver& driver_;
    WebcamSettings& settings_;
    bool open_ = false;
    bool connected_ = false;
    int driverIndex_ = 0;
    std::optional<DeviceFormat> savedFormat_;
};

}  // namespace talk::webcam
