// The table of a message window's events: each event, and each button's release, is a row that
// is looked up by the event's (or the control's) name, ignoring case as the skins write them.

#include <iterator>
#include <optional>
#include <unordered_map>

#include "base/ascii.h"
#include "talk/core/window/control_set.h"
#include "talk/core/window/message_window.h"
#include "talk/core/window/rich_text_control.h"

namespace talk {

// Being nested in MessageWindow, the handlers can reach its private members, and they take the
// window as an argument since they are all static. The lookup tables hold no window state and are
// shared by every message window. Their keys are views of string literals, so they stay valid as
// long as the tables do.
struct MessageWindow::Events {
    using Run = std::intptr_t (*)(MessageWindow& window, std::string_view control, std::intptr_t data);
    using Index = std::unordered_map<std::string_view, Run, base::FoldedHash, base::FoldedEqual>;
    /// A button let go; `pressed` is false when the pointer left the button first.
    using Release = void (*)(MessageWindow& window, bool pressed);
    using ReleaseIndex = std::unordered_map<std::string_view, Release, base::FoldedHash, base::FoldedEqual>;

    // Takes the row array by reference so that its length is deduced, which lets a row be added
    // without touching a count. Names that differ only in case count as the same key, so only one
    // of two such rows would be kept.
    template <typename Value, std::size_t N>
    static std::unordered_map<std::string_view, Value, base::FoldedHash, base::FoldedEqual> indexOf(
        const std::pair<std::string_view, Value> (&rows)[N]) {
        return {std::begin(rows), std::end(rows)};
    }

    // Pushes matter only for the four scroll buttons, which begin a scroll that their release rows
    // end. Other buttons act on release and fall through here with 0.
    static std::intptr_t buttonPush(MessageWindow& window, std::string_view control, std::intptr_t data) {
        const bool up = base::equalsFolded(control, "scrollup");
        if (up || base::equalsFolded(control, "scrolldown")) {
            // One step at once, then one every 100 ms while the button is held.
            window.scrollDisplay(up ? 1 : -1);
            if (window.display_ != nullptr) {
                window.display_->display->startAutoScroll(
                    up ? -1 : richtext::DisplayControl::kScrollTowardFirstLine);
            }
            return 0;
        }
        // The member list scrolls only for non-zero data and only in a window that has one; the
        // history buttons above do not look at data.
        const bool nickUp = base::equalsFolded(control, "nick_scrollup");
        if ((nickUp || base::equalsFolded(control, "nick_scrolldown")) && data != 0 && window.members_) {
            window.members_->scroll(sdk::ScrollOperation::start, nickUp ? 1 : -1);
        }
        return 0;
    }

    // Exact names are tried first, then the toolbar buttons handed to the medium, then the edit
    // bar. A button with its own row, such as "editbar-link" or "toolbar-mute", therefore never
    // reaches the broader tests after it.
    static std::intptr_t buttonRelease(MessageWindow& window, std::string_view control, std::intptr_t data) {
        const bool pressed = data != 0;
        static const ReleaseIndex buttons = indexOf(kReleasedButtons);
        if (const auto row = buttons.find(control); row != buttons.end()) {
            row->second(window, pressed);
        } else if (base::startsWithFolded(control, "irctoolbar-") ||
                   window::isContactToolbarButton(control)) {
            if (pressed) {
                // The copy supplies the terminating null that the medium's C string needs, which a
                // string_view does not promise.
                const std::string name(control);
                window.medium_.toolbarButton(name.c_str(), base::startsWithFolded(control, "irctoolbar-"),
                                             window.native_);
            }
        } else if (const auto command = editBarCommand(control); command && window.edit_ != nullptr) {
            // Bold answers a release without the press too; the others want the press.
            if (pressed || *command == richtext::kCommandBold) {
                // The command goes to the edit control first, and the keyboard focus is set there
                // afterwards so that typing can go on.
                window.edit_->control->onMenuCommand(*command);
                ::SetFocus(window.edit_->control->hwnd());
            }
        }
        return 0;
    }

    // Gives nothing for a name outside the table, which lets buttonRelease ignore unknown
    // controls.
    static std::optional<int> editBarCommand(std::string_view control) {
        static const std::unordered_map<std::string_view, int, base::FoldedHash, base::FoldedEqual> commands =
            {
                {"editbar-bold", richtext::kCommandBold},
                {"editbar-italics", richtext::kCommandItalics},
                {"editbar-underline", richtext::kCommandUnderline},
                {"editbar-sizeSmaller", richtext::kCommandSmaller},
                {"editbar-sizeNormal", richtext::kCommandNormalSize},
                {"editbar-sizeLarger", richtext::kCommandLarger},
                {"editbar-backcolor", richtext::kCommandBackground},
                {"editbar-forecolor", richtext::kCommandForeground},
            };
        const auto row = commands.find(control);
        return row != commands.end() ? std::optional<int>(row->second) : std::nullopt;
    }

    static std::intptr_t setLocation(MessageWindow& window, std::string_view control, std::intptr_t data) {
        if (base::equalsFolded(control, "nick_scrollbar")) {
            if (window.members_) {
                window.members_->scroll(sdk::ScrollOperation::setPosition, data);
            }
        } else if (base::equalsFolded(control, "scrollbar") && window.display_ != nullptr) {
            // Here data is the new scroll position. Moving the lines and drawing them are separate
            // steps, so the redraw has to follow.
            window.display_->control->lines().scrollTo(static_cast<int>(data));
            window.display_->control->redraw();
        }
        return 0;
    }

    /// Focus and activation both mark the window seen; the edit box takes the keyboard once the
    /// window has had the focus.
    static std::intptr_t seen(MessageWindow& window, bool focus) {
        window.host_.focus().forget();
        window.alerts_.windowSeen();
        window.group_.setActiveWindow(window.name_);
        // Once set, the flag stays set. Activation before the first focus leaves the keyboard
        // alone; after a focus, a later activation also moves it to the edit box.
        window.focusedOnce_ = window.focusedOnce_ || focus;
        if (window.edit_ != nullptr && window.focusedOnce_) {
            ::SetFocus(window.edit_->control->hwnd());
        }
        return 0;
    }

    // Each row decides for itself what `pressed` means. The four scroll rows ignore it, because a
    // scroll must also stop when the pointer leaves the button before it is let go; otherwise it
    // would run on.
    static constexpr std::pair<std::string_view, Release> kReleasedButtons[] = {
        {"send_message",
         [](MessageWindow& window, bool pressed) {
             // The focus is moved to the edit box before sending, so the user can type the next
             // line without clicking.
             if (pressed && window.edit_ != nullptr) {
                 ::SetFocus(window.edit_->control->hwnd());
                 window.edit_->editBox->sendText();
             }
         }},
        {"close",
         [](MessageWindow& window, bool pressed) {
             if (pressed) {
                 window.close();
             }
         }},
        {"hide",
         [](MessageWindow& window, bool pressed) {
             if (pressed) {
                 window.hideWindow();
             }
         }},
        {"remove-connection", [](MessageWindow& window, bool) { window.removeConnection(); }},
        {"nick_scrollup", [](MessageWindow& window, bool) { window.stopNickScrolling(); }},
        {"nick_scrolldown", [](MessageWindow& window, bool) { window.stopNickScrolling(); }},
        {"scrollup", [](MessageWindow& window, bool) { window.stopAutoScroll(); }},
        {"scrolldown", [](MessageWindow& window, bool) { window.stopAutoScroll(); }},
        {"toolbar-mute",
         [](MessageWindow& window, bool pressed) {
             if (pressed) {
                 // Asks for the opposite of the present state with the Options menu's own command
                 // ids: with `soundsOff` true the button sends kSoundsOn.
                 window.onMenuCommand(window.own_.soundsOff ? window::kSoundsOn : window::kSoundsOff);
             }
         }},
        {"toolbar-history",
         [](MessageWindow& window, bool pressed) {
             if (pressed) {
                 window.onMenuCommand(window::kShowLog);
             }
         }},
        {"editbar-emoticon",
         [](MessageWindow& window, bool pressed) {
             if (pressed) {
                 window.openEmoticonPicker(false);
             }
         }},
        {"editbar-link",
         [](MessageWindow& window, bool pressed) {
             if (pressed && window.edit_ != nullptr) {
                 window.edit_->editBox->showHyperlinkDialog();
             }
         }},
    };

    // What data means depends on the row: a flag, a position, a command id or a C string cast to
    // an integer. The result varies too: most rows give 0, but "onContextMenu" returns a menu
    // pointer as an integer and "onAskClose" returns 1.
    static constexpr std::pair<std::string_view, Run> kWindowEvents[] = {
        {"button-push", buttonPush},
        {"button-release", buttonRelease},
        {"setLocation", setLocation},
        {"onContextMenu",
         [](MessageWindow& window, std::string_view, std::intptr_t) {
             return reinterpret_cast<std::intptr_t>(window.menus_.contextRoot());
         }},
        {"onAskClose",
         [](MessageWindow& window, std::string_view, std::intptr_t) -> std::intptr_t {
             // The window closes itself through its own close() and then answers 1, unlike the
             // other closing rows, which answer 0.
             window.close();
             return 1;
         }},
        {"onFocus",
         [](MessageWindow& window, std::string_view, std::intptr_t) { return seen(window, true); }},
        {"onActivate",
         [](MessageWindow& window, std::string_view, std::intptr_t) { return seen(window, false); }},
        {"onKillWindow",
         [](MessageWindow& window, std::string_view, std::intptr_t) -> std::intptr_t {
             // Settings are saved on this event, before the window is marked as killed, so the
             // choices held in `own_` are written when the window goes.
             window.saveSettings();
             window.killed_ = true;
             return 0;
         }},
        {"containerKillWindow",
         [](MessageWindow& window, std::string_view, std::intptr_t) -> std::intptr_t {
             // When its container goes, a query closes with it but a console is only hidden.
             // Windows of other types do nothing on this event.
             if (window.type_ == WindowType::Query) {
                 window.close();
             } else if (window.type_ == WindowType::Console) {
                 window.hideWindow();
             }
             return 0;
         }},
        {"onContainerChange",
         [](MessageWindow& window, std::string_view, std::intptr_t data) -> std::intptr_t {
             // The name is copied into the settings, so the caller's buffer is not needed
             // afterwards. Null data means the window has left its container and is stored as
             // "Desktop".
             window.own_.container =
                 data != 0 ? std::string(reinterpret_cast<const char*>(data)) : std::string("Desktop");
             return 0;
         }},
        {"onMinimize",
         [](MessageWindow& window, std::string_view, std::intptr_t data) -> std::intptr_t {
             // True tells the bar that the window is out of sight: non-zero data here and every
             // "onHide" give true, while "onShow" gives false.
             window.notifyBarVisibility(data != 0);
             return 0;
         }},
        {"onHide",
         [](MessageWindow& window, std::string_view, std::intptr_t) -> std::intptr_t {
             window.notifyBarVisibility(true);
             return 0;
         }},
        {"onShow",
         [](MessageWindow& window, std::string_view, std::intptr_t) -> std::intptr_t {
             if (window.type_ == WindowType::Console) {
                 // Showing a console clears its hidden setting, so it will not be saved as hidden.
                 // The "onHide" row does not set it in return.
                 window.own_.consoleHidden = false;
             }
             window.notifyBarVisibility(false);
             return 0;
         }},
        {"onMenu",
         [](MessageWindow& window, std::string_view, std::intptr_t data) -> std::intptr_t {
             window.onMenuCommand(static_cast<int>(data));
             return 0;
         }},
        {"onDragAndDrop",
         [](MessageWindow& window, std::string_view, std::intptr_t data) -> std::intptr_t {
             // Data is the dropped file's name as a C string, and `buddyString_` goes with it to
             // the medium.
             window.medium_.sendDroppedFile(reinterpret_cast<const char*>(data), window.buddyString_);
             return 0;
         }},
    };
};

std::intptr_t MessageWindow::onWindowEvent(const char* control, const char* event, std::intptr_t data) {
    // This test must come before the lookup, since a string_view cannot be made from a null
    // pointer. A null control is allowed and reaches the handler as an empty name.
    if (event == nullptr) {
        return 0;
    }
    // The table is built on the first event and reused by every window. An event without a row is
    // answered with 0.
    static const Events::Index events = Events::indexOf(Events::kWindowEvents);
    const auto row = events.find(std::string_view(event));
    return row != events.end() ? row->second(*this, control != nullptr ? control : "", data) : 0;
}

// Does nothing in a window without a member list, so the release rows can call it unchecked.
void MessageWindow::stopNickScrolling() {
    if (members_) {
        members_->scroll(sdk::ScrollOperation::stop, 0);
    }
}

// The history counterpart of stopNickScrolling; it likewise accepts a window that has no display
// control.
void MessageWindow::stopAutoScroll() {
    if (display_ != nullptr) {
        display_->display->stopAutoScroll();
    }
}

}  // namespace talk
