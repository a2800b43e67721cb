#include "talk/features/prefs/setting_bindings.h"

#include "talk/features/prefs/page_texts.h"

namespace talk::prefs {

void fill(PageControls& controls, const TalkSettings& settings, std::span<const CheckBinding> checks) {
    for (const CheckBinding& check : checks) {
        controls.setChecked(check.control, settings.*check.setting != 0);
    }
}

void fill(PageControls& controls, const TalkSettings& settings, std::span<const TextBinding> texts) {
    for (const TextBinding& text : texts) {
        controls.setText(text.control, settings.*text.setting);
    }
}

void fill(PageControls& controls, const TalkSettings& settings, std::span<const NumberBinding> numbers) {
    for (const NumberBinding& number : numbers) {
        controls.setText(number.control, std::to_string(settings.*number.setting));
    }
}

void fill(PageControls& controls, const TalkSettings& settings, std::span<const ChoiceRow> rows) {
    for (const ChoiceRow& row : rows) {
        int chosen = row.otherwise;
        for (int index = 2; index >= 0; --index) {
            if (row.values[index] == settings.*row.setting) {
                chosen = index;  // the first button with the value
            }
        }
        for (int index = 0; index < 3; ++index) {
            controls.setChecked(row.buttons[index], index == chosen);
        }
    }
}

void store(const PageControls& controls, TalkSettings& settings, std::span<const CheckBinding> checks) {
    for (const CheckBinding& check : checks) {
        settings.*check.setting = controls.checked(check.control) ? 1 : 0;
    }
}

void store(const PageControls& controls, TalkSettings& settings, std::span<const TextBinding> texts) {
    for (const TextBinding& text : texts) {
        settings.*text.setting = controls.text(text.control, text.limit);
    }
}

void store(const PageControls& controls, TalkSettings& settings, std::span<const NumberBinding> numbers) {
    constexpr std::size_t kDigitsLimit = 254;
    for (const NumberBinding& number : numbers) {
        const std::string text = controls.text(number.control, kDigitsLimit);
        switch (number.rule) {
            case NumberRule::leading:
                settings.*number.setting = leadingNumber(text);
                break;
            case NumberRule::atLeastOne:
                settings.*number.setting = std::max(1, leadingNumber(text));
                break;
            case NumberRule::nonNegative:
                settings.*number.setting = unsignedNumber(text);
                break;
        }
    }
}

void store(const PageControls& controls, TalkSettings& settings, std::span<const ChoiceRow> rows) {
    for (const ChoiceRow& row : rows) {
        int value = row.values[row.fallback];
        for (int index = 2; index >= 0; --index) {
            if (index != row.fallback && controls.checked(row.buttons[index])) {
                value = row.values[index];  // the earlier button wins, as it is looked at first
            }
        }
        settings.*row.setting = value;
    }
}

bool clickChoice(PageControls& controls, std::span<const ChoiceRow> rows, int control) {
    for (const ChoiceRow& row : rows) {
        for (const int button : row.buttons) {
            if (button == control) {
                for (const int other : row.buttons) {
                    controls.setChecked(other, other == control);
                }
                return true;
            }
        }
    }
    return false;
}

ChoiceRow acceptRow(int always, int ask, int never, int TalkSettings::*setting) {
    return {{always, ask, never}, {0, 1, 2}, setting, 1, 1};
}

ChoiceRow keyRow(int send, int newLine, int nothing, int TalkSettings::*setting) {
    return {{send, newLine, nothing}, {1, 0, 2}, setting, -1, 2};
}

}  // namespace talk::prefs
