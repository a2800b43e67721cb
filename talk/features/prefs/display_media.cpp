/*
 * Moves three display flags between the checkboxes and either the default record or the record of
 * the chosen medium. The boxes show one record at a time, so a switch first stores them into the
 * record shown until now and then loads the next. firstSelection remembers the combo index of that
 * record, and fillDisplayMedia must set it before selectDisplayMedium is called.
 */
#include "talk/features/prefs/display_media.h"

#include "talk/features/prefs/medium_records.h"
#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

using settings::MediumDisplaySettings;

// Ties a checkbox to the member it stands for, so showing and storing go through the same table.
struct FlagBinding {
    int control;
    int MediumDisplaySettings::*flag;
};
constexpr FlagBinding kFlags[] = {
    {DISPLAY_TEXT_FORMATTING, &MediumDisplaySettings::textFormatting},
    {DISPLAY_EMOTICONS, &MediumDisplaySettings::emoticons},
    {DISPLAY_SMILECHIMES, &MediumDisplaySettings::smileChimes},
};

// Without a record the boxes keep their present state.
void showFlags(PageControls& controls, const MediumDisplaySettings* record) {
    if (record == nullptr) {
        return;
    }
    for (const FlagBinding& binding : kFlags) {
        controls.setChecked(binding.control, record->*binding.flag != 0);
    }
}

void storeFlags(const PageControls& controls, MediumDisplaySettings* record) {
    if (record == nullptr) {
        return;
    }
    for (const FlagBinding& binding : kFlags) {
        record->*binding.flag = controls.checked(binding.control) ? 1 : 0;
    }
}

void enableMediumChoice(PageControls& controls, bool on) {
    controls.enable(DISPLAY_MEDIUM, on);
    controls.enable(DISPLAY_MEDIUM_LABEL, on);
}

MediumDisplaySettings* selectedRecord(PageContext& page) {
    return listedRecord(page.settings.displayRecords, page.controls.selected(DISPLAY_MEDIUM));
}

}  // namespace

void fillDisplayMedia(PageContext& page) {
    auto& records = page.settings.displayRecords;
    const bool forAll = page.settings.displayForAll != 0;
    enableMediumChoice(page.controls, !forAll);
    // The combo is filled before selectedRecord is called below, which reads the combo's
    // selection.
    page.state->firstSelection = fillMediumCombo(page.controls, DISPLAY_MEDIUM, records);
    showFlags(page.controls, forAll ? defaultRecord(records) : selectedRecord(page));
}

void selectDisplayMedium(PageContext& page, int control) {
    if (control != DISPLAY_MEDIUM) {
        return;
    }
    auto& records = page.settings.displayRecords;
    // The combo already holds the new choice here, so the old record is found through
    // firstSelection. Going from index 0 to 2 stores the boxes into record 0 and then shows record
    // 2.
    storeFlags(page.controls, listedRecord(records, page.state->firstSelection));
    page.state->firstSelection = page.controls.selected(DISPLAY_MEDIUM);
    showFlags(page.controls, selectedRecord(page));
}

void clickDisplayMedia(PageContext& page, int control) {
    if (control != DISPLAY_ALL_MEDIA) {
        return;
    }
    auto& records = page.settings.displayRecords;
    const bool forAll = page.controls.checked(DISPLAY_ALL_MEDIA);
    enableMediumChoice(page.controls, !forAll);
    // The flags on screen belong to the record shown until now.
    storeFlags(page.controls, forAll ? selectedRecord(page) : defaultRecord(records));
    showFlags(page.controls, forAll ? defaultRecord(records) : selectedRecord(page));
}

// Only the record on screen is stored; the others got their flags when the user switched away from
// them.
void storeDisplayMedia(PageContext& page) {
    const bool forAll = page.controls.checked(DISPLAY_ALL_MEDIA);
    storeFlags(page.controls, forAll ? defaultRecord(page.settings.displayRecords) : selectedRecord(page));
}

}  // namespace talk::prefs
