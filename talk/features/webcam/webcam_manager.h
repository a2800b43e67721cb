#pragma once
/// `talk`'s webcam: lends the own camera to a camera medium one JPEG frame per request, keeps the
/// last frame for "Capture Image", tracks the viewing sessions and the viewers, and shows other
/// users' cameras in windows of their own. Everything runs on the user-interface thread; frames
/// arrive inside the grab.

#include <memory>
#include <string>
#include <vector>

#include "sdk/webcam_records.h"
#include "talk/features/webcam/camera_list.h"
#include "talk/features/webcam/capture_session.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/my_webcam_window.h"
#include "talk/features/webcam/remote_camera_view.h"
#include "talk/features/webcam/webcam_host.h"

namespace talk::webcam {

/// Grabs that may fail in a row before the medium is told the camera is unavailable.
inline constexpr int kMaxFailedGrabs = 10;
/// The quality of a frame that arrives outside any request.
inline constexpr int kUnrequestedQuality = 30;

/// `showDialog`'s argument.
enum class WebcamDialog : std::int32_t {
    driverSource = 0,
    chooseSource = 1,
    driverFormat = 2,
};

struct Viewer {
    std::int32_t connectionId = 0;
    std::string name;
};

class WebcamManager : private FrameSink {
public:
    /// `dialogs` may be null where no dialog can be shown.
    WebcamManager(WebcamHost& host, WebcamSettings& settings, std::unique_ptr<CaptureDriver> driver,
                  WebcamDialogs* dialogs);
    /// Frees what it holds and calls nothing of the host: `shutdown` has closed the windows.
    ~WebcamManager() override;
    WebcamManager(const WebcamManager&) = delete;
    WebcamManager& operator=(const WebcamManager&) = delete;

    // The camera medium's requests, by code.
    void serveFrameRequest(sdk::FrameRequest& request);              ///< 62
    void releaseFrame(sdk::FrameRequest& request);                   ///< 63
    bool hasCaptureWindow() const { return capture_.hasWindow(); }   ///< 65
    void showDialog(WebcamDialog dialog);                            ///< 66
    void addViewer(const sdk::WebcamViewer& viewer);                 ///< 67
    void removeViewer(const sdk::WebcamViewer& viewer);              ///< 68
    std::int32_t routeRemoteCamera(sdk::RemoteFrame& record);        ///< 69: 0, or -1 when refused
    bool driverPresent() const { return capture_.driverPresent(); }  ///< 74

    // The skin's "webcam" control.
    void createCaptureWindow(const CaptureControl& control);
    void showCaptureWindow(bool shown);
    void moveCaptureWindow(const sdk::Rectangle& bounds);

    /// The task menu's item for the own window.
    void bringToFront() const;
    /// Before the host's tables go away: closes the camera, its window and every remote window.
    void shutdown();

    // What the windows and dialogs do.
    void toggleOnline();
    void togglePause();
    void saveCapturedImage();
    void closeCapture();
    void closeOwnCamera();
    void switchCaptureDriver(int index);
    /// "Remove" in "Webcam Viewers": asks the medium to drop the viewer (request 68).
    void dropViewer(const Viewer& viewer);
    void showViewers();
    void previewTick();
    /// Takes the view out of the list first, so that a medium answering inside request 70 finds
    /// nothing to close again, then closes and destroys it.
    void closeRemoteCamera(RemoteCameraView& view);

    // State.
    bool online() const { return online_; }
    bool paused() const { return paused_; }
    std::string statusText() const;
    const std::vector<Viewer>& viewers() const { return viewers_; }
    const std::vector<std::int32_t>& sessions() const { return sessions_; }
    int failedGrabs() const { return failedGrabs_; }
    CaptureSession& capture() { return capture_; }
    const MyWebcamWindow& ownWindow() const { return ownWindow_; }
    const std::vector<std::unique_ptr<RemoteCameraView>>& remoteViews() const { return remoteViews_; }
    /// The kept last frame, empty when none.
    std::span<const std::uint8_t> lastFrame() const;

private:
    void onFrame(const FrameFormat& format, std::span<const std::uint8_t> bits) override;
    void grab(sdk::FrameRequest& request);
    void keepFrame(std::uint8_t* data, std::int32_t size);
    void removeSession(std::int32_t connectionId);
    void viewersChanged();
    void updateWebcamStatus() const;
    void setOverride(std::string text);
    RemoteCameraView* findRemoteView(std::int32_t mediumId, std::string_view name) const;

    WebcamHost& host_;
    WebcamSettings& settings_;
    std::unique_ptr<CaptureDriver> driver_;
    WebcamDialogs* dialogs_;
    CaptureSession capture_;
    CameraList list_;
    MyWebcamWindow ownWindow_;

    bool online_ = true;
    bool paused_ = false;
    std::string override_;
    int failedGrabs_ = 0;

    // The kept last frame: the same block the medium was handed. Its release is deferred while it
    // is kept, and the next frame (or the destructor) frees it then.
    std::uint8_t* kept_ = nullptr;
    std::int32_t keptSize_ = 0;
    bool keptReleaseDeferred_ = false;

    sdk::FrameRequest* serving_ = nullptr;
    bool servedData_ = false;

    std::vector<std::int32_t> sessions_;
    std::vector<Viewer> viewers_;
    std::vector<std::unique_ptr<RemoteCameraView>> remoteViews_;
    LiveRegistration live_{this};
};

}  // namespace talk::webcam
