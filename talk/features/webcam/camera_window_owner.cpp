#include "talk/features/webcam/camera_window_owner.h"

#include "talk/features/webcam/webcam_commands.h"

namespace talk::webcam {

CameraWindowOwner::CameraWindowOwner(WebcamHost& host, CameraList& list,
                                     std::span<const CameraMenuLine> menuLines)
    : host_(host), list_(list), window_(host.toolkit()), menuLines_(menuLines) {}

void CameraWindowOwner::listenToWindow(std::initializer_list<const char*> buttons) {
    for (const char* button : buttons) {
        window_.listen(button, "button-release", onCameraEvent, this);
    }
    for (const char* button : {kCaptureControl, "close"}) {
        window_.listen(button, "button-release", onCameraEvent, this);
    }
    for (const char* event : {"onMinimize", "onHide", "onShow", "onAskClose"}) {
        window_.listen(nullptr, event, onCameraEvent, this);
    }
}

std::intptr_t CameraWindowOwner::onCameraEvent(std::intptr_t, const char* control, const char* event,
                                               std::intptr_t data, void* context) {
    if (LiveObjects::contains(context)) {
        static_cast<CameraWindowOwner*>(context)->handleEvent(control, event, data);
    }
    return 0;
}

void CameraWindowOwner::handleEvent(const char* control, const char* event, std::intptr_t data) {
    if (namedAs(event, "onMinimize")) {
        list_.setWindowShown(listEntry_, data == 0);
    } else if (namedAs(event, "onHide")) {
        list_.setWindowShown(listEntry_, false);
    } else if (namedAs(event, "onShow")) {
        list_.setWindowShown(listEntry_, true);
    } else if (namedAs(event, "onAskClose") ||
               (namedAs(event, "button-release") && namedAs(control, "close"))) {
        closeFromWindow();
    } else if (namedAs(event, "button-release") && data != 0) {
        if (namedAs(control, kCaptureControl)) {
            captureImage();
        } else {
            ownButtonReleased(control);
        }
    }
}

std::intptr_t CameraWindowOwner::onCameraMenu(std::intptr_t, std::intptr_t, const char* event,
                                              sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    CameraWindowOwner* owner = cookie != nullptr && LiveObjects::contains(cookie->context)
                                   ? static_cast<CameraWindowOwner*>(cookie->context)
                                   : nullptr;
    return sdk::handleMenuEvent<sdk::MenuCookie>(owner, event, node, data);
}

sdk::MenuNode* CameraWindowOwner::openMenu(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    return buildCameraMenu(menuLines_, static_cast<CameraMenu>(cookie.command), this, onCameraMenu,
                           [this](std::int32_t command) {
                               return command == kOnTopCommand ? alwaysOnTop_ : ownCommandChecked(command);
                           });
}

void CameraWindowOwner::selectItem(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    switch (cookie.command) {
        case kCaptureCommand:
            captureImage();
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
            closeFromWindow();
            break;
        case kHelpCommand:
            host_.hostCommand(kHostHelp);
            break;
        case kAboutCommand:
            host_.hostCommand(kHostAbout);
            break;
        default:
            runOwnCommand(cookie.command);
            break;
    }
}

std::int32_t CameraWindowOwner::onCameraListClick(std::intptr_t, std::intptr_t, std::int32_t,
                                                  sdk::ListItem* item, std::intptr_t) {
    if (item != nullptr && LiveObjects::contains(item->owner)) {
        static_cast<CameraWindowOwner*>(item->owner)->window_.send(nullptr, "toggleMinimize", 0);
    }
    return 0;
}

}  // namespace talk::webcam
