#pragma once
/// The window of another user's camera: the pictures the camera medium hands over, kept in a
/// temporary file and shown, the status line, the menus, and its entry in the host's list.

#include <filesystem>
#include <string>

#include "sdk/webcam_records.h"
#include "talk/features/webcam/camera_window_owner.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam {

class WebcamManager;

class RemoteCameraView : public CameraWindowOwner {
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
    void captureRemoteImage();

    const std::string& userName() const { return userName_; }
    std::int32_t mediumId() const { return mediumId_; }
    std::int32_t connectionId() const { return connectionId_; }
    bool sending() const { return sending_; }
    std::filesystem::path picturePath() const;

    static constexpr const char* kImagesControl = "webcam_images";

private:
    // CameraWindowOwner
    void closeFromWindow() override;
    void captureImage() override;
    void runOwnCommand(std::int32_t command) override;

    void openRemoteCameraWindow();
    void sendToMedium(sdk::ConnectCode code);
    std::string onTopKey() const;

    WebcamManager& manager_;
    WebcamSettings& settings_;
    bool sending_ = false;
    std::int32_t connectionId_ = 0;
    std::int32_t mediumId_ = 0;
    std::string userName_;
};

}  // namespace talk::webcam
