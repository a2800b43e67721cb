#pragma once
/// The tables that bind a page's controls to `TalkSettings`: one table per page serves both the
/// fill when the page opens and the store at Apply.

#include <array>
#include <span>
#include <string>

#include "talk/core/settings/talk_settings.h"
#include "talk/features/prefs/page_controls.h"

namespace talk::prefs {

using settings::TalkSettings;

/// A check box for a 0-or-1 setting.
struct CheckBinding {
    int control;
    int TalkSettings::*setting;
};

/// A text box for a text setting of at most `limit` characters.
struct TextBinding {
    int control;
    std::string TalkSettings::*setting;
    std::size_t limit;
};

/// How a digits box is read back.
enum class NumberRule {
    leading,      ///< the leading number, as `atoi` reads it
    atLeastOne,   ///< as `leading`, below 1 stored as 1
    nonNegative,  ///< digits only, 0 when it is not a number
};
struct NumberBinding {
    int control;
    int TalkSettings::*setting;
    NumberRule rule;
};

/// A row of three buttons the page manages as radio buttons, one value each. A value none of
/// them has checks `otherwise` (or no button when it is -1); a row with none of the other two
/// checked stores the value of button `fallback`.
struct ChoiceRow {
    std::array<int, 3> buttons;
    std::array<int, 3> values;
    int TalkSettings::*setting;
    int otherwise;
    int fallback;
};

void fill(PageControls& controls, const TalkSettings& settings, std::span<const CheckBinding> checks);
void fill(PageControls& controls, const TalkSettings& settings, std::span<const TextBinding> texts);
void fill(PageControls& controls, const TalkSettings& settings, std::span<const NumberBinding> numbers);
void fill(PageControls& controls, const TalkSettings& settings, std::span<const ChoiceRow> rows);

void store(const PageControls& controls, TalkSettings& settings, std::span<const CheckBinding> checks);
void store(const PageControls& controls, TalkSettings& settings, std::span<const TextBinding> texts);
void store(const PageControls& controls, TalkSettings& settings, std::span<const NumberBinding> numbers);
void store(const PageControls& controls, TalkSettings& settings, std::span<const ChoiceRow> rows);

/// A click on a row's button checks it and clears the others of its row; false when the control
/// is in no row.
bool clickChoice(PageControls& controls, std::span<const ChoiceRow> rows, int control);

/// "Users on Contact List" / "Users not on Contact List": always 0, ask 1, never 2.
ChoiceRow acceptRow(int always, int ask, int never, int TalkSettings::*setting);
/// An edit-line key: Send 1, New line 0, Nothing 2.
ChoiceRow keyRow(int send, int newLine, int nothing, int TalkSettings::*setting);

}  // namespace talk::prefs
