#pragma once
/// The seams between a rich-text control and the rest of the plug-in. The control (display or
/// edit box) knows its window and the core only through `ControlHost`, which the message window
/// implements; time comes through `Clock`, so that blinking, animation and tests need no real timer.
///
/// Any call to the host may destroy the calling control (a typed "/server" closes its window): the
/// control makes such calls last in a handler, or checks `ControlHost::alive` afterwards.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "richtext/control/control_menus.h"
#include "richtext/html/html_export.h"
#include "richtext/layout/text_measurer.h"
#include "richtext/pictures/emoticon_def.h"

namespace richtext {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::milliseconds now() const = 0;
};

/// The medium's default look of a line, read at the start of every line.
struct FontSettings {
    std::string face = "Tahoma";
    int size = 100;  ///< tenths of a point
    TextStyle style;
    int textColour = -1;  ///< -1: the control's own
    int backColour = -1;  ///< -1: transparent
};

/// Which keys send, break the line or do nothing, and the other edit settings.
enum class SendKeyAction { NewLine = 0, Send = 1, Nothing = 2 };

struct EditSettings {
    SendKeyAction enter = SendKeyAction::Send;
    SendKeyAction shiftEnter = SendKeyAction::Send;
    SendKeyAction ctrlEnter = SendKeyAction::NewLine;
    SendKeyAction altEnter = SendKeyAction::Send;
    SendKeyAction altS = SendKeyAction::Send;
    SendKeyAction ctrlS = SendKeyAction::Send;
    bool ctrlEEmoticon = true;
    bool controlUClear = false;
    bool upHistoryAlways = false;
    bool convertTabs = true;
    int convertTabsAmount = 5;
};

/// What a finished message hands to its window.
struct SubmittedLine {
    std::string html;       ///< the exported document, pictures included (may hold zero bytes), unterminated
    std::string plainText;  ///< paragraph ends as line feeds
    std::string command;    ///< the first word when the text starts with "/", else empty
};

class ControlHost {
public:
    virtual ~ControlHost() = default;

    // What the control reads.
    virtual const FontSettings& fontSettings() const = 0;
    virtual const EditSettings& editSettings() const = 0;
    virtual bool doubleClickLinks() const = 0;
    virtual bool linksInNewBrowser() const = 0;
    virtual bool stretchImages() const = 0;
    /// What of the medium's font settings starts every HTML message and copy (its `size` is
    /// filled in by the control); by default nothing.
    virtual FontPreamble sentFont() const { return {}; }
    /// The medium's id (3 shows UTF-8 text; 0 is the IRC engine, others are host media).
    virtual int mediumId() const = 0;
    /// The medium's name: emoticons of other media are passed over.
    virtual std::string mediumName() const { return {}; }
    /// The skin's emoticons, in skin order.
    virtual std::span<const EmoticonDef> emoticons() const { return {}; }
    /// The file of a skin picture by name (the emoticons' strip); empty when the skin has none.
    virtual std::string skinPictureFile(std::string_view name) const {
        (void)name;
        return {};
    }

    // What the control asks of its window.
    /// Holds arriving records while the display is dragged over, and draws them after.
    virtual void setHidden(bool hidden) = 0;
    virtual void redrawHistory(bool discardLayouts) = 0;
    virtual void bringToFront() = 0;
    /// Re-places the scroll bars after the display scrolled.
    virtual void layout() = 0;
    virtual void close() = 0;
    virtual void showEmoticonPicker() = 0;
    virtual void showFind() = 0;
    virtual void onMenuCommand(int commandId) = 0;
    virtual void submitEditLine(const SubmittedLine& line) = 0;
    /// Scrolls the window's display by one step toward older (positive) or newer lines.
    virtual void scrollDisplay(int steps) = 0;
    /// Scrolls the window's display by whole pages toward older (positive) or newer lines.
    virtual void scrollDisplayPages(int pages) = 0;
    /// Shows a context menu at a screen point; the chosen command comes back through the
    /// control's `onMenuCommand`.
    virtual void showContextMenu(const ContextMenu& menu, int screenX, int screenY) = 0;

    // What the control asks of the core and the medium.
    /// "/query nick" and the like, through the connection group to the engine.
    virtual void sendToEngine(std::string_view text) = 0;
    /// A zone of a kind the control does not act on itself goes to the medium.
    virtual void activateZone(std::string_view kind, std::string_view value) = 0;
    /// Once per message: the medium hears that the user is typing.
    virtual void sendTypingNotice() = 0;
    /// Enables or disables a button of the window's edit bar ("editbar-bold", ...).
    virtual void enableButton(std::string_view button, bool enabled) { (void)button, (void)enabled; }
    /// The Send Hyperlink dialog's link: sent to the medium and shown.
    virtual void sendUrl(std::string_view address, std::string_view text) { (void)address, (void)text; }
    /// The picture file last inserted, where the file chooser starts; and storing a new one.
    virtual std::string lastPictureFile() const { return {}; }
    virtual void setLastPictureFile(std::string_view path) { (void)path; }

    /// The keyboard aliases registered for this key character and modifier state fire in order;
    /// each text an alias gives is handed to `insert` before the alias is told it is done with.
    virtual void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                                     const std::function<void(std::string_view)>& insert) {
        (void)character, (void)alt, (void)ctrl, (void)shift, (void)insert;
    }

    /// False once the control's window was destroyed by a call above.
    virtual bool alive() const = 0;
};

}  // namespace richtext
