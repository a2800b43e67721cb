#include "talk/features/webcam/remote_camera_view.h"

#include <array>
#include <string_view>
#include <system_error>

#include "base/file_replace.h"
#include "base/safe_name.h"
#include "sdk/medium_requests.h"
#include "talk/features/webcam/webcam_commands.h"
#include "talk/features/webcam/webcam_manager.h"
#include "talk/features/webcam/webcam_texts.h"

namespace talk::webcam {
namespace {

constexpr std::array<ControlSpec, 4> kControls = {{
    {CameraWindowOwner::kStatusControl, "topic", "templateTopic", {5, 165, 155, 20}},
    {RemoteCameraView::kImagesControl, "switcher", nullptr, {0, 20, 160, 120}},
    {CameraWindowOwner::kCaptureControl, "resizeable-button", "templateButton", {45, 145, 70, 20}},
    {"webcam_menubar", "menubar", "templateMenubar", {0, 0, 160, 20}},
}};

constexpr std::array<CameraMenuLine, 8> kMenuLines = {{
    {CameraMenu::file, false, "View Captured Images...", "webcam-explore", kExploreCommand},
    {CameraMenu::file, true, "Close", "webcam-close", kCloseCommand},
    {CameraMenu::webcam, false, "Restart", "webcam-restart", kRestartCommand},
    {CameraMenu::webcam, false, "Capture Image", "webcam-capture", kCaptureCommand},
    {CameraMenu::webcam, true, "Hide Window", "webcam-hide", kHideCommand},
    {CameraMenu::webcam, true, "Always on top", "check", kOnTopCommand},
    {CameraMenu::help, false, "Help...", "help", kHelpCommand},
    {CameraMenu::help, true, "About...", "about", kAboutCommand},
}};

}  // namespace

RemoteCameraView::RemoteCameraView(WebcamManager& manager, WebcamHost& host, WebcamSettings& settings,
                                   CameraList& list)
    : CameraWindowOwner(host, list, kMenuLines), manager_(manager), settings_(settings) {}

RemoteCameraView::~RemoteCameraView() {
    if (!userName_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(picturePath(), ignored);
    }
}

std::filesystem::path RemoteCameraView::picturePath() const {
    return host_.temporaryDirectory() / remotePictureFileName(userName_);
}

std::string RemoteCameraView::onTopKey() const {
    return base::iniKey(userName_);
}

void RemoteCameraView::showRemoteFrame(const sdk::RemoteFrame& record) {
    switch (record.status) {
        case sdk::RemoteFrameStatus::opened:
            connectionId_ = record.connectionId;
            mediumId_ = record.mediumId;
            userName_ = record.userName != nullptr ? record.userName : "";
            sending_ = true;
            openRemoteCameraWindow();
            break;
        case sdk::RemoteFrameStatus::picture:
            if (record.data != nullptr && record.size > 0) {
                const std::string path = picturePath().string();
                base::replaceFile(path, std::string_view(reinterpret_cast<const char*>(record.data),
                                                         static_cast<std::size_t>(record.size)));
                const sdk::SlideRequest slide{.first = path.c_str(), .byFile = 1};
                window_.send(kImagesControl, "setSlideByFile", &slide);
            }
            window_.setText(kStatusControl, lastImageText(host_.localTime()));
            break;
        case sdk::RemoteFrameStatus::paused:
            window_.setText(kStatusControl, "Paused.");
            break;
        case sdk::RemoteFrameStatus::stopped: {
            sending_ = false;
            const sdk::SlideRequest none{.byFile = 1};
            window_.send(kImagesControl, "setSlideByFile", &none);
            window_.setText(kStatusControl, "Stopped.");
            break;
        }
        case sdk::RemoteFrameStatus::closed:
            manager_.closeRemoteCamera(*this);
            break;
    }
}

void RemoteCameraView::openRemoteCameraWindow() {
    if (window_.isOpen()) {
        return;
    }
    alwaysOnTop_ = settings_.readInt(kOnTopSection, onTopKey()).value_or(0) == 1;
    if (!window_.create(host_.workArea(), alwaysOnTop_, userName_, kControls)) {
        return;
    }
    window_.setText(kStatusControl, "Connecting...");
    window_.setText(kCaptureControl, "Capture");
    window_.send(kCaptureControl, "setToolTip", kCaptureTooltip);
    listenToWindow({});
    addMenus();
    window_.show();
}

void RemoteCameraView::addListEntry() {
    CameraWindowOwner::addListEntry(userName_);
}

void RemoteCameraView::finishClose() {
    window_.destroy();
    sendToMedium(sdk::ConnectCode::webcamRemoteWindowClosed);
    settings_.writeInt(kOnTopSection, onTopKey(), alwaysOnTop_ ? 1 : 0);
    removeListEntry();
}

void RemoteCameraView::sendToMedium(sdk::ConnectCode code) {
    sdk::RemoteCameraRequest request{.connectionId = connectionId_, .userName = userName_.c_str()};
    sdk::HostSender(host_.requests()).send(code, request, host_.engineNumber(mediumId_, connectionId_));
}

void RemoteCameraView::captureRemoteImage() {
    const std::filesystem::path folder = host_.configDirectory() / kCapturedImagesFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy_file(picturePath(), folder / remoteCaptureFileName(userName_, host_.localTime()),
                               std::filesystem::copy_options::overwrite_existing, error);
}

void RemoteCameraView::closeFromWindow() {
    manager_.closeRemoteCamera(*this);  // this view is gone afterwards
}

void RemoteCameraView::captureImage() {
    captureRemoteImage();
}

void RemoteCameraView::runOwnCommand(std::int32_t command) {
    if (command == kRestartCommand) {
        sendToMedium(sdk::ConnectCode::webcamRestart);
    }
}

}  // namespace talk::webcam
