#include "richtext/edit/edit_keys.h"

#include <array>

namespace richtext {
namespace {

EditCommand sendKey(SendKeyAction action) {
    switch (action) {
        case SendKeyAction::Send:
            return EditCommand::Send;
        case SendKeyAction::NewLine:
            return EditCommand::BreakLine;
        default:
            return EditCommand::None;
    }
}

/// Ctrl with a letter key, Alt up.
EditCommand letterShortcut(int letter, const EditSettings& settings) {
    switch (letter) {
        case 'A':
            return EditCommand::SelectAll;
        case 'B':
            return EditCommand::Bold;
        case 'I':
            return EditCommand::Italic;
        case 'C':
            return EditCommand::Copy;
        case 'E':
            return settings.ctrlEEmoticon ? EditCommand::ShowEmoticons : EditCommand::None;
        case 'F':
            return EditCommand::ShowFind;
        case 'K':
            return EditCommand::InsertColourCharacter;
        case 'S':
            return sendKey(settings.ctrlS);
        case 'U':
            return settings.controlUClear ? EditCommand::Clear : EditCommand::Underline;
        case 'V':
            return EditCommand::Paste;
        case 'X':
            return EditCommand::Cut;
        default:
            return EditCommand::None;
    }
}

constexpr int kCtrlEnter = 10;

}  // namespace

EditCommand commandForKeyDown(int key, Modifiers m, const EditSettings& settings, bool locked) {
    if (locked) {
        return EditCommand::None;
    }
    const bool history = m.ctrl || settings.upHistoryAlways;
    switch (key) {
        case kKeyBackspace:
            return m.ctrl ? EditCommand::WordBackspace : EditCommand::Backspace;
        case kKeyTab:
            return m.ctrl ? EditCommand::None : EditCommand::Complete;
        case kKeyEscape:
            return EditCommand::Close;
        case kKeyPageUp:
            return EditCommand::PageUp;
        case kKeyPageDown:
            return EditCommand::PageDown;
        case kKeyEnd:
            return m.ctrl ? EditCommand::TextEnd : EditCommand::LineEnd;
        case kKeyHome:
            return m.ctrl ? EditCommand::TextStart : EditCommand::LineStart;
        case kKeyLeft:
            return m.ctrl ? EditCommand::WordLeft : EditCommand::Left;
        case kKeyRight:
            return m.ctrl ? EditCommand::WordRight : EditCommand::Right;
        case kKeyUp:
            return history ? EditCommand::HistoryOlder : EditCommand::Up;
        case kKeyDown:
            return history ? EditCommand::HistoryNewer : EditCommand::Down;
        case kKeyInsert:
            if (m.alt) {
                return EditCommand::None;
            }
            return m.ctrl ? EditCommand::Copy : m.shift ? EditCommand::Paste : EditCommand::None;
        case kKeyDelete:
            return m.shift && !m.alt ? EditCommand::Cut : EditCommand::Delete;
        case kKeyOpenBracket:
            return m.ctrl && !m.alt ? EditCommand::Smaller : EditCommand::None;
        case kKeyCloseBracket:
            return m.ctrl && !m.alt ? EditCommand::Larger : EditCommand::None;
        default:
            break;
    }
    if (key >= 'A' && key <= 'Z' && m.ctrl && !m.alt) {
        return letterShortcut(key, settings);
    }
    return EditCommand::None;
}

EditCommand commandForChar(int character, Modifiers m, const EditSettings& settings, bool locked) {
    if (locked) {
        return EditCommand::None;
    }
    if (character == kCtrlEnter) {
        return sendKey(settings.ctrlEnter);
    }
    if (character == kKeyEnter) {
        return sendKey(m.shift ? settings.shiftEnter : settings.enter);
    }
    constexpr std::array kIgnored = {1, 2, 3, 5, 6, 7, 8, 9, 11, 19, 21, 22, 24, 25, 26, 27, 29, 127};
    for (const int ignored : kIgnored) {
        if (character == ignored) {
            return EditCommand::None;
        }
    }
    return EditCommand::InsertCharacter;
}

EditCommand commandForSysKeyDown(int key, const EditSettings& settings, bool locked) {
    if (locked) {
        return EditCommand::None;
    }
    if (key == kKeyEnter) {
        return sendKey(settings.altEnter);
    }
    return key == kKeyF10 ? EditCommand::InsertPicture : EditCommand::None;
}

EditCommand commandForSysChar(int character, const EditSettings& settings, bool locked) {
    if (locked || (character != 'S' && character != 's')) {
        return EditCommand::None;
    }
    return sendKey(settings.altS);
}

int smallerFontSize(int size) {
    constexpr std::array<std::pair<int, int>, 7> kLadder = {
        {{80, 80}, {100, 80}, {120, 100}, {140, 120}, {180, 140}, {240, 180}, {320, 240}}};
    for (const auto& [upTo, smaller] : kLadder) {
        if (size <= upTo) {
            return smaller;
        }
    }
    return 320;
}

int largerFontSize(int size) {
    constexpr std::array<std::pair<int, int>, 7> kLadder = {
        {{80, 100}, {100, 120}, {120, 140}, {140, 180}, {180, 240}, {240, 320}, {320, 320}}};
    for (const auto& [upTo, larger] : kLadder) {
        if (size <= upTo) {
            return larger;
        }
    }
    return 320;
}

}  // namespace richtext
