#pragma once
/// What the commands of a message window's menus do (the menus themselves are the menu
/// holder's): the Options choices, the log viewer, the buffer file, fonts and background, the
/// buddy icon, and the medium's own commands. The part reaches the window through `WindowSide`.

#include <windows.h>

#include <functional>
#include <string>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "talk/core/routing/chat_window.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/window/buddy_icon_slot.h"
#include "talk/core/window/medium_requests.h"
#include "talk/core/window/own_settings.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"
#include "talk/core/window/window_log.h"
#include "talk/core/window/window_look.h"
#include "talk/core/window/window_menus.h"

namespace talk::window {

class WindowCommands {
public:
    /// What the commands ask of the window that holds them.
    struct WindowSide {
        std::function<richtext::DisplayControl*()> display;
        std::function<richtext::EditControl*()> edit;
        std::function<HWND()> native;
        /// Draws the history again, laid out anew when `discardLayouts`.
        std::function<void(bool discardLayouts)> redraw;
        /// The lines as the buffer file takes them, under the heading `stamp`.
        std::function<std::string(const std::string& stamp)> bufferText;
        std::function<void()> clearHistory;
        std::function<void()> close;
        /// Closes the group's console: the window itself when it is one.
        std::function<void()> removeConnection;
        std::function<void()> showFind;
    };

    WindowCommands(WindowHost& host, SkinWindow& skin, ConnectionGroup& group, WindowType type,
                   OwnSettings& own, WindowLog& log, WindowLook& look, MediumRequests& medium,
                   BuddyIconSlot& icon, WindowSide window)
        : host_(host),
          skin_(skin),
          group_(group),
          type_(type),
          own_(own),
          log_(log),
          look_(look),
          medium_(medium),
          icon_(icon),
          window_(std::move(window)) {}

    /// Runs a command of the window's menus, of the medium's menus or of a toolbar button.
    void run(int command);
    /// The Options menu's ticks as the window's choices stand.
    OptionsState optionsState() const;

private:
    void applyAlwaysOnTop() const;
    void chooseTimeStamp(int chosen);
    void saveBuffer() const;
    void applyFont();

    WindowHost& host_;
    SkinWindow& skin_;
    ConnectionGroup& group_;
    WindowType type_;
    OwnSettings& own_;
    WindowLog& log_;
    WindowLook& look_;
    MediumRequests& medium_;
    BuddyIconSlot& icon_;
    WindowSide window_;
};

}  // namespace talk::window
