#include "talk/features/webcam/camera_window.h"

#include <array>

namespace talk::webcam {
namespace {

constexpr const char* kMenuBar = "webcam_menubar";
constexpr std::array<const char*, 3> kMenuLabels = {"&File", "&Webcam", "&Help"};

}  // namespace

Place cameraWindowPlace(const sdk::Rectangle& workArea) {
    const std::int32_t centreX = workArea.left + (workArea.right - workArea.left) / 2;
    const std::int32_t centreY = workArea.top + (workArea.bottom - workArea.top) / 2;
    return {centreX - kCameraWindowWidth / 2, centreY - kCameraWindowHeight / 2, kCameraWindowWidth,
            kCameraWindowHeight};
}

bool CameraWindow::create(const sdk::Rectangle& workArea, bool alwaysOnTop, const std::string& title,
                          std::span<const ControlSpec> controls) {
    const Place place = cameraWindowPlace(workArea);
    sdk::WindowDescription description{};
    description.templateName = "template";
    description.left = place.left;
    description.top = place.top;
    description.width = place.width;
    description.height = place.height;
    description.alwaysOnTop = alwaysOnTop ? 1 : 0;
    sdk::CreatedWindow answer{};
    const sdk::CreatedWindow* created = toolkit_.createWindow(answer, description);
    id_ = created != nullptr ? created->windowId : -1;
    if (id_ == -1) {
        return false;
    }
    setText(nullptr, title);
    send(nullptr, "setResizing", 0);
    send("maximize", "enable", 0);
    for (const ControlSpec& control : controls) {
        sdk::ControlDescription record{};
        record.left = control.place.left;
        record.top = control.place.top;
        record.width = control.place.width;
        record.height = control.place.height;
        record.name = control.name;
        record.type = control.type;
        record.templateName = control.templateName;
        send(nullptr, "createControl", &record);
    }
    return true;
}

void CameraWindow::listen(const char* control, const char* event, sdk::ToolkitCallback handler,
                          void* context) {
    handlers_ = toolkit_.registerHandler(id_, control, event, handler, context, handlers_);
}

void CameraWindow::addMenus(sdk::MenuCallback callback, void* owner) {
    for (std::size_t index = 0; index < kMenuLabels.size(); ++index) {
        sdk::MenuCookie* cookie = sdk::newMenuCookie(owner, static_cast<std::int32_t>(index));
        sdk::MenuNode* root = nullptr;
        sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, kMenuLabels[index], nullptr, true, cookie,
                         callback);
        sdk::MenuBarEntry entry{.label = kMenuLabels[index], .node = root, .placement = -1};
        if (send(kMenuBar, "addMenuItem", &entry) < 0) {
            delete cookie;
        }
        sdk::menuFree(root);  // the toolkit keeps its own copy, whose end frees the cookie
    }
}

void CameraWindow::destroy() {
    if (id_ == -1) {
        return;
    }
    send(nullptr, "signalDisconnect", handlers_);
    handlers_ = sdk::kNoHandlerChain;
    send(nullptr, "killWindow", 0);
    id_ = -1;
}

std::intptr_t CameraWindow::send(const char* control, const char* verb, std::intptr_t argument) const {
    return id_ == -1 ? 0 : toolkit_.send(id_, control, verb, argument);
}

void CameraWindow::show() const {
    send(nullptr, "setVisible", 1);
    bringToFront();
}

}  // namespace talk::webcam
