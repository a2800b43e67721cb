#pragma once
/// What both camera windows do alike: their window events, the menu commands they share, the
/// always-on-top flag and the click on their list entry. Each window adds its own commands and
/// buttons, and says what closing and capturing mean for it.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "sdk/menu_events.h"
#include "talk/features/webcam/camera_list.h"
#include "talk/features/webcam/camera_window.h"
#include "talk/features/webcam/live_objects.h"
#include "talk/features/webcam/webcam_host.h"

namespace talk::webcam {

class CameraWindowOwner : public sdk::MenuOwner<sdk::MenuCookie> {
public:
    CameraWindowOwner(WebcamHost& host, CameraList& list, std::span<const CameraMenuLine> menuLines);

    bool isOpen() const { return window_.isOpen(); }
    std::int32_t id() const { return window_.id(); }
    bool alwaysOnTop() const { return alwaysOnTop_; }
    void bringToFront() const { window_.bringToFront(); }

    // sdk::MenuOwner
    sdk::MenuNode* openMenu(sdk::MenuNode& root, sdk::MenuCookie& cookie) final;
    void selectItem(sdk::MenuNode& item, sdk::MenuCookie& cookie) final;

    static constexpr const char* kStatusControl = "webcam_status";
    static constexpr const char* kCaptureControl = "webcam_capture";

protected:
    /// Closing asked by the window, its close button or "Close"; this object may be gone afterwards.
    virtual void closeFromWindow() = 0;
    /// The capture button and "Capture Image".
    virtual void captureImage() = 0;
    /// A menu command that only this window has.
    virtual void runOwnCommand(std::int32_t) {}
    /// Whether a checkable command of this window's own is on.
    virtual bool ownCommandChecked(std::int32_t) const { return false; }
    /// A release on a button of this window's own, other than capture and close.
    virtual void ownButtonReleased(const char*) {}

    /// Sends the releases of `buttons`, the capture button and "close", and the window's minimize,
    /// hide, show and close requests, to this object.
    void listenToWindow(std::initializer_list<const char*> buttons);
    /// The menu bar, whose menus this object fills.
    void addMenus() { window_.addMenus(onCameraMenu, this); }
    void addListEntry(const std::string& text) { listEntry_ = list_.addEntry(text, this, onCameraListClick); }
    void removeListEntry() { list_.removeEntry(listEntry_); }

    WebcamHost& host_;
    CameraList& list_;
    CameraWindow window_;
    bool alwaysOnTop_ = false;

private:
    static std::intptr_t SDK_CALL onCameraEvent(std::intptr_t window, const char* control, const char* event,
                                                std::intptr_t data, void* context);
    static std::intptr_t SDK_CALL onCameraMenu(std::intptr_t first, std::intptr_t second, const char* event,
                                               sdk::MenuNode* node, void* data);
    static std::int32_t SDK_CALL onCameraListClick(std::intptr_t first, std::intptr_t second,
                                                   std::int32_t kind, sdk::ListItem* item,
                                                   std::intptr_t value);
    void handleEvent(const char* control, const char* event, std::intptr_t data);

    std::span<const CameraMenuLine> menuLines_;
    std::int32_t listEntry_ = -1;
    LiveRegistration live_{this};
};

}  // namespace talk::webcam
