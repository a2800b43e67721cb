/*
 * Shows one font record at a time in the page's controls and writes the controls back before
 * another record takes their place. The default record is used while the box for all mediums is
 * checked, otherwise the one selected in the combo. page.state->firstSelection remembers the index
 * whose record is on screen, since the combo has already moved when its event arrives. Face, size
 * and flags wait in the controls until a switch or Apply, whereas a chosen colour enters the
 * record at once. page.state->fontChanged gathers changes to face, size and colours for
 * storeFonts.
 */
#include "talk/features/prefs/fonts_page.h"

#include "base/ascii.h"
#include "talk/features/prefs/medium_records.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_texts.h"

namespace talk::prefs {
namespace {

using settings::FontSettings;

constexpr std::size_t kFaceLimit = 259;
constexpr std::size_t kChooserFaceLimit = 31;
constexpr std::size_t kSizeLimit = 31;

struct FlagBinding {
    int control;
    int FontSettings::*flag;
};
// Both show and storeInto walk this table, so a flag added here is loaded and saved without
// further code.
constexpr FlagBinding kFlags[] = {
    {FONTS_FACE_SENT, &FontSettings::faceSent},
    {FONTS_SIZE_SENT, &FontSettings::pointSizeSent},
    {FONTS_BOLD, &FontSettings::bold},
    {FONTS_ITALIC, &FontSettings::italics},
    {FONTS_UNDERLINE, &FontSettings::underline},
    {FONTS_STYLE_SENT, &FontSettings::styleSent},
    {FONTS_FOREGROUND_SENT, &FontSettings::foregroundSent},
    {FONTS_BACKGROUND_SENT, &FontSettings::backgroundSent},
};

/// The two colour buttons, their swatches and the box their chooser adds.
struct ColourBinding {
    int button;
    int FontSettings::*colour;
    ColourBox box;
    DialogRect swatch;
    std::string_view none;
};
constexpr ColourBinding kColours[] = {
    {FONTS_FOREGROUND, &FontSettings::foreground, ColourBox::defaultColour, {94, 158, 136, 172}, "Default"},
    {FONTS_BACKGROUND, &FontSettings::background, ColourBox::transparent, {94, 176, 136, 190}, "Transparent"},
};

void enableMediumChoice(PageControls& controls, bool on) {
    controls.enable(FONTS_MEDIUM, on);
    controls.enable(FONTS_MEDIUM_LABEL, on);
}

// An index without a record falls back to the default record, so the result is null only when
// defaultRecord gives null.
FontSettings* recordAt(PageContext& page, int index) {
    auto& records = page.settings.fontRecords;
    FontSettings* record = page.controls.checked(FONTS_ALL_MEDIA) ? nullptr : listedRecord(records, index);
    return record != nullptr ? record : defaultRecord(records);
}

/// "Default" while "Apply to all mediums" is checked or nothing is selected, else the selection's.
FontSettings* recordInForce(PageContext& page) {
    return recordAt(page, page.controls.selected(FONTS_MEDIUM));
}

void show(PageContext& page, const FontSettings* record) {
    if (record != nullptr) {
        page.controls.setText(FONTS_FACE, record->face);
        page.controls.setText(FONTS_SIZE, textFromTenths(record->pointSize));
        for (const FlagBinding& binding : kFlags) {
            page.controls.setChecked(binding.control, record->*binding.flag != 0);
        }
    }
    // While one record serves all mediums the remembered index is left alone, as the combo then
    // does not decide what is shown.
    if (!page.controls.checked(FONTS_ALL_MEDIA)) {
        page.state->firstSelection = page.controls.selected(FONTS_MEDIUM);
    }
    page.controls.repaint();
}

void storeInto(PageContext& page, FontSettings* record) {
    if (record == nullptr) {
        return;
    }
    const std::string face = page.controls.text(FONTS_FACE, kFaceLimit);
    // Faces that differ only in case count as equal: "arial" typed over "Arial" leaves the
    // record's spelling and the changed flag as they were.
    if (!base::equalsFolded(face, record->face)) {
        record->face = face;
        page.state->fontChanged = true;
    }
    const int tenths = tenthsFromText(page.controls.text(FONTS_SIZE, kSizeLimit));
    if (tenths != record->pointSize) {
        record->pointSize = tenths;
        page.state->fontChanged = true;
    }
    for (const FlagBinding& binding : kFlags) {
        record->*binding.flag = page.controls.checked(binding.control) ? 1 : 0;
    }
    settings::markDirty(page.dirty, settings::SettingsGroup::Fonts);
}

// A cancelled picker leaves the record as it was. A chosen colour goes straight into the record,
// because no control holds it for storeInto to read later.
void chooseColour(PageContext& page, const ColourBinding& binding) {
    FontSettings* record = recordInForce(page);
    if (record == nullptr) {
        return;
    }
    const std::optional<ChosenColour> chosen = page.pickers->chooseColour(std::nullopt, binding.box);
    if (!chosen) {
        return;
    }
    // The extra box wins over the picked colour: with it checked the record gets kNoColour, which
    // fontSwatches turns into a swatch without a colour.
    const int colour = chosen->boxChecked ? settings::kNoColour : packedColour(chosen->colour);
    if (colour != record->*binding.colour) {
        page.state->fontChanged = true;
    }
    record->*binding.colour = colour;
    page.controls.repaint();
}

// Only the controls change here; the record follows when storeInto next runs, which is also where
// a new face or size raises fontChanged.
void chooseFace(PageContext& page) {
    FontChoice start;
    start.face = page.controls.text(FONTS_FACE, kChooserFaceLimit);
    // The chooser starts from whole points, so 12 points go in as 120 tenths.
    start.tenths = wholePoints(page.controls.text(FONTS_SIZE, kSizeLimit)) * 10;
    start.bold = page.controls.checked(FONTS_BOLD);
    start.italic = page.controls.checked(FONTS_ITALIC);
    const std::optional<FontChoice> chosen = page.pickers->chooseFont(start);
    if (!chosen) {
        return;
    }
    if (!chosen->face.empty()) {
        page.controls.setText(FONTS_FACE, chosen->face);
    }
    page.controls.setText(FONTS_SIZE, textFromTenths(chosen->tenths));
    page.controls.setChecked(FONTS_ITALIC, chosen->italic);
    page.controls.setChecked(FONTS_BOLD, chosen->bold);
}

}  // namespace

void fillFonts(PageContext& page) {
    const bool forAll = page.settings.fontsForAll != 0;
    // The box is set before the record is looked up, because recordAt reads the box and not the
    // setting.
    page.controls.setChecked(FONTS_ALL_MEDIA, forAll);
    enableMediumChoice(page.controls, !forAll);
    fillMediumCombo(page.controls, FONTS_MEDIUM, page.settings.fontRecords);
    show(page, recordInForce(page));
}

void selectFonts(PageContext& page, int control) {
    if (control != FONTS_MEDIUM) {
        return;
    }
    // The controls still hold the previous medium, so they are stored under the remembered index
    // before show overwrites them and moves that index on.
    storeInto(page, recordAt(page, page.state->firstSelection));
    show(page, recordInForce(page));
}

void clickFonts(PageContext& page, int control) {
    switch (control) {
        case FONTS_ALL_MEDIA: {
            const bool forAll = page.controls.checked(FONTS_ALL_MEDIA);
            enableMediumChoice(page.controls, !forAll);
            // The controls hold the record shown until the click.
            auto& records = page.settings.fontRecords;
            // The box already has its new state, so recordAt would name the wrong record. Ticking
            // it means a medium's record was on screen, unticking it means the default one was.
            FontSettings* shown =
                forAll ? listedRecord(records, page.controls.selected(FONTS_MEDIUM)) : defaultRecord(records);
            storeInto(page, shown != nullptr ? shown : defaultRecord(records));
            show(page, recordInForce(page));
            break;
        }
        case FONTS_CHOOSE_FACE:
            chooseFace(page);
            break;
        default:
            for (const ColourBinding& binding : kColours) {
                if (binding.button == control) {
                    chooseColour(page, binding);
                }
            }
            break;
    }
}

void storeFonts(PageContext& page) {
    page.settings.fontsForAll = page.controls.checked(FONTS_ALL_MEDIA) ? 1 : 0;
    storeInto(page, recordInForce(page));
    if (page.state->fontChanged) {
        page.effects.preferenceChanged("Font");
    }
    settings::markDirty(page.dirty, settings::SettingsGroup::Fonts);
}

std::vector<Swatch> fontSwatches(PageContext& page) {
    const FontSettings* record = recordInForce(page);
    std::vector<Swatch> swatches;
    if (record == nullptr) {
        return swatches;
    }
    for (const ColourBinding& binding : kColours) {
        const int colour = record->*binding.colour;
        swatches.push_back(
            {binding.swatch,
             colour == settings::kNoColour ? std::nullopt : std::optional(unpackedColour(colour)),
             binding.none});
    }
    return swatches;
}

}  // namespace talk::prefs
