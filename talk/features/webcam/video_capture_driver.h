#pragma once
/// The system's video capture device: an AVICAP32 capture window that connects one of the ten
/// capture drivers and grabs single frames, and the MSVFW32 codecs that unpack a compressed frame.
/// Frames reach the sink uncompressed, so everything above this is plain C++.

#include <windows.h>

#include <vfw.h>

#include "talk/features/webcam/capture_driver.h"
#include "win32/unique_handle.h"

namespace talk::webcam {

class VideoCaptureDriver : public CaptureDriver {
public:
    VideoCaptureDriver() = default;
    ~VideoCaptureDriver() override;

    std::optional<std::string> driverDescription(int index) const override;
    bool createWindow(const CaptureControl& control, FrameSink& sink) override;
    bool hasWindow() const override { return static_cast<bool>(window_); }
    void destroyWindow() override;
    void showWindow(bool shown) override;
    void moveWindow(const sdk::Rectangle& bounds) override;
    bool connect(int index) override;
    void disconnect() override;
    std::optional<DeviceFormat> videoFormat() override;
    bool setVideoFormat(const DeviceFormat& format) override;
    void openSingleFrame() override;
    void closeSingleFrame() override;
    bool grabFrame() override;
    void showSourceDialog() override;
    void showFormatDialog() override;

private:
    static LRESULT CALLBACK onCaptureFrame(HWND window, VIDEOHDR* header);
    void deliver(const VIDEOHDR& header);
    void installCallbacks(bool install);

    win32::Window window_;
    FrameSink* sink_ = nullptr;
};

}  // namespace talk::webcam
