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

constexpr const char* kStatusControl = "webcam_status";
constexpr const char* kCaptureControl = "webcam_capture";

constexpr std::array<ControlSpec, 4> kControls = {{
    {kStatusControl, "topic", "templateTopic", {5, 165, 155, 20}},
    {RemoteCameraView::kImagesControl, "switcher", nullptr, {0, 20, 160, 120}},
    {kCaptureControl, "resizeable-button", "templateButton", {45, 145, 70, 20}},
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
    : manager_(manager), host_(host), settings_(settings), list_(list), window_(host.toolkit()) {}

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
    for (const char* button : {kCaptureControl, "close"}) {
        window_.listen(button, "button-release", onRemoteCameraEvent, this);
    }
    for (const char* event : {"onMinimize", "onHide", "onShow", "onAskClose"}) {
        window_.listen(nullptr, event, onRemoteCameraEvent, this);
    }
    window_.addMenus(onRemoteCameraMenu, this);
    window_.show();
}

void RemoteCameraView::addListEntry() {
    listEntry_ = list_.addEntry(userName_, this, onRemoteCameraListClick);
}

void RemoteCameraView::finishClose() {
    window_.destroy();
    sendToMedium(sdk::ConnectCode::webcamRemoteWindowClosed);
    settings_.writeInt(kOnTopSection, onTopKey(), alwaysOnTop_ ? 1 : 0);
    list_.removeEntry(listEntry_);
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

std::intptr_t RemoteCameraView::onRemoteCameraEvent(std::intptr_t, const char* control, const char* event,
                                                    std::intptr_t data, void* context) {
    if (LiveObjects::contains(context)) {
        static_cast<RemoteCameraView*>(context)->handleEvent(control, event, data);
    }
    return 0;
}

void RemoteCameraView::handleEvent(const char* control, const char* event, std::intptr_t data) {
    if (namedAs(event, "onMinimize")) {
        list_.setWindowShown(listEntry_, data == 0);
    } else if (namedAs(event, "onHide")) {
        list_.setWindowShown(listEntry_, false);
    } else if (namedAs(event, "onShow")) {
        list_.setWindowShown(listEntry_, true);
    } else if (namedAs(event, "onAskClose") ||
               (namedAs(event, "button-release") && namedAs(control, "close"))) {
        manager_.closeRemoteCamera(*this);  // this view is gone afterwards
    } else if (namedAs(event, "button-release") && data != 0 && namedAs(control, kCaptureControl)) {
        captureRemoteImage();
    }
}

std::intptr_t RemoteCameraView::onRemoteCameraMenu(std::intptr_t, std::intptr_t, const char* event,
                                                   sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    RemoteCameraView* owner = cookie != nullptr && LiveObjects::contains(cookie->context)
                                  ? static_cast<RemoteCameraView*>(cookie->context)
                                  : nullptr;
    return sdk::handleMenuEvent<sdk::MenuCookie>(owner, event, node, data);
}

sdk::MenuNode* RemoteCameraView::openMenu(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    return buildCameraMenu(kMenuLines, static_cast<CameraMenu>(cookie.command), this, onRemoteCameraMenu,
                           [this](std::int32_t command) { return command == kOnTopCommand && alwaysOnTop_; });
}

void RemoteCameraView::selectItem(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    switch (cookie.command) {
        case kCaptureCommand:
            captureRemoteImage();
            break;
        case kExploreCommand:
            host_.openFolder(host_.configDirectory() / kCapturedImagesFolder);
            break;
        case kOnTopCommand:
            alwaysOnTop_ = !alwaysOnTop_;
            window_.send(nullptr, "setAlwaysOnTop", alwaysOnTop_ ? 1 : 0);
            break;
        case kRestartCommand:
            sendToMedium(sdk::ConnectCode::webcamRestart);
            break;
        case kHideCommand:
            window_.send(nullptr, "setVisible", 0);
            break;
        case kCloseCommand:
            manager_.closeRemoteCamera(*this);  // this view is gone afterwards
            break;
        case kHelpCommand:
            host_.hostCommand(kHostHelp);
            break;
        case kAboutCommand:
            host_.hostCommand(kHostAbout);
            break;
        default:
            break;
    }
}

std::int32_t RemoteCameraView::onRemoteCameraListClick(std::intptr_t, std::intptr_t, std::int32_t,
                                                       sdk::ListItem* item, std::intptr_t) {
    if (item != nullptr && LiveObjects::contains(item->owner)) {
        static_cast<RemoteCameraView*>(item->owner)->window_.send(nullptr, "toggleMinimize", 0);
    }
    return 0;
}

}  // namespace talk::webcam
