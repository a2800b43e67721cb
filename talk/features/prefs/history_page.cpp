/*
 * Edits the logging settings: simple values pass through binding tables, while the kinds of window
 * to log belong to one record per medium or to a default record. page.state->firstSelection names
 * the record on screen, with -1 for the default. It has to be right before storeRecord runs, which
 * writes the choice there and then moves the index to the current selection. showRecord follows,
 * since it reads the new selection and sets the choice combo from it.
 */
#include "talk/features/prefs/history_page.h"

#include "talk/features/prefs/medium_records.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_texts.h"
#include "talk/features/prefs/setting_bindings.h"

namespace talk::prefs {

// A position here is also the item's index in the combo, so the order matters to both showRecord
// and storeRecord. The rows cover each combination of three flags that are 0 or 1: queries 1,
// channels 0, consoles 1 is index 2.
const std::array<LogChoice, 8> kLogChoices = {{
    {"All Windows", 1, 1, 1},
    {"Message/Channels Windows", 1, 1, 0},
    {"Message/Status Windows", 1, 0, 1},
    {"Channel/Status Windows", 0, 1, 1},
    {"Just Message Windows", 1, 0, 0},
    {"Just Channel Windows", 0, 1, 0},
    {"Just Status Windows", 0, 0, 1},
    {"None", 0, 0, 0},
}};

namespace {

using settings::MediumLogSettings;
using S = settings::TalkSettings;

constexpr std::size_t kTextLimit = 259;
constexpr CheckBinding kChecks[] = {
    {HISTORY_ALL_MEDIA, &S::logForAll},
    {HISTORY_PER_MEDIUM, &S::logSubdirectoryPerMedium},
    {HISTORY_PER_TYPE, &S::logSubdirectoryPerType},
    {HISTORY_AUTO_SHOW, &S::autoHistory},
    {HISTORY_VIEWER_ASSOCIATION, &S::viewerByAssociation},
};
constexpr TextBinding kTexts[] = {
    {HISTORY_FOLDER, &S::logDirectory, kTextLimit},
    {HISTORY_VIEWER, &S::logViewer, kTextLimit},
};
constexpr NumberBinding kNumbers[] = {{HISTORY_BUFFER, &S::autoHistoryBuffer, NumberRule::nonNegative}};
constexpr int kBufferControls[] = {HISTORY_BUFFER_LABEL, HISTORY_BUFFER, HISTORY_BUFFER_UNIT};
// Enabled while the association box is clear, which fillHistory and clickHistory both see to.
constexpr int kViewerControls[] = {HISTORY_VIEWER, HISTORY_VIEWER_LABEL, HISTORY_VIEWER_BROWSE};

template <std::size_t N>
void enableAll(PageControls& controls, const int (&ids)[N], bool on) {
    for (const int control : ids) {
        controls.enable(control, on);
    }
}

void enableMediumChoice(PageControls& controls, bool on) {
    controls.enable(HISTORY_MEDIUM, on);
    controls.enable(HISTORY_MEDIUM_LABEL, on);
}

// -1 is the default record here, so a caller can name a record without regard to the all-mediums
// box, which may just have changed.
MediumLogSettings* recordAt(PageContext& page, int index) {
    auto& records = page.settings.logRecords;
    return index == -1 ? defaultRecord(records) : listedRecord(records, index);
}

void showRecord(PageContext& page) {
    auto& records = page.settings.logRecords;
    const MediumLogSettings* record = page.controls.checked(HISTORY_ALL_MEDIA)
                                          ? defaultRecord(records)
                                          : listedRecord(records, page.controls.selected(HISTORY_MEDIUM));
    // Without a record there is nothing to edit, so the choice combo is disabled and keeps its
    // last selection.
    page.controls.enable(HISTORY_AUTO_LOG, record != nullptr);
    if (record == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < kLogChoices.size(); ++index) {
        const LogChoice& choice = kLogChoices[index];
        // Flags are compared by exact value, so a record holding something other than 0 or 1
        // matches no row and the combo's selection stays as it was.
        if (choice.queries == record->queries && choice.channels == record->channels &&
            choice.consoles == record->consoles) {
            page.controls.select(HISTORY_AUTO_LOG, static_cast<int>(index));
        }
    }
}

/// The choice on screen into the record shown until now, which then follows the combo.
void storeRecord(PageContext& page) {
    const int choice = page.controls.selected(HISTORY_AUTO_LOG);
    // With nothing selected the record is left alone; the check also keeps the index inside
    // kLogChoices.
    if (choice >= 0 && static_cast<std::size_t>(choice) < kLogChoices.size()) {
        if (MediumLogSettings* record = recordAt(page, page.state->firstSelection)) {
            record->queries = kLogChoices[choice].queries;
            record->channels = kLogChoices[choice].channels;
            record->consoles = kLogChoices[choice].consoles;
        }
    }
    // This must come after the write above, which still needs the old index.
    page.state->firstSelection =
        page.controls.checked(HISTORY_ALL_MEDIA) ? -1 : page.controls.selected(HISTORY_MEDIUM);
}

}  // namespace

void fillHistory(PageContext& page) {
    std::vector<std::string> items;
    for (const LogChoice& choice : kLogChoices) {
        items.emplace_back(choice.text);
    }
    page.controls.setItems(HISTORY_AUTO_LOG, items);
    // The checks go in before showRecord, which reads the all-mediums box from the page.
    fill(page.controls, page.settings, kChecks);
    fill(page.controls, page.settings, kTexts);
    fill(page.controls, page.settings, kNumbers);
    const bool forAll = page.settings.logForAll != 0;
    enableMediumChoice(page.controls, !forAll);
    enableAll(page.controls, kBufferControls, page.settings.autoHistory != 0);
    const int first = fillMediumCombo(page.controls, HISTORY_MEDIUM, page.settings.logRecords);
    page.state->firstSelection = forAll ? -1 : first;
    showRecord(page);
    enableAll(page.controls, kViewerControls, page.settings.viewerByAssociation == 0);
}

void selectHistory(PageContext& page, int control) {
    if (control == HISTORY_MEDIUM) {
        storeRecord(page);
        showRecord(page);
    }
}

void clickHistory(PageContext& page, int control) {
    switch (control) {
        case HISTORY_ALL_MEDIA: {
            const bool forAll = page.controls.checked(HISTORY_ALL_MEDIA);
            enableMediumChoice(page.controls, !forAll);
            // The choice on screen belongs to the medium shown until now, or to "Default".
            page.state->firstSelection = forAll ? page.controls.selected(HISTORY_MEDIUM) : -1;
            // Ticking the box with the combo at 2 stores into record 2 and leaves firstSelection
            // at -1; unticking it stores into the default and leaves firstSelection at 2.
            storeRecord(page);
            showRecord(page);
            break;
        }
        case HISTORY_BROWSE:
            if (const auto folder = page.pickers->chooseFolder("Choose Logging Directory")) {
                page.controls.setText(HISTORY_FOLDER, *folder);
            }
            break;
        case HISTORY_VIEWER_ASSOCIATION:
            enableAll(page.controls, kViewerControls, !page.controls.checked(HISTORY_VIEWER_ASSOCIATION));
            break;
        case HISTORY_VIEWER_BROWSE:
            if (const auto program = page.pickers->chooseFile("Executables (*.exe)", "*.exe")) {
                page.controls.setText(HISTORY_VIEWER, *program);
            }
            break;
        case HISTORY_AUTO_SHOW:
            enableAll(page.controls, kBufferControls, page.controls.checked(HISTORY_AUTO_SHOW));
            break;
        default:
            break;
    }
}

void storeHistory(PageContext& page) {
    page.settings.logForAll = page.controls.checked(HISTORY_ALL_MEDIA) ? 1 : 0;
    // Saves only the choice on screen; a record shown earlier was written when the combo moved
    // away from it.
    storeRecord(page);
    store(page.controls, page.settings, kChecks);
    store(page.controls, page.settings, kTexts);
    store(page.controls, page.settings, kNumbers);
    page.effects.preferenceChanged("Logging");
    settings::markDirty(page.dirty, settings::SettingsGroup::Logging);
}

}  // namespace talk::prefs
