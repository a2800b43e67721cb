#pragma once
/// The "My Webcam" window: the live picture, the broadcast, pause and capture buttons, the status
/// line and the menus, and its entry in the host's list.

#include <string>

#include "sdk/menu_events.h"
#include "talk/features/webcam/camera_list.h"
#include "talk/features/webcam/camera_window.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam {

class WebcamManager;

class MyWebcamWindow : public sdk::MenuOwner<sdk::MenuCookie> {
public:
    MyWebcamWindow(WebcamManager& manager, WebcamHost& host, WebcamSettings& settings, CameraList& list);

    /// Adds the list entry and opens the window; nothing while it is open.
    void openMyWebcamWindow();
    /// Removes the list entry and, when open, destroys the capture window and the window.
    void closeMyWebcamWindow();

    bool isOpen() const { return window_.isOpen(); }
    std::int32_t id() const { return window_.id(); }
    bool alwaysOnTop() const { return alwaysOnTop_; }

    void showStatus(const std::string& text) const { window_.setText(kStatusControl, text); }
    /// The broadcast and pause buttons and the preview timer, as the manager's state wants them.
    void updateBroadcastControls(bool online);
    void setPauseText(bool paused) const { window_.setText(kPauseControl, paused ? "Play" : "Pause"); }
    void stopPreviewTimer() const { window_.send(nullptr, "stopTimer", &timer_); }
    /// Ticks `WebcamManager::previewTick` every 600 ms.
    void startPreviewTimer();
    void bringToFront() const { window_.bringToFront(); }

    static constexpr const char* kStatusControl = "webcam_status";
    static constexpr const char* kPauseControl = "webcam_pause";
    static constexpr const char* kBroadcastControl = "webcam_broadcast";
    static constexpr const char* kCaptureControl = "webcam_capture";
    static constexpr const char* kVideoControl = "video_webcam";

    // sdk::MenuOwner
    sdk::MenuNode* openMenu(sdk::MenuNode& root, sdk::MenuCookie& cookie) override;
    void selectItem(sdk::MenuNode& item, sdk::MenuCookie& cookie) override;

private:
    static std::intptr_t SDK_CALL onMyWebcamEvent(std::intptr_t window, const char* control,
                                                  const char* event, std::intptr_t data, void* context);
    static std::intptr_t SDK_CALL onPreviewTimer(std::intptr_t window, const char* control, const char* event,
                                                 std::intptr_t data, void* context);
    static std::intptr_t SDK_CALL onMyWebcamMenu(std::intptr_t first, std::intptr_t second, const char* event,
                                                 sdk::MenuNode* node, void* data);
    static std::int32_t SDK_CALL onWebcamListClick(std::intptr_t first, std::intptr_t second,
                                                   std::int32_t kind, sdk::ListItem* item,
                                                   std::intptr_t value);
    void handleEvent(const char* control, const char* event, std::intptr_t data);

    WebcamManager& manager_;
    WebcamHost& host_;
    WebcamSettings& settings_;
    CameraList& list_;
    CameraWindow window_;
    std::int32_t listEntry_ = -1;
    bool alwaysOnTop_ = false;
    sdk::TimerRegistration timer_;
    LiveRegistration live_{this};
};

}  // namespace talk::webcam
