#pragma once
/// The "My Webcam" window: the live picture, the broadcast, pause and capture buttons, the status
/// line and the menus, and its entry in the host's list.

#include <string>

#include "talk/features/webcam/camera_window_owner.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam {

class WebcamManager;

class MyWebcamWindow : public CameraWindowOwner {
public:
    MyWebcamWindow(WebcamManager& manager, WebcamHost& host, WebcamSettings& settings, CameraList& list);

    /// Adds the list entry and opens the window; nothing while it is open.
    void openMyWebcamWindow();
    /// Removes the list entry and, when open, destroys the capture window and the window.
    void closeMyWebcamWindow();

    void showStatus(const std::string& text) const { window_.setText(kStatusControl, text); }
    /// The broadcast and pause buttons and the preview timer, as the manager's state wants them.
    void updateBroadcastControls(bool online);
    void setPauseText(bool paused) const { window_.setText(kPauseControl, paused ? "Play" : "Pause"); }
    void stopPreviewTimer() const { window_.send(nullptr, "stopTimer", &timer_); }
    /// Ticks `WebcamManager::previewTick` every 600 ms.
    void startPreviewTimer();

    static constexpr const char* kPauseControl = "webcam_pause";
    static constexpr const char* kBroadcastControl = "webcam_broadcast";
    static constexpr const char* kVideoControl = "video_webcam";

private:
    // CameraWindowOwner
    void closeFromWindow() override;
    void captureImage() override;
    void runOwnCommand(std::int32_t command) override;
    bool ownCommandChecked(std::int32_t command) const override;
    void ownButtonReleased(const char* control) override;

    static std::intptr_t SDK_CALL onPreviewTimer(std::intptr_t window, const char* control, const char* event,
                                                 std::intptr_t data, void* context);

    WebcamManager& manager_;
    WebcamSettings& settings_;
    sdk::TimerRegistration timer_;
};

}  // namespace talk::webcam
