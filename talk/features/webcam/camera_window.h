#pragma once
/// One skinned camera window as the host's toolkit makes it: 160 × 185 in the middle of the work
/// area, not resizable, with its controls, one handler chain, and a menu bar of three menus whose
/// items its owner fills when they open.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sdk/menu_events.h"
#include "sdk/toolkit_table.h"
#include "sdk/window_records.h"

namespace talk::webcam {

/// Whether a toolkit event's control or event name, which may be null, is `expected`.
inline bool namedAs(const char* text, std::string_view expected) {
    return text != nullptr && expected == text;
}

inline constexpr std::int32_t kCameraWindowWidth = 160;
inline constexpr std::int32_t kCameraWindowHeight = 185;

/// A place in window pixels.
struct Place {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct ControlSpec {
    const char* name;
    const char* type;
    const char* templateName;  ///< null for none
    Place place;
};

/// The menu-bar entries, in order; a cookie's command names the one it opens.
enum class CameraMenu : std::int32_t {
    file = 0,
    webcam = 1,
    help = 2,
};

/// The tooltip of the capture buttons.
inline constexpr const char* kCaptureTooltip =
    "Click here to save this frame for later viewing.  You may choose \"File->View Captured Images\" to "
    "view the image later.";

class CameraWindow {
public:
    explicit CameraWindow(const sdk::Toolkit& toolkit) : toolkit_(toolkit) {}
    CameraWindow(const CameraWindow&) = delete;
    CameraWindow& operator=(const CameraWindow&) = delete;

    /// Makes the window, hidden, with its title and controls; false when the toolkit made none.
    bool create(const sdk::Rectangle& workArea, bool alwaysOnTop, const std::string& title,
                std::span<const ControlSpec> controls);
    /// Chains `handler` for an event of a control (null for the window itself).
    void listen(const char* control, const char* event, sdk::ToolkitCallback handler, void* context);
    /// Adds "&File", "&Webcam" and "&Help" to "webcam_menubar", each reporting to `callback` with a
    /// cookie of `owner`.
    void addMenus(sdk::MenuCallback callback, void* owner);
    /// Disconnects the handlers and kills the window.
    void destroy();

    bool isOpen() const { return id_ != -1; }
    std::int32_t id() const { return id_; }
    std::intptr_t& handlers() { return handlers_; }

    std::intptr_t send(const char* control, const char* verb, std::intptr_t argument = 0) const;
    template <class Record>
    std::intptr_t send(const char* control, const char* verb, const Record* argument) const {
        return send(control, verb, reinterpret_cast<std::intptr_t>(argument));
    }
    void setText(const char* control, const std::string& text) const {
        send(control, "setText", text.c_str());
    }
    void show() const;
    void bringToFront() const { send(nullptr, "bringToFront", 1); }

private:
    const sdk::Toolkit& toolkit_;
    std::int32_t id_ = -1;
    std::intptr_t handlers_ = sdk::kNoHandlerChain;
};

/// The rectangle of a camera window: centred on the work area.
Place cameraWindowPlace(const sdk::Rectangle& workArea);

/// One line of a camera window's menus.
struct CameraMenuLine {
    CameraMenu menu;
    bool separatorBefore;
    const char* text;
    const char* icon;  ///< for a checkable line, the icon when checked
    std::int32_t command;
};

/// Appends the lines of `menu` to a chain, each with a cookie {owner, command}; `checked` says
/// whether a checkable line (icon "check") is on.
template <class Checked>
sdk::MenuNode* buildCameraMenu(std::span<const CameraMenuLine> lines, CameraMenu menu, void* owner,
                               sdk::MenuCallback callback, Checked checked) {
    sdk::MenuNode* head = nullptr;
    for (const CameraMenuLine& line : lines) {
        if (line.menu != menu) {
            continue;
        }
        if (line.separatorBefore) {
            sdk::menuAddItem(&head, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr,
                             nullptr);
        }
        const bool checkable = std::string_view(line.icon) == "check";
        const char* icon = checkable ? (checked(line.command) ? "check" : nullptr) : line.icon;
        sdk::menuAddItem(&head, sdk::MenuKind::item, icon, line.text, nullptr, true,
                         sdk::newMenuCookie(owner, line.command), callback);
    }
    return head;
}

}  // namespace talk::webcam
