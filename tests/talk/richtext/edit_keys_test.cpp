/*
 * Checks how key and character events become edit commands, how nicknames are completed and how
 * markup is flattened to plain text. The key functions take their settings and a lock flag as
 * arguments, and only the returned command is checked, so no edit box is needed. NickCompletion
 * does keep state: its word list and the running cycle last from call to call, so the order of
 * calls in those tests matters.
 */
#include "richtext/edit/edit_keys.h"

#include <gtest/gtest.h>

#include "richtext/edit/nick_completion.h"

namespace richtext {
namespace {

constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlAlt{.ctrl = true, .alt = true};

TEST(EditKeys, LetterShortcutsAreTheLetterKeysWithAltUp) {
    const EditSettings settings;
    EXPECT_EQ(commandForKeyDown('B', kCtrl, settings, false), EditCommand::Bold);
    EXPECT_EQ(commandForKeyDown('S', kCtrl, settings, false), EditCommand::Send);
    // F4, F6 and F9 have the codes of small letters: they are no shortcuts.
    for (const int key : {115, 117, 120, 97}) {
        EXPECT_EQ(commandForKeyDown(key, kCtrl, settings, false), EditCommand::None) << key;
    }
    // AltGr arrives as Ctrl and Alt: it types, it does not send or resize.
    EXPECT_EQ(commandForKeyDown('S', kCtrlAlt, settings, false), EditCommand::None);
    EXPECT_EQ(commandForKeyDown(kKeyOpenBracket, kCtrlAlt, settings, false), EditCommand::None);
    EXPECT_EQ(commandForKeyDown(kKeyOpenBracket, kCtrl, settings, false), EditCommand::Smaller);
    EXPECT_EQ(commandForKeyDown('U', kCtrl, {.controlUClear = true}, false), EditCommand::Clear);
}

TEST(EditKeys, EnterFollowsItsSettingsAndALockStopsEverything) {
    EditSettings settings;
    settings.enter = SendKeyAction::Nothing;
    settings.shiftEnter = SendKeyAction::NewLine;
    EXPECT_EQ(commandForChar(13, {}, settings, false), EditCommand::None);
    EXPECT_EQ(commandForChar(13, {.shift = true}, settings, false), EditCommand::BreakLine);
    // Code 10, the line feed, breaks the line even with enter set to Nothing, so it must not be
    // treated like 13.
    EXPECT_EQ(commandForChar(10, {}, settings, false), EditCommand::BreakLine);
    EXPECT_EQ(commandForChar('a', {}, settings, false), EditCommand::InsertCharacter);
    // 2 is the control character that Ctrl+B yields; inserting it would put an unreadable
    // character into the text.
    EXPECT_EQ(commandForChar(2, {}, settings, false), EditCommand::None);
    EXPECT_EQ(commandForSysKeyDown(kKeyF10, settings, false), EditCommand::InsertPicture);
    EXPECT_EQ(commandForSysKeyDown(kKeyF10, settings, true), EditCommand::None);
    EXPECT_EQ(commandForSysKeyDown(kKeyEnter, settings, true), EditCommand::None);
    EXPECT_EQ(commandForSysChar('s', settings, true), EditCommand::None);
    EXPECT_EQ(commandForSysChar('s', settings, false), EditCommand::Send);
    EXPECT_EQ(commandForKeyDown(kKeyUp, {}, settings, false), EditCommand::Up);
    EXPECT_EQ(commandForKeyDown(kKeyUp, kCtrl, settings, false), EditCommand::HistoryOlder);
}

TEST(EditKeys, TheSizeLadder) {
    EXPECT_EQ(smallerFontSize(100), 80);
    // Size 0 steps down to 80 just as 100 does, and 320 is the top. The steps are uneven: 140
    // grows by 40, 240 by 80.
    EXPECT_EQ(smallerFontSize(0), 80);
    EXPECT_EQ(largerFontSize(140), 180);
    EXPECT_EQ(largerFontSize(240), 320);
    EXPECT_EQ(largerFontSize(320), 320);
}

TEST(NickCompletion, CyclesThroughTheMatchesOfTheFirstPrefix) {
    NickCompletion completion;
    for (const char* nick : {"Joe", "john", "Bob", "JOE"}) {
        completion.addWord(nick);
    }
    EXPECT_EQ(completion.words().size(), 3u);
    EXPECT_EQ(completion.complete("jo"), "john");
    // The first call hands out the second match, john after Joe. Passing that result back goes on
    // with the prefix jo and wraps round to Joe; taking john as a new prefix would never reach
    // Joe.
    EXPECT_EQ(completion.complete("john"), "Joe");
    EXPECT_EQ(completion.complete("Joe"), "john");
    completion.endCycle();
    EXPECT_FALSE(completion.complete("zz").has_value());
}

TEST(NickCompletion, ForgetsAWordInAnyCaseAndKeepsTheOthersInTheirOrder) {
    NickCompletion completion;
    for (int i = 0; i < 2000; ++i) {
        completion.addWord("crowd" + std::to_string(i));
    }
    for (int i = 0; i < 2000; i += 2) {
        completion.removeWord("CROWD" + std::to_string(i));
    }
    completion.removeWord("nobody");
    EXPECT_EQ(completion.words().size(), 1000u);
    EXPECT_EQ(completion.words().front(), "crowd1");
    EXPECT_EQ(completion.complete("crowd19"), "crowd191");  // the second of crowd19, 191, 193, ...
    completion.endCycle();
    completion.addWord("Crowd0");  // gone, so it comes back, last
    EXPECT_EQ(completion.words().back(), "Crowd0");
    EXPECT_EQ(completion.complete("crowd0"), "Crowd0");
}

TEST(EditPlainText, GivesTextAndCommand) {
    const std::string plain = editPlainText({"<h/me<\\h a << b\x06\t", "x"});
    // Style codes and the byte 6 vanish, a doubled < becomes one, and the tab gives a line feed. A
    // bold /me is thus still found at the start, while a /me after other words is no command.
    EXPECT_EQ(plain, "/me a < b\nx");
    EXPECT_EQ(commandWordOf(plain), "/me");
    EXPECT_EQ(commandWordOf("hi /me"), "");
}

}  // namespace
}  // namespace richtext
