#pragma once
/// What the toolkit keeps of each window and control; shared by the toolkit's own sources.

#include "host/toolkit/toolkit.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct Toolkit::Control {
    ControlTemplate spec;
    HWND native = nullptr;
    HWND tooltip = nullptr;
    int commandId = 0;
    // A control of a plug-in's type: its id from "create", or -1.
    const ControlType* pluginType = nullptr;
    std::intptr_t pluginId = -1;
    bool orphaned = false;  ///< its plug-in was unloaded; made again when the type returns
    int listId = -1;
    std::string text;
    std::optional<std::string> delayedText;  ///< given with "setTextDelay", painted by the window's timer
    int scrollPage = 0;
    int scrollSize = 0;
    bool vertical = true;
    // An icon button: a holder stays pushed in while its state is 1.
    bool holder = false;
    int state = 0;
    // A push button that the mouse holds down: "button-push" was raised, "button-release" is due.
    bool mouseHeld = false;
    Rect rect;
    // A slide control shows one named state (or a picture file) and may fall back to another.
    std::string slide;
    std::string slideFallback;
    bool slideIsFile = false;
    bool autoResize = false;  ///< a picture file is fitted to the control rather than shown at its size
};

struct Toolkit::Window {
    int id = 0;
    HWND native = nullptr;
    const WindowTemplate* spec = nullptr;
    std::vector<std::unique_ptr<Control>> controls;
    bool killed = false;
    bool muted = false;
    bool resizable = true;
    std::vector<TimerRegistration> timers;
    bool textTimerRunning = false;   ///< delayed texts wait for it; more texts do not put it off
    std::vector<MenuNode*> menuBar;  ///< copies of the roots handed over with "addMenuItem"
    bool minimized = false;
    // A container holds message windows as tabs; a held window names its container.
    bool isContainer = false;
    std::string containerName;
    HWND tabs = nullptr;
    std::vector<int> members;
    int container = -1;
    /// A held window's menu bar, shown by its container while the window's tab is chosen. The
    /// window owns it: whichever way the window goes, its bar goes with it.
    win32::Menu heldMenu;
    bool hiddenInContainer = false;  ///< hidden by a verb, not merely behind another tab
};

}  // namespace host

namespace host {
/// The window classes of skinned windows and of containers; one window procedure serves both.
inline constexpr char kSkinWindowClass[] = "VelloranSkinWindow";
inline constexpr char kContainerClass[] = "VelloranContainer";
/// Posted to a new window: its plug-ins have made their controls, which are placed again.
inline constexpr UINT kRelayoutMessage = WM_APP + 1;
/// Commands of the window menu bar's entries.
inline constexpr int kMenuBarFirstCommand = 0xE000;
inline constexpr int kMenuBarLastCommand = 0xE0FF;
/// The timer that paints texts given with "setTextDelay".
inline constexpr unsigned kTextDelayTimer = 0x7e00;
/// The timers of slides falling back, one per control (its index added).
inline constexpr unsigned kSlideTimerBase = 0x7f00;
inline constexpr unsigned kSlideTimerLast = 0x7fff;
}  // namespace host
