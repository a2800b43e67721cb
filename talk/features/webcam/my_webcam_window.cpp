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
    : manager_(manager), host_(host), settings_(settings), list_(list), window_(host.toolkit()) {
    timer_ = {.interval = kPreviewPeriodMs, .timerId = 1, .repeat = 1, .userData = &manager_};
}

void MyWebcamWindow::openMyWebcamWindow() {
    if (window_.isOpen()) {
        return;
    }
    listEntry_ = list_.addEntry("My Webcam", this, onWebcamListClick);
    alwaysOnTop_ = settings_.readInt(kOnTopSection, kOwnWindowKey).value_or(0) == 1;
    if (!window_.create(host_.workArea(), alwaysOnTop_, "My Web Cam", kControls)) {
        list_.removeEntry(listEntry_);
        return;
    }
    window_.setText(kBroadcastControl, manager_.online() ? "Go Offline" : "Go Online");
    setPauseText(manager_.paused());
    window_.send(kCaptureControl, "setToolTip", kCaptureTooltip);
    for (const char* button : {kBroadcastControl, kPauseControl, kCaptureControl, "close"}) {
        window_.listen(button, "button-release", onMyWebcamEvent, this);
    }
    for (const char* event : {"onMinimize", "onHide", "onShow", "onAskClose"}) {
        window_.listen(nullptr, event, onMyWebcamEvent, this);
    }
    window_.addMenus(onMyWebcamMenu, this);
    showStatus(manager_.statusText());
    window_.show();
}

void MyWebcamWindow::closeMyWebcamWindow() {
    list_.removeEntry(listEntry_);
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

std::intptr_t MyWebcamWindow::onMyWebcamEvent(std::intptr_t, const char* control, const char* event,
                                              std::intptr_t data, void* context) {
    if (LiveObjects::contains(context)) {
        static_cast<MyWebcamWindow*>(context)->handleEvent(control, event, data);
    }
    return 0;
}

void MyWebcamWindow::handleEvent(const char* control, const char* event, std::intptr_t data) {
    if (namedAs(event, "onMinimize")) {
        list_.setWindowShown(listEntry_, data == 0);
    } else if (namedAs(event, "onHide")) {
        list_.setWindowShown(listEntry_, false);
    } else if (namedAs(event, "onShow")) {
        list_.setWindowShown(listEntry_, true);
    } else if (namedAs(event, "onAskClose") ||
               (namedAs(event, "button-release") && namedAs(control, "close"))) {
        manager_.closeOwnCamera();  // destroys nothing of this object but the window
    } else if (namedAs(event, "button-release") && data != 0) {
        if (namedAs(control, kPauseControl)) {
            manager_.togglePause();
        } else if (namedAs(control, kBroadcastControl)) {
            manager_.toggleOnline();
        } else if (namedAs(control, kCaptureControl)) {
            manager_.saveCapturedImage();
        }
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

std::intptr_t MyWebcamWindow::onMyWebcamMenu(std::intptr_t, std::intptr_t, const char* event,
                                             sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    MyWebcamWindow* owner = cookie != nullptr && LiveObjects::contains(cookie->context)
                                ? static_cast<MyWebcamWindow*>(cookie->context)
                                : nullptr;
    return sdk::handleMenuEvent<sdk::MenuCookie>(owner, event, node, data);
}

sdk::MenuNode* MyWebcamWindow::openMenu(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    return buildCameraMenu(kMenuLines, static_cast<CameraMenu>(cookie.command), this, onMyWebcamMenu,
                           [this](std::int32_t command) {
                               switch (command) {
                                   case kOnlineCommand:
                                       return manager_.online();
                                   case kPauseCommand:
                                       return manager_.paused();
                                   case kOnTopCommand:
                                       return alwaysOnTop_;
                                   default:
                                       return false;
                               }
                           });
}

void MyWebcamWindow::selectItem(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    switch (cookie.command) {
        case kPauseCommand:
            manager_.togglePause();
            break;
        case kOnlineCommand:
            manager_.toggleOnline();
            break;
        case kViewersCommand:
            manager_.showViewers();
            break;
        case kCaptureCommand:
            manager_.saveCapturedImage();
            break;
        case kExploreCommand:
            host_.openFolder(host_.configDirectory() / kCapturedImagesFolder);
            break;
        case kOnTopCommand:
            alwaysOnTop_ = !alwaysOnTop_;
            window_.send(nullptr, "setAlwaysOnTop", alwaysOnTop_ ? 1 : 0);
            break;
        case kHideCommand:
            window_.send(nullptr, "setVisible", 0);
            break;
        case kCloseCommand:
            manager_.closeOwnCamera();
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

std::int32_t MyWebcamWindow::onWebcamListClick(std::intptr_t, std::intptr_t, std::int32_t,
                                               sdk::ListItem* item, std::intptr_t) {
    if (item != nullptr && LiveObjects::contains(item->owner)) {
        static_cast<MyWebcamWindow*>(item->owner)->window_.send(nullptr, "toggleMinimize", 0);
    }
    return 0;
}

}  // namespace talk::webcam
