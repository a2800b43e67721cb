#pragma once
/// The menus of a message window: the menu bar's File, Edit and Help, the context menu, the
/// medium's menus for the window, its members and its Actions entry, and the popups of the rich-
/// text controls. The toolkit reports every menu event through `menuCallback`; a cookie whose
/// window is gone is freed without reaching it.

#include <windows.h>

#include <functional>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "sdk/menu_events.h"
#include "sdk/menu_node.h"
#include "sdk/window_records.h"
#include "talk/core/routing/chat_window.h"
#include "talk/core/window/nick_list.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"
#include "talk/core/window/window_menus.h"

namespace talk::window {

class MenuHolder : public sdk::MenuOwner<sdk::MenuCookie> {
public:
    /// What the menus ask of their window; the controls and the nick list may be absent.
    struct WindowSide {
        std::function<OptionsState()> options;
        std::function<richtext::EditControl*()> edit;
        std::function<richtext::DisplayControl*()> display;
        /// A command of the window's own menus.
        std::function<void(int command)> command;
        /// The menus of the group's console, when another window is the console.
        std::function<const MenuHolder*()> console;
        std::function<NickList*()> nickList;
        /// The window's channel-bar item, or -1.
        std::function<int()> barItem;
        std::function<HWND()> native;
    };

    /// `owner` is the window that the menus' cookies name.
    MenuHolder(WindowHost& host, SkinWindow& skin, WindowType type, const void* owner, WindowSide window);
    ~MenuHolder() override;
    MenuHolder(const MenuHolder&) = delete;
    MenuHolder& operator=(const MenuHolder&) = delete;

    /// Adds File, Edit and Help to the skinned window's menu bar and makes the context root.
    void registerMenuBar();
    /// Events of menus still open no longer reach the window (it is going).
    void stopReporting();
    /// Frees the window's menus, and stops reporting.
    void close();
    /// The root answered to the toolkit's "onContextMenu".
    sdk::MenuNode* contextRoot() const { return contextRoot_; }
    /// A menu the medium sent for this window. True when the window keeps a copy of the root,
    /// whose end reports the root's "menu-destroy"; false when it keeps none.
    bool applyMediumMenu(const sdk::MenuAttachRequest& request);
    /// A rich-text control's own menu: the command goes back to the control under the point, or
    /// to the window.
    void showContextMenu(const richtext::ContextMenu& menu, int screenX, int screenY);

    static std::intptr_t SDK_CALL menuCallback(std::intptr_t first, std::intptr_t second, const char* event,
                                               sdk::MenuNode* node, void* data);

    // sdk::MenuOwner
    sdk::MenuNode* openMenu(sdk::MenuNode& root, sdk::MenuCookie& cookie) override;
    void selectItem(sdk::MenuNode& item, sdk::MenuCookie& cookie) override;

private:
    MenuTarget target() const { return {const_cast<void*>(owner_), menuCallback}; }
    sdk::MenuNode* buildContextMenu();

    WindowHost& host_;
    SkinWindow& skin_;
    WindowType type_;
    const void* owner_;
    WindowSide window_;
    bool open_ = true;
    sdk::MenuNode* contextRoot_ = nullptr;  ///< answered to "onContextMenu"
    sdk::MenuNode* mediumMenu_ = nullptr;   ///< the medium's window menu and the close items
    bool actionsMenuShown_ = false;         ///< the medium's "Actions" entry is on the menu bar
};

}  // namespace talk::window
