/*
 * Moves values between the preference controls and the settings, page by page. Most controls are
 * rows in tables that the shared fill and store helpers walk, while values that need a notice, a
 * limit or the host are handled by hand. A page's fill runs first and also sets which controls are
 * enabled; clicks then change only the controls, and the settings stay as they were until the
 * page's store reads the controls back. Each store ends by marking its settings group dirty,
 * whether or not a value changed. The focus options of the windows page live in host variables and
 * not in the settings block.
 */
#include "talk/features/prefs/page_bindings.h"

#include <algorithm>

#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_texts.h"
#include "talk/features/prefs/setting_bindings.h"

namespace talk::prefs {
namespace {

using settings::SettingsGroup;
using S = settings::TalkSettings;

constexpr std::size_t kTextLimit = 259;

// ---------------------------------------------------------------- "Display"
constexpr CheckBinding kDisplayChecks[] = {
    {DISPLAY_ALL_MEDIA, &S::displayForAll},
    {DISPLAY_STRETCH_IMAGES, &S::stretchImages},
    {DISPLAY_DOUBLE_CLICK_LINKS, &S::doubleClickLinks},
    {DISPLAY_NEW_BROWSER, &S::linksInNewBrowser},
    {DISPLAY_FOCUS_LINE, &S::focusLine},
};
// The controls that make sense only while time stamps are on; they are enabled and disabled
// together.
constexpr int kTimeStampControls[] = {DISPLAY_TIME_FORMAT, DISPLAY_TIME_FORMAT_LABEL, DISPLAY_TIME_EXAMPLE,
                                      DISPLAY_TIME_HELP};

void enableTimeStamps(PageControls& controls, bool on) {
    for (const int control : kTimeStampControls) {
        controls.enable(control, on);
    }
}

// ---------------------------------------------------------------- "Edit"
const ChoiceRow kKeyRows[] = {
    keyRow(EDIT_ENTER_SEND, EDIT_ENTER_NEWLINE, EDIT_ENTER_NOTHING, &S::enter),
    keyRow(EDIT_CTRL_ENTER_SEND, EDIT_CTRL_ENTER_NEWLINE, EDIT_CTRL_ENTER_NOTHING, &S::ctrlEnter),
    keyRow(EDIT_ALT_ENTER_SEND, EDIT_ALT_ENTER_NEWLINE, EDIT_ALT_ENTER_NOTHING, &S::altEnter),
    keyRow(EDIT_SHIFT_ENTER_SEND, EDIT_SHIFT_ENTER_NEWLINE, EDIT_SHIFT_ENTER_NOTHING, &S::shiftEnter),
    keyRow(EDIT_ALT_S_SEND, EDIT_ALT_S_NEWLINE, EDIT_ALT_S_NOTHING, &S::altS),
    keyRow(EDIT_CTRL_S_SEND, EDIT_CTRL_S_NEWLINE, EDIT_CTRL_S_NOTHING, &S::ctrlS),
};
constexpr CheckBinding kEditChecks[] = {
    {EDIT_CTRL_E_EMOTICONS, &S::ctrlEEmoticon},
    {EDIT_CONVERT_TABS, &S::convertTabs},
    {EDIT_CTRL_U_CLEARS, &S::controlUClears},
    {EDIT_UP_HISTORY_ALWAYS, &S::upHistoryAlways},
};
// The history size is not in this table, because storeEdit must notice a change to it.
constexpr NumberBinding kEditNumbers[] = {{EDIT_TAB_WIDTH, &S::tabWidth, NumberRule::nonNegative}};

// ---------------------------------------------------------------- "Windows"
constexpr CheckBinding kWindowsChecks[] = {
    {WINDOWS_FLASH, &S::flashWindows},
    {WINDOWS_FLASH_STOP, &S::flashWindowsStop},
    {WINDOWS_ONE_TIME_USE, &S::oneTimeUse},
    {WINDOWS_EXPAND_TASK_GROUP, &S::expandTaskList},
    {WINDOWS_HIGHLIGHT_TASK_ITEM, &S::highlightTaskItem},
    {WINDOWS_DONT_REMEMBER_POSITIONS, &S::dontRememberPositions},
    {WINDOWS_AWAY_CONTAINER, &S::awayContainer},
    {WINDOWS_NICKLIST_GROUPS, &S::nicklistGroups},
};
constexpr int kFocusButtons[] = {WINDOWS_FOCUS_NOTHING, WINDOWS_FOCUS_TRANSPARENT, WINDOWS_FOCUS_GREY};
// The grey and the "nothing" buttons are left out, as they stay usable where layered windows are
// not available.
constexpr int kFocusLayeredControls[] = {WINDOWS_FOCUS_TRANSPARENT, WINDOWS_FOCUS_LEVEL,
                                         WINDOWS_FOCUS_LEVEL_LABEL};
constexpr const char* kFocusWindow = "pref_focus_window";
constexpr const char* kFocusType = "pref_focus_window_type";
constexpr const char* kFocusLevel = "pref_focus_window_transparency_level";
constexpr int kMostVisible = 100;

// ---------------------------------------------------------------- "File Transfer"
constexpr CheckBinding kTransferChecks[] = {
    {TRANSFER_PER_MEDIUM, &S::downloadPerMedium},
    {TRANSFER_PER_SCREEN_NAME, &S::downloadPerScreenName},
    {TRANSFER_PER_SENDER, &S::downloadPerSender},
    {TRANSFER_VIRUS_CHECK, &S::virusCheck},
    {TRANSFER_MINIMIZE_ON_ACCEPT, &S::minimizeOnAccept},
    {TRANSFER_CLOSE_ON_COMPLETE, &S::closeOnComplete},
};
constexpr TextBinding kTransferTexts[] = {
    {TRANSFER_FOLDER, &S::downloadDirectory, kTextLimit},
    {TRANSFER_VIRUS_PROGRAM, &S::virusProgram, kTextLimit},
};
const ChoiceRow kTransferRows[] = {
    acceptRow(ACCEPT_CONTACTS_ALWAYS, ACCEPT_CONTACTS_ASK, ACCEPT_CONTACTS_NEVER,
              &S::acceptFilesFromContacts),
    acceptRow(ACCEPT_OTHERS_ALWAYS, ACCEPT_OTHERS_ASK, ACCEPT_OTHERS_NEVER, &S::acceptFilesFromOthers),
    // "Overwrite" 0, "Resume" any other value; the hidden "Ask" is never checked.
    {{TRANSFER_OVERWRITE, TRANSFER_RESUME, TRANSFER_ASK}, {0, 1, 1}, &S::ifFileExists, 1, 1},
};
constexpr int kVirusControls[] = {TRANSFER_VIRUS_PROGRAM, TRANSFER_VIRUS_LABEL, TRANSFER_VIRUS_BROWSE};

// Builds the example from the controls and not from the settings, so it shows choices that have
// not been stored yet. The controls must be filled before this is called.
void showExamplePath(PageControls& controls) {
    controls.setText(
        TRANSFER_EXAMPLE,
        examplePath(controls.text(TRANSFER_FOLDER, kTextLimit), controls.checked(TRANSFER_PER_MEDIUM),
                    controls.checked(TRANSFER_PER_SCREEN_NAME), controls.checked(TRANSFER_PER_SENDER)));
}

// ---------------------------------------------------------------- "Buddy Icons"
constexpr CheckBinding kIconChecks[] = {
    {ICONS_AIM_LINKS, &S::aimLinks},
    {ICONS_REMEMBER, &S::rememberBuddyIcons},
    {ICONS_ONE_FOR_ALL, &S::oneIconForAll},
};
// Uses the same control ids as the file transfer rows but other settings. The two do not clash,
// since each page reads its ids through its own PageControls.
const ChoiceRow kIconRows[] = {
    acceptRow(ACCEPT_CONTACTS_ALWAYS, ACCEPT_CONTACTS_ASK, ACCEPT_CONTACTS_NEVER,
              &S::acceptIconsFromContacts),
    acceptRow(ACCEPT_OTHERS_ALWAYS, ACCEPT_OTHERS_ASK, ACCEPT_OTHERS_NEVER, &S::acceptIconsFromOthers),
};

}  // namespace

void fillDisplay(PageContext& page) {
    fill(page.controls, page.settings, kDisplayChecks);
    // Time stamps, their format and the buffer size are filled by hand, because storeDisplay
    // compares each with its old value to decide whom to tell.
    page.controls.setChecked(DISPLAY_TIME_STAMPS, page.settings.timeStamps != 0);
    page.controls.setText(DISPLAY_TIME_FORMAT, page.settings.timeStampFormat);
    page.controls.setText(DISPLAY_BUFFER_SIZE, std::to_string(page.settings.bufferSize));
    enableTimeStamps(page.controls, page.settings.timeStamps != 0);
}

void clickDisplay(PageContext& page, int control) {
    if (control == DISPLAY_TIME_STAMPS) {
        // Follows the box as it is on screen; the setting still has its old value at this point.
        enableTimeStamps(page.controls, page.controls.checked(DISPLAY_TIME_STAMPS));
    }
}

void storeDisplay(PageContext& page) {
    S& settings = page.settings;
    const int timeStamps = page.controls.checked(DISPLAY_TIME_STAMPS) ? 1 : 0;
    if (timeStamps != settings.timeStamps) {
        // The setting is written before the notice goes out, so that a window reading it in
        // response finds the new value.
        settings.timeStamps = timeStamps;
        page.effects.preferenceChanged("Timestamp");
    }
    const std::string format = page.controls.text(DISPLAY_TIME_FORMAT, kTextLimit);
    if (format != settings.timeStampFormat) {  // byte for byte: a change of case counts
        settings.timeStampFormat = format;
        page.effects.preferenceChanged("Timestamp Format");
    }
    // Keeps the buffer size at 1 or more: a parsed 0 is stored as 1.
    const int bufferSize = std::max(1, leadingNumber(page.controls.text(DISPLAY_BUFFER_SIZE, kTextLimit)));
    const bool bufferChanged = bufferSize != settings.bufferSize;
    settings.bufferSize = bufferSize;
    store(page.controls, settings, kDisplayChecks);
    // The sizes are applied only after the buffer size and the check boxes are stored, and only
    // for a real change, so that open windows are not reworked on each store.
    if (bufferChanged) {
        page.effects.applyHistorySizes();
    }
    settings::markDirty(page.dirty, SettingsGroup::Display);
}

void fillEdit(PageContext& page) {
    fill(page.controls, page.settings, kKeyRows);
    fill(page.controls, page.settings, kEditChecks);
    fill(page.controls, page.settings, kEditNumbers);
    page.controls.setText(EDIT_HISTORY_SIZE, std::to_string(page.settings.historySize));
}

void clickEdit(PageContext& page, int control) {
    // The table is all that a click needs here: clickChoice gets the rows and the clicked id, and
    // no setting is touched.
    clickChoice(page.controls, kKeyRows, control);
}

void storeEdit(PageContext& page) {
    constexpr std::size_t kHistoryLimit = 254;
    store(page.controls, page.settings, kKeyRows);
    store(page.controls, page.settings, kEditChecks);
    store(page.controls, page.settings, kEditNumbers);
    const int historySize = leadingNumber(page.controls.text(EDIT_HISTORY_SIZE, kHistoryLimit));
    if (historySize != page.settings.historySize) {
        // Must be stored before applyHistorySizes, which takes no argument and so is not handed
        // the new size.
        page.settings.historySize = historySize;
        page.effects.applyHistorySizes();
    }
    settings::markDirty(page.dirty, SettingsGroup::Edit);
}

void fillWindows(PageContext& page) {
    fill(page.controls, page.settings, kWindowsChecks);
    // Stopping the flashing has a meaning only when windows flash at all, so this box follows the
    // one above it.
    page.controls.enable(WINDOWS_FLASH_STOP, page.settings.flashWindows != 0);
    const int focus = page.effects.hostVariable(kFocusWindow);
    const int type = page.effects.hostVariable(kFocusType);
    const int level = page.effects.hostVariable(kFocusLevel);
    const bool layered = page.effects.layeredWindowsAvailable();
    for (const int control : kFocusLayeredControls) {
        page.controls.enable(control, layered);
    }
    // The window variable decides first, and the type counts only when it is not 0. So window 0
    // with type 1 checks "nothing", window 1 with type 1 checks transparent, and window 1 with
    // type 0 checks grey.
    const int chosen =
        focus == 0 ? WINDOWS_FOCUS_NOTHING : (type != 0 ? WINDOWS_FOCUS_TRANSPARENT : WINDOWS_FOCUS_GREY);
    for (const int button : kFocusButtons) {
        page.controls.setChecked(button, button == chosen);
    }
    // The host's value may lie outside the range; 140 is shown as 100 and -5 as 0.
    page.controls.setText(WINDOWS_FOCUS_LEVEL, std::to_string(std::clamp(level, 0, kMostVisible)));
}

void clickWindows(PageContext& page, int control) {
    if (control == WINDOWS_FLASH) {
        page.controls.enable(WINDOWS_FLASH_STOP, page.controls.checked(WINDOWS_FLASH));
    }
    // The three buttons are made exclusive by hand: the clicked one is checked and the other two
    // are cleared. storeWindows relies on this when it reads them.
    if (std::find(std::begin(kFocusButtons), std::end(kFocusButtons), control) != std::end(kFocusButtons)) {
        for (const int button : kFocusButtons) {
            page.controls.setChecked(button, button == control);
        }
    }
}

void editWindows(PageContext& page, int control) {
    if (control != WINDOWS_FOCUS_LEVEL) {
        return;
    }
    // The box is written only when a replacement is needed. Setting an edit box's text can raise
    // another change notice, which leads back here, so writing on each call could go round without
    // end.
    if (const std::optional<std::string> replaced =
            clampedPercentText(page.controls.text(control, kTextLimit))) {
        page.controls.setText(control, *replaced);
    }
}

void storeWindows(PageContext& page) {
    store(page.controls, page.settings, kWindowsChecks);
    const int transparent = page.controls.checked(WINDOWS_FOCUS_TRANSPARENT) ? 1 : 0;
    // The order of the two calls differs on purpose. Switching off clears the window variable
    // before the type changes, and switching on sets the type first, so that the effect does not
    // start with a type left over from before.
    if (page.controls.checked(WINDOWS_FOCUS_NOTHING)) {
        page.effects.setHostVariable(kFocusWindow, 0);
        page.effects.setHostVariable(kFocusType, transparent);
    } else {
        page.effects.setHostVariable(kFocusType, transparent);
        page.effects.setHostVariable(kFocusWindow, 1);
    }
    const int level = unsignedNumber(page.controls.text(WINDOWS_FOCUS_LEVEL, kTextLimit));
    // The level is stored for all three buttons, so the number is kept while "nothing" or grey is
    // chosen. The clamp is repeated here, so the host gets 0 to 100 whatever the box contains.
    page.effects.setHostVariable(kFocusLevel, std::clamp(level, 0, kMostVisible));
    settings::markDirty(page.dirty, SettingsGroup::Windows);
}

void fillFileTransfer(PageContext& page) {
    fill(page.controls, page.settings, kTransferChecks);
    fill(page.controls, page.settings, kTransferTexts);
    fill(page.controls, page.settings, kTransferRows);
    // Comes after the fills above, because the example is read from the folder box and the three
    // check boxes.
    showExamplePath(page.controls);
    for (const int control : kVirusControls) {
        page.controls.enable(control, page.settings.virusCheck != 0);
    }
}

void clickFileTransfer(PageContext& page, int control) {
    clickChoice(page.controls, kTransferRows, control);
    // These three boxes decide which parts the example path has, so a click on one of them builds
    // it again.
    if (control == TRANSFER_PER_MEDIUM || control == TRANSFER_PER_SCREEN_NAME ||
        control == TRANSFER_PER_SENDER) {
        showExamplePath(page.controls);
    }
    if (control == TRANSFER_VIRUS_CHECK) {
        for (const int virusControl : kVirusControls) {
            page.controls.enable(virusControl, page.controls.checked(TRANSFER_VIRUS_CHECK));
        }
    }
    // The pickers are needed from here on, so the page context must carry them when a browse
    // button can be clicked.
    if (control == TRANSFER_BROWSE) {
        // When the picker returns nothing, the folder box and the example stay as they were.
        if (const auto folder = page.pickers->chooseFolder("Choose File Transfer Directory")) {
            page.controls.setText(TRANSFER_FOLDER, *folder);
            // The example is refreshed by hand, since the new folder came from code and not from
            // one of the three boxes.
            showExamplePath(page.controls);
        }
    }
    if (control == TRANSFER_VIRUS_BROWSE) {
        if (const auto program = page.pickers->chooseFile("Programs (*.exe)", "*.exe")) {
            page.controls.setText(TRANSFER_VIRUS_PROGRAM, *program);
        }
    }
}

void storeFileTransfer(PageContext& page) {
    store(page.controls, page.settings, kTransferChecks);
    store(page.controls, page.settings, kTransferTexts);
    // For the file-exists row both the second and the third button stand for 1, so overwrite is
    // stored as 0 and resume as 1.
    store(page.controls, page.settings, kTransferRows);
    settings::markDirty(page.dirty, SettingsGroup::FileTransfers);
}

// Covers only the options that map straight to settings; the picture itself is not touched here.
void fillBuddyIconOptions(PageContext& page) {
    fill(page.controls, page.settings, kIconChecks);
    fill(page.controls, page.settings, kIconRows);
}

void clickBuddyIconOptions(PageContext& page, int control) {
    clickChoice(page.controls, kIconRows, control);
}

void storeBuddyIconOptions(PageContext& page) {
    store(page.controls, page.settings, kIconChecks);
    store(page.controls, page.settings, kIconRows);
    settings::markDirty(page.dirty, SettingsGroup::BuddyIcons);
}

}  // namespace talk::prefs
