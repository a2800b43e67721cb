#pragma once
/// The window of another user's camera: the pictures the camera medium hands over, kept in a
/// temporary file and shown, the status line, the menus, and its entry in the host's list.

#include <filesystem>
#include <string>

#include "sdk/menu_events.h"
#include "sdk/webcam_records.h"
#include "talk/features/webcam/camera_list.h"
#include "talk/features/webcam/camera_window.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam {

class WebcamManager;

class RemoteCameraView : public sdk::MenuOwner<sdk::MenuCookie> {
public:
    RemoteCameraView(WebcamManager& manager, WebcamHost& host, WebcamSettings& settings, CameraList& list);
    /// Deletes the temporary picture; calls nothing of the host.
    ~RemoteCameraView() override;

    /// Acts on a record's status. A closed status has the manager close this view, which is then
    /// gone when this returns.
    void showRemoteFrame(const sdk::RemoteFrame& record);
    void addListEntry();
    /// What closing does once the manager has taken the view out of its list: the window killed,
    /// the medium told (request 70), the always-on-top flag written, the entry removed.
    void finishClose();
    void bringToFront() const { window_.bringToFront(); }
    void captureRemoteImage();

    const std::string& userName() const { return userName_; }
    std::int32_t mediumId() const { return mediumId_; }
    std::int32_t connectionId() const { return connectionId_; }
    bool isOpen() const { return window_.isOpen(); }
    bool sending() const { return sending_; }
    std::filesystem::path picturePath() const;

    static constexpr const char* kImagesControl = "webcam_images";

    // sdk::MenuOwner
    sdk::MenuNode* openMenu(sdk::MenuNode& root, sdk::MenuCookie& cookie) override;
    void selectItem(sdk::MenuNode& item, sdk::MenuCookie& cookie) override;

private:
    void openRemoteCameraWindow();
    void sendToMedium(sdk::ConnectCode code);
    std::string onTopKey() const;

    static std::intptr_t SDK_CALL onRemoteCameraEvent(std::intptr_t window, const char* control,
                                                      const char* event, std::intptr_t data, void* context);
    static std::intptr_t SDK_CALL onRemoteCameraMenu(std::intptr_t first, std::intptr_t second,
                                                     const char* event, sdk::MenuNode* node, void* data);
    static std::int32_t SDK_CALL onRemoteCameraListClick(std::intptr_t first, std::intptr_t second,
                                                         std::int32_t kind, sdk::ListItem* item,
                                                         std::intptr_t value);
    void handleEvent(const char* control, const char* event, std::intptr_t data);

    WebcamManager& manager_;
    WebcamHost& host_;
    WebcamSettings& settings_;
    CameraList& list_;
    CameraWindow window_;
    bool sending_ = false;
    bool alwaysOnTop_ = false;
    std::int32_t listEntry_ = -1;
    std::int32_t connectionId_ = 0;
    std::int32_t mediumId_ = 0;
    std::string userName_;
    LiveRegistration live_{this};
};

}  // namespace talk::webcam
