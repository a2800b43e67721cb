#include "talk/core/window/control_set.h"

#include <cstdint>

#include "base/ascii.h"

namespace talk::window {
namespace {

/// The window types a row applies to, one bit per `WindowType`.
using TypeMask = unsigned;
constexpr TypeMask bit(WindowType type) {
    return 1u << static_cast<unsigned>(type);
}
constexpr TypeMask kConsole = bit(WindowType::Console);
constexpr TypeMask kChannel = bit(WindowType::Channel);
constexpr TypeMask kQuery = bit(WindowType::Query);
constexpr TypeMask kAll = 0xffu;

enum class Setup {
    listen,    ///< the window handles the control's `name` event
    text,      ///< "setText" with `text`
    tooltip,   ///< "setTooltip" with `text`
    toolTip,   ///< "setToolTip" with `text` (the buttons' spelling)
    slideOff,  ///< the control's picture "off"
    verb,      ///< the verb `name` with the number `value`
};

struct Row {
    TypeMask types;
    const char* control;  ///< null: the window itself
    Setup setup;
    const char* name = nullptr;
    const char* text = nullptr;
    std::intptr_t value = 0;
};

constexpr Row listen(TypeMask types, const char* control, const char* event) {
    return {types, control, Setup::listen, event};
}
/// A button the window handles on release, with its tooltip.
constexpr Row button(TypeMask types, const char* control) {
    return {types, control, Setup::listen, "button-release"};
}
constexpr Row tip(TypeMask types, const char* control, const char* text) {
    return {types, control, Setup::toolTip, nullptr, text};
}

constexpr const char* kContactToolbar[] = {"toolbar-sendfile", "toolbar-directim", "toolbar-info",
                                           "toolbar-add",      "toolbar-warn",     "toolbar-block",
                                           "toolbar-invite",   "toolbar-history"};

constexpr Row kRows[] = {
    listen(kAll, nullptr, "containerKillWindow"),
    listen(kAll, nullptr, "onKillWindow"),
    listen(kAll, nullptr, "onContainerChange"),

    // A console: its connection's clock and counters, and the engine's toolbar.
    {kConsole, "send", Setup::slideOff},
    {kConsole, "recv", Setup::slideOff},
    {kConsole, "away", Setup::slideOff},
    {kConsole, "timer", Setup::text, nullptr, ""},
    {kConsole, "timer", Setup::tooltip, nullptr, "Time Online"},
    {kConsole, "nick", Setup::text, nullptr, "-"},
    button(kConsole, "irctoolbar-join"),
    tip(kConsole, "irctoolbar-join", "Join Channel"),
    button(kConsole, "irctoolbar-list"),
    tip(kConsole, "irctoolbar-list", "List Channels"),
    button(kConsole, "irctoolbar-privmsg"),
    tip(kConsole, "irctoolbar-privmsg", "Send Private Message"),
    button(kConsole, "irctoolbar-dccfile"),
    tip(kConsole, "irctoolbar-dccfile", "DCC Send"),
    button(kConsole, "irctoolbar-dccchat"),
    tip(kConsole, "irctoolbar-dccchat", "DCC Chat"),
    button(kConsole, "irctoolbar-edccchat"),
    tip(kConsole, "irctoolbar-edccchat", "Encrypted DCC Chat"),
    button(kConsole, "irctoolbar-finger"),
    tip(kConsole, "irctoolbar-finger", "Finger"),

    // A query: the contact's typing and encryption pictures, and files dropped on it.
    {kQuery, "typing_icon", Setup::slideOff},
    {kQuery, "encrypted_icon", Setup::slideOff},
    {kQuery, "status", Setup::verb, "setText", nullptr, 0},
    listen(kQuery, nullptr, "onDragAndDrop"),

    // A channel: the member counters and the nick list's scrolling.
    {kChannel, "nonopnum", Setup::text, nullptr, "0"},
    {kChannel, "nonopnum", Setup::tooltip, nullptr, "Non-Operators"},
    {kChannel, "opnum", Setup::text, nullptr, "0"},
    {kChannel, "opnum", Setup::tooltip, nullptr, "Operators"},
    {kChannel, "nick_scrollbar", Setup::verb, "setVertical", nullptr, 1},
    listen(kChannel, "nick_scrolldown", "button-push"),
    listen(kChannel, "nick_scrolldown", "button-release"),
    listen(kChannel, "nick_scrollup", "button-push"),
    listen(kChannel, "nick_scrollup", "button-release"),
    listen(kChannel, "nick_scrollbar", "setLocation"),

    // Every window: sending, scrolling, the window's own buttons and events.
    button(kAll, "send_message"),
    tip(kAll, "send_message", "Send Message"),
    {kAll, "buddy-icon", Setup::verb, "setAutoResize", nullptr, 1},
    listen(kAll, "scrollup", "button-push"),
    listen(kAll, "scrollup", "button-release"),
    listen(kAll, "scrolldown", "button-push"),
    listen(kAll, "scrolldown", "button-release"),
    listen(kAll, "scrollbar", "setLocation"),
    listen(kAll, nullptr, "onContextMenu"),
    listen(kAll, nullptr, "onExitContextMenu"),
    listen(kAll, nullptr, "onMenu"),
    listen(kAll, nullptr, "onFocus"),
    listen(kAll, nullptr, "onActivate"),
    listen(kAll, nullptr, "onAskClose"),
    button(kAll, "close"),
    button(kAll, "hide"),
    button(kAll, "remove-connection"),
    tip(kAll, "hide", "Hide"),
    tip(kAll, "minimize", "Minimize"),
    tip(kAll, "maximize", "Maximize/Restore"),
    tip(kAll, "remove-connection", "Remove Connection"),
    tip(kAll, "close", "Close"),
    listen(kAll, nullptr, "onMinimize"),
    listen(kAll, nullptr, "onHide"),
    listen(kAll, nullptr, "onShow"),

    // The edit bar.
    button(kAll, "editbar-bold"),
    tip(kAll, "editbar-bold", "Bold"),
    button(kAll, "editbar-italics"),
    tip(kAll, "editbar-italics", "Italics"),
    button(kAll, "editbar-underline"),
    tip(kAll, "editbar-underline", "Underline"),
    button(kAll, "editbar-sizeSmaller"),
    tip(kAll, "editbar-sizeSmaller", "Decrease Font Size"),
    button(kAll, "editbar-sizeNormal"),
    tip(kAll, "editbar-sizeNormal", "Normal Font Size"),
    button(kAll, "editbar-sizeLarger"),
    tip(kAll, "editbar-sizeLarger", "Increase Font Size"),
    button(kAll, "editbar-backcolor"),
    tip(kAll, "editbar-backcolor", "Set Background Color"),
    button(kAll, "editbar-forecolor"),
    tip(kAll, "editbar-forecolor", "Set Foreground Color"),
    button(kAll, "editbar-link"),
    tip(kAll, "editbar-link", "Send URL"),
    button(kAll, "editbar-emoticon"),
    tip(kAll, "editbar-emoticon", "Emoticons"),

    // The contact's toolbar; the mute button's state follows the window's sounds.
    {kAll, "toolbar-mute", Setup::verb, "setHolder", nullptr, 1},
    button(kAll, "toolbar-mute"),
    button(kAll, "toolbar-sendfile"),
    tip(kAll, "toolbar-sendfile", "Send File"),
    button(kAll, "toolbar-directim"),
    tip(kAll, "toolbar-directim", "Direct Connect"),
    button(kAll, "toolbar-info"),
    tip(kAll, "toolbar-info", "Get Contact Information"),
    button(kAll, "toolbar-add"),
    tip(kAll, "toolbar-add", "Add Contact"),
    button(kAll, "toolbar-warn"),
    tip(kAll, "toolbar-warn", "Warn Contact"),
    button(kAll, "toolbar-block"),
    tip(kAll, "toolbar-block", "Block Contact"),
    button(kAll, "toolbar-invite"),
    tip(kAll, "toolbar-invite", "Invite User"),
    button(kAll, "toolbar-history"),
    tip(kAll, "toolbar-history", "Message History"),
};

}  // namespace

void setUpControls(SkinWindow& skin, WindowType type, bool soundsOff, sdk::ToolkitCallback handler,
                   void* context) {
    for (const Row& row : kRows) {
        if ((row.types & bit(type)) == 0) {
            continue;
        }
        switch (row.setup) {
            case Setup::listen:
                skin.listen(row.control, row.name, handler, context);
                break;
            case Setup::text:
                skin.send(row.control, "setText", row.text);
                break;
            case Setup::tooltip:
                skin.send(row.control, "setTooltip", row.text);
                break;
            case Setup::toolTip:
                skin.send(row.control, "setToolTip", row.text);
                break;
            case Setup::slideOff:
                skin.setSlide(row.control, "off");
                break;
            case Setup::verb:
                skin.send(row.control, row.name, row.value);
                break;
        }
    }
    skin.send("toolbar-mute", "setToolTip", soundsOff ? "Turn sounds on" : "Turn sounds off");
    skin.send("toolbar-mute", "setState", soundsOff ? 1 : 0);
}

bool isContactToolbarButton(std::string_view control) {
    for (const char* button : kContactToolbar) {
        if (base::equalsFolded(control, button)) {
            return true;
        }
    }
    return false;
}

}  // namespace talk::window
