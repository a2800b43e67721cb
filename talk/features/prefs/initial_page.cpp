/*
 * Edits window setups on two levels: a medium's record, or the default one for all mediums, holds
 * general flags and a setup per window type. page.state->firstSelection and secondSelection
 * remember which medium and type are on screen, with -1 for the shared one. A change of medium
 * runs storeMedium and then showMedium, while changeType does both halves for a change of type.
 * Storing comes first, because showing overwrites the controls that hold the unsaved values.
 */
#include "talk/features/prefs/initial_page.h"

#include <cstdio>

#include "talk/features/prefs/cache_clearing.h"
#include "talk/features/prefs/medium_records.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_texts.h"

namespace talk::prefs {
namespace {

using settings::MediumWindowSetup;
using settings::WindowTypeSetup;

constexpr std::size_t kContainerLimit = 1023;
constexpr std::size_t kDigitsLimit = 31;
constexpr int kTransparencyStep = 10;
/// What the transparency becomes when the box is ticked but no amount is chosen.
constexpr int kUnchosenTransparency = 1;

struct GeometryBinding {
    int control;
    int WindowTypeSetup::*value;
};
constexpr GeometryBinding kGeometry[] = {
    {INITIAL_LEFT, &WindowTypeSetup::left},
    {INITIAL_TOP, &WindowTypeSetup::top},
    {INITIAL_WIDTH, &WindowTypeSetup::width},
    {INITIAL_HEIGHT, &WindowTypeSetup::height},
};

// Takes the remembered index, with -1 for the default, and does not look at the all-mediums box,
// which a click has already changed.
MediumWindowSetup* mediumAt(PageContext& page, int index) {
    auto& records = page.settings.windowSetupRecords;
    return index == -1 ? defaultRecord(records) : listedRecord(records, index);
}

// Goes by the box and combo as they are now, so after a switch it names the record to show next,
// where mediumAt names the one shown before.
MediumWindowSetup* mediumInForce(PageContext& page) {
    auto& records = page.settings.windowSetupRecords;
    return page.controls.checked(INITIAL_ALL_MEDIA)
               ? defaultRecord(records)
               : listedRecord(records, page.controls.selected(INITIAL_MEDIUM));
}

/// The window type of a type-combo index; -1 (and any index while all types share one) is type 0.
int typeAt(PageContext& page, int index) {
    if (page.controls.checked(INITIAL_ALL_TYPES) || index < 0 ||
        static_cast<std::size_t>(index) >= kWindowTypeChoices.size()) {
        return 0;
    }
    return kWindowTypeChoices[static_cast<std::size_t>(index)].type;
}

WindowTypeSetup* typeSetup(MediumWindowSetup& record, int type) {
    // The type must lie within both the record's own count and the real size of types, as the two
    // are separate values.
    if (type < 0 || type >= record.typeCount || static_cast<std::size_t>(type) >= record.types.size()) {
        return nullptr;
    }
    return &record.types[static_cast<std::size_t>(type)];
}

/// The tray and desktop choices exclude each other; a record with both or neither shows one.
void settleModes(MediumWindowSetup& record) {
    // Two equal values are settled so: 1 and 1 leaves icqMode on, 0 and 0 turns aimMode on.
    if (record.aimMode == record.icqMode) {
        record.aimMode = record.icqMode != 0 ? 0 : 1;
    }
}

void showType(PageContext& page, MediumWindowSetup& record) {
    const bool allTypes = page.controls.checked(INITIAL_ALL_TYPES);
    page.controls.enable(INITIAL_TYPE, !allTypes);
    if (!allTypes && page.controls.selected(INITIAL_TYPE) < 0) {
        page.controls.select(INITIAL_TYPE, 0);
    }
    const WindowTypeSetup* setup = typeSetup(record, typeAt(page, page.controls.selected(INITIAL_TYPE)));
    if (setup == nullptr) {
        return;
    }
    page.controls.setChecked(INITIAL_IN_CONTAINER, setup->inContainer != 0);
    page.controls.enable(INITIAL_CONTAINER, setup->inContainer != 0);
    page.controls.setText(INITIAL_CONTAINER, setup->containerName.value_or(""));
    const bool transparent = setup->transparency != 0;
    page.controls.setChecked(INITIAL_TRANSPARENT, transparent);
    page.controls.enable(INITIAL_TRANSPARENCY, transparent);
    page.controls.enable(INITIAL_TRANSPARENCY_LABEL, transparent);
    // The index is the stored amount in whole steps: 30 gives 3, and 35 would also give 3 since
    // the division drops the rest.
    page.controls.select(INITIAL_TRANSPARENCY, setup->transparency / kTransparencyStep);
    for (const GeometryBinding& binding : kGeometry) {
        page.controls.setText(binding.control, std::to_string(setup->*binding.value));
    }
}

void showMedium(PageContext& page) {
    MediumWindowSetup* record = mediumInForce(page);
    if (record == nullptr) {
        page.controls.enable(INITIAL_MEDIUM, false);
        return;
    }
    // Showing a medium can alter its record, since two equal modes are settled before the boxes
    // are set from them.
    settleModes(*record);
    page.controls.setChecked(INITIAL_HIDE, record->icqMode != 0);
    page.controls.setChecked(INITIAL_SHOW, record->aimMode != 0);
    page.controls.setChecked(INITIAL_MINIMIZE, record->autoMinimize != 0);
    page.controls.enable(INITIAL_MINIMIZE, record->aimMode != 0);
    page.controls.setChecked(INITIAL_ALL_TYPES, record->applyToAllTypes != 0);
    page.controls.setChecked(INITIAL_STATUS_WINDOWS, record->showStatusWindows != 0);
    page.controls.select(INITIAL_TYPE, 0);
    // Each medium starts at the first type or the shared one, and secondSelection must say so
    // before the next changeType stores by it.
    page.state->secondSelection = record->applyToAllTypes != 0 ? -1 : 0;
    showType(page, *record);
}

void storeType(PageContext& page, MediumWindowSetup& record, int type) {
    WindowTypeSetup* setup = typeSetup(record, type);
    if (setup == nullptr) {
        return;
    }
    setup->inContainer = page.controls.checked(INITIAL_IN_CONTAINER) ? 1 : 0;
    // The stored name is kept while the box is clear, so the old container is still there when the
    // type is shown again.
    if (setup->inContainer != 0) {
        setup->containerName = page.controls.text(INITIAL_CONTAINER, kContainerLimit);
    }
    if (!page.controls.checked(INITIAL_TRANSPARENT)) {
        setup->transparency = 0;
    } else {
        const int step = page.controls.selected(INITIAL_TRANSPARENCY);
        // A stored 0 means the box is clear, so ticking it without choosing an amount stores 1
        // instead and the box stays ticked when shown again.
        setup->transparency = step >= 0 ? step * kTransparencyStep : kUnchosenTransparency;
    }
    for (const GeometryBinding& binding : kGeometry) {
        setup->*binding.value = unsignedNumber(page.controls.text(binding.control, kDigitsLimit));
    }
}

/// The medium on screen into the record shown until now; the remembered indices then follow
/// the combos.
void storeMedium(PageContext& page) {
    if (MediumWindowSetup* record = mediumAt(page, page.state->firstSelection)) {
        record->applyToAllTypes = page.controls.checked(INITIAL_ALL_TYPES) ? 1 : 0;
        record->icqMode = page.controls.checked(INITIAL_HIDE) ? 1 : 0;
        record->aimMode = page.controls.checked(INITIAL_SHOW) ? 1 : 0;
        settleModes(*record);
        record->autoMinimize = page.controls.checked(INITIAL_MINIMIZE) ? 1 : 0;
        record->showStatusWindows = page.controls.checked(INITIAL_STATUS_WINDOWS) ? 1 : 0;
        // The type combo is read as it stands, because changing the medium does not move it and it
        // still names the type on screen.
        storeType(page, *record, typeAt(page, page.controls.selected(INITIAL_TYPE)));
    }
    page.state->firstSelection =
        page.controls.checked(INITIAL_ALL_MEDIA) ? -1 : page.controls.selected(INITIAL_MEDIUM);
    page.state->secondSelection =
        page.controls.checked(INITIAL_ALL_TYPES) ? -1 : page.controls.selected(INITIAL_TYPE);
}

void changeType(PageContext& page) {
    MediumWindowSetup* record = mediumInForce(page);
    if (record != nullptr) {
        record->showStatusWindows = page.controls.checked(INITIAL_STATUS_WINDOWS) ? 1 : 0;
        // The controls still describe the type remembered in secondSelection: moving from index 1
        // to 3 stores under the type of entry 1 and then shows that of entry 3. When the shared
        // setup is left the index is -1, which typeAt turns into type 0.
        storeType(page, *record, typeAt(page, page.state->secondSelection));
    }
    page.state->secondSelection =
        page.controls.checked(INITIAL_ALL_TYPES) ? -1 : page.controls.selected(INITIAL_TYPE);
    if (record != nullptr) {
        showType(page, *record);
    }
}

}  // namespace

void fillInitial(PageContext& page) {
    std::vector<std::string> types;
    for (const WindowTypeChoice& choice : kWindowTypeChoices) {
        types.emplace_back(choice.text);
    }
    page.controls.setItems(INITIAL_TYPE, types);
    const bool forAll = page.settings.windowSetupForAll != 0;
    page.controls.setChecked(INITIAL_ALL_MEDIA, forAll);
    page.controls.enable(INITIAL_MEDIUM, !forAll);
    // The combo is filled after the all-mediums box is set and before showMedium, which reads
    // both.
    const int first = fillMediumCombo(page.controls, INITIAL_MEDIUM, page.settings.windowSetupRecords);
    page.state->firstSelection = forAll ? -1 : first;
    std::vector<std::string> steps;
    for (int step = 0; step < kTransparencySteps; ++step) {
        char text[8];
        // The text counts down from 100 while the stored value counts up: index 3 reads "70" and
        // is stored as 30.
        std::snprintf(text, sizeof text, "%02d", 100 - step * kTransparencyStep);
        steps.emplace_back(text);
    }
    page.controls.setItems(INITIAL_TRANSPARENCY, steps);
    showMedium(page);
}

void selectInitial(PageContext& page, int control) {
    if (control == INITIAL_MEDIUM) {
        storeMedium(page);
        showMedium(page);
    } else if (control == INITIAL_TYPE) {
        changeType(page);
    }
}

void clickInitial(PageContext& page, int control) {
    switch (control) {
        case INITIAL_ALL_MEDIA:
            if (page.controls.checked(INITIAL_ALL_MEDIA)) {
                page.controls.enable(INITIAL_MEDIUM, false);
                // The controls hold the medium picked in the combo, not the default, so
                // storeMedium is pointed at it. When the box is unticked, firstSelection is
                // already -1 from the last fill or store.
                page.state->firstSelection = page.controls.selected(INITIAL_MEDIUM);
            } else {
                page.controls.enable(INITIAL_MEDIUM, true);
            }
            storeMedium(page);
            showMedium(page);
            break;
        case INITIAL_ALL_TYPES:
            page.controls.enable(INITIAL_TYPE, !page.controls.checked(INITIAL_ALL_TYPES));
            changeType(page);
            break;
        case INITIAL_SHOW:
        case INITIAL_HIDE:
            // A click on either sets both boxes, so exactly one is ticked afterwards. Minimising
            // goes with the show choice only. The record itself changes when the medium is next
            // stored.
            page.controls.setChecked(INITIAL_SHOW, control == INITIAL_SHOW);
            page.controls.setChecked(INITIAL_HIDE, control == INITIAL_HIDE);
            page.controls.enable(INITIAL_MINIMIZE, control == INITIAL_SHOW);
            break;
        case INITIAL_IN_CONTAINER:
            page.controls.enable(INITIAL_CONTAINER, page.controls.checked(INITIAL_IN_CONTAINER));
            break;
        case INITIAL_TRANSPARENT: {
            const bool on = page.controls.checked(INITIAL_TRANSPARENT);
            page.controls.enable(INITIAL_TRANSPARENCY, on);
            page.controls.enable(INITIAL_TRANSPARENCY_LABEL, on);
            break;
        }
        case INITIAL_CLEAR_CACHE:
            clearWindowCache(page.services->talkIni(), page.services->cacheCopy());
            break;
        default:
            break;
    }
}

void storeInitial(PageContext& page) {
    page.settings.windowSetupForAll = page.controls.checked(INITIAL_ALL_MEDIA) ? 1 : 0;
    // Writes only the medium on screen; others were stored when the page moved off them.
    storeMedium(page);
    settings::markDirty(page.dirty, settings::SettingsGroup::InitialWindowSetup);
}

}  // namespace talk::prefs
