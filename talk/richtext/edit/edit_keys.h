#pragma once
/// What a key does in the edit box, decided apart from the window: the control reads the key and
/// the modifiers (all of them asked of the system at the moment, Shift included) and runs the
/// command this table names.

#include "richtext/control/control_host.h"

namespace richtext {

enum class EditCommand {
    None,
    Backspace,
    WordBackspace,
    Complete,
    Close,
    PageUp,
    PageDown,
    LineEnd,
    TextEnd,
    LineStart,
    TextStart,
    Left,
    WordLeft,
    Right,
    WordRight,
    Up,
    Down,
    HistoryOlder,
    HistoryNewer,
    Copy,
    Paste,
    Cut,
    Delete,
    SelectAll,
    Bold,
    Italic,
    Underline,
    ShowEmoticons,
    ShowFind,
    InsertColourCharacter,
    Send,
    BreakLine,
    Clear,
    Smaller,
    Larger,
    InsertPicture,
    InsertCharacter,
};

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

/// Virtual key codes the table names.
enum VirtualKey : int {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKeyF10 = 121,
    kKeyOpenBracket = 219,
    kKeyCloseBracket = 221,
};

/// The command of a key press. A locked box does nothing; letter shortcuts are the letter keys
/// alone (65 to 90), so that no function or keypad key stands in for one, and want Alt up, so that
/// an AltGr character is typed and not taken for a shortcut.
EditCommand commandForKeyDown(int virtualKey, Modifiers modifiers, const EditSettings& settings, bool locked);

/// The command of a typed character: Enter and Ctrl+Enter by their settings, control characters
/// that are shortcuts ignored, everything else inserted.
EditCommand commandForChar(int character, Modifiers modifiers, const EditSettings& settings, bool locked);

/// Alt+Enter and F10 (through the system key message) and Alt+S; nothing while locked.
EditCommand commandForSysKeyDown(int virtualKey, const EditSettings& settings, bool locked);
EditCommand commandForSysChar(int character, const EditSettings& settings, bool locked);

/// The next size of the ladder the size buttons climb.
int smallerFontSize(int size);
int largerFontSize(int size);

}  // namespace richtext
