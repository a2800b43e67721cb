#pragma once
/// A rich-text control's two tooltips: one over the whole window (the edit box's "Type your message
/// here"), and one whose tools follow the hot zones of the last paint, each showing its zone's
/// tooltip. Both are owned here and go with this object.

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "richtext/control/native_window.h"
#include "richtext/layout/line_buffer.h"
#include "win32/unique_handle.h"

namespace richtext {

class ControlTooltips {
public:
    /// Makes the tooltips for `window` (the zone tooltip always, the window's when it has a text)
    /// and fits the window's tool to its client area; run again after the window was moved or sized.
    void update(HWND window, HINSTANCE instance);
    void setWindowText(HWND window, HINSTANCE instance, std::string text);
    /// Hands a mouse message to both, so that they know when to show.
    void relay(const MouseMessage& message) const;
    /// Answers a tooltip's request for its text; false when the notice is not a tooltip's.
    bool answer(NMHDR* header, const HotZoneList& zones);
    /// Gives the zone tooltip one tool per zone that has a tooltip. Unchanged zones leave the tools
    /// alone: an animation repaints many times a second, and a tooltip waiting to show, or showing,
    /// would start over.
    void followZones(HWND window, const HotZoneList& zones);
    /// Destroys both; harmless twice.
    void reset();

private:
    struct ZoneTool {
        std::optional<std::string> tooltip;
        RECT rect;
    };

    win32::Window windowTip_;
    win32::Window zoneTip_;
    std::vector<ZoneTool> zoneTools_;  ///< the tools of the last paint, by zone index
    std::string windowText_;
    std::string zoneText_;  ///< the text last handed out, which must live while it shows
};

}  // namespace richtext
