#include "talk/features/webcam/my_webcam_window.h"

#include <array>
#include <string_view>

#include "talk/features/webcam/webcam_commands.h"
#include "talk/features/webcam/webcam_manager.h"

namespace talk::webcam {
namespace {

constexpr std::int32_t kPreviewPeriodMs = 600;
constexpr std::int32_t kTimerTick = 1;

constexpr std::array<ControlSpec, 6> kControls = {{
    {MyWebcamWindow::kStatusControl, "topic", "templateTopic", {5, 165, 155, 20}},
    {MyWebcamWindow::kVideoControl, "webcam", nullptr, {0, 20, 160, 120}},
    {MyWebcamWindow::kBroadcastControl, "resizeable-button", "templateButton", {5, 145, 70, 20}},
    {MyWebcamWindow::kPauseControl, "resizeable-button", "templateButton", {80, 145, 50, 20}},
    {MyWebcamWindow::kCaptureControl, "resizeable-button", "templateButton", {135, 145, 20, 20}},
    {"webcam_menubar", "menubar", "templateMenubar", {0, 0, 160, 20}},
}};

constexpr std::array<CameraMenuLine, 10> kMenuLines = {{
    {CameraMenu::file, false, "View Captured Images...", "webcam-explore", kExploreCommand},
    {CameraMenu::file, true, "Close", "webcam-close", kCloseCommand},
    {CameraMenu::webcam, false, "Who's watching me?", "webcam-viewers", kViewersCommand},
    {CameraMenu::webcam, true, "Online", "check", kOnlineCommand},
    {CameraMenu::webcam, false, "Pause", "check", kPauseCommand},
    {CameraMenu::webcam, false, "Capture Image", "webcam-capture", kCaptureCommand},
    {CameraMenu::webcam, true, "Hide Window", "webcam-hide", kHideCommand},
    {CameraMenu::webcam, true, "Always on top", "check", kOnTopCommand},
    {CameraMenu::help, false, "Help...", "help", kHelpCommand},
    {CameraMenu::help, true, "About...", "about", kAboutCommand},
}};

}  // namespace

MyWebcamWindow::MyWebcamWindow(WebcamManager& manager, WebcamHost& host, WebcamSettings& settings,
                               CameraList& list)
    : CameraWindowOwner(host, list, kMenuLines), manager_(manager), settings_(settings) {
    timer_ = {.interval = kPreviewPeriodMs, .timerId = 1, .repeat = 1, .userData = &manager_};
}

void MyWebcamWindow::openMyWebcamWindow() {
    if (window_.isOpen()) {
        return;
    }
    addListEntry("My Webcam");
    alwaysOnTop_ = settings_.readInt(kOnTopSection, kOwnWindowKey).value_or(0) == 1;
    if (!window_.create(host_.workArea(), alwaysOnTop_, "My Web Cam", kControls)) {
        removeListEntry();
        return;
    }
    window_.setText(kBroadcastControl, manager_.online() ? "Go Offline" : "Go Online");
    setPauseText(manager_.paused());
    window_.send(kCaptureControl, "setToolTip", kCaptureTooltip);
    listenToWindow({kBroadcastControl, kPauseControl});
    addMenus();
    showStatus(manager_.statusText());
    window_.show();
}

void MyWebcamWindow::closeMyWebcamWindow() {
    removeListEntry();
    if (window_.isOpen()) {
        manager_.capture().close();
        window_.destroy();
    }
    settings_.writeInt(kOnTopSection, kOwnWindowKey, alwaysOnTop_ ? 1 : 0);
}

void MyWebcamWindow::updateBroadcastControls(bool online) {
    window_.setText(kBroadcastControl, online ? "Go Offline" : "Go Online");
    window_.send(kPauseControl, "enable", online ? 1 : 0);
    if (online) {
        stopPreviewTimer();
    } else {
        startPreviewTimer();
    }
}

void MyWebcamWindow::startPreviewTimer() {
    if (window_.isOpen()) {
        window_.listen(nullptr, "onTimer", onPreviewTimer, &timer_);
    }
}

std::intptr_t MyWebcamWindow::onPreviewTimer(std::intptr_t, const char*, const char*, std::intptr_t data,
                                             void* context) {
    const auto* timer = static_cast<const sdk::TimerRegistration*>(context);
    if (data == kTimerTick && timer != nullptr && LiveObjects::contains(timer->userData)) {
        static_cast<WebcamManager*>(timer->userData)->previewTick();
    }
    return 0;
}

void MyWebcamWindow::closeFromWindow() {
    manager_.closeOwnCamera();  // destroys nothing of this object but the window
}

void MyWebcamWindow::captureImage() {
    manager_.saveCapturedImage();
}

void MyWebcamWindow::ownButtonReleased(const char* control) {
    if (namedAs(control, kPauseControl)) {
        manager_.togglePause();
    } else if (namedAs(control, kBroadcastControl)) {
        manager_.toggleOnline();
    }
}

bool MyWebcamWindow::ownCommandChecked(std::int32_t command) const {
    return (command == kOnlineCommand && manager_.online()) ||
           (command == kPauseCommand && manager_.paused());
}

void MyWebcamWindow::runOwnCommand(std::int32_t command) {
    switch (command) {
        case kPauseCommand:
            manager_.togglePause();
            break;
        case kOnlineCommand:
            manager_.toggleOnline();
            break;
        case kViewersCommand:
            manager_.showViewers();
            break;
        default:
            break;
    }
}

}  // namespace talk::webcam
