// The table-bound pages against controls held in a table: what a page shows from the settings,
// what its clicks do, and what Apply stores, marks and tells.
#include "talk/features/prefs/page_bindings.h"

#include <gtest/gtest.h>

#include "fake_page.h"
#include "sdk/preference_records.h"
#include "talk/features/prefs/host_variables.h"
#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

using settings::SettingsGroup;

using PageBindings = testing::PageFixture;

// Runs the table-bound pages through fill, click or edit, and store, with their controls held in
// memory. Fill turns stored numbers into ticks and texts, a click settles the controls that depend
// on it, and store reads the controls back, bounds the values, marks the settings group dirty and
// reports changes through `effects`. Several tests start with numbers no button stands for, to
// show what appears and what Apply then writes. The last test leaves the pages and checks the
// requests that carry host variables to the toolkit.
TEST_F(PageBindings, DisplayNotifiesOnlyWhatChangedAndKeepsTheBufferAboveZero) {
    settings.timeStamps = 0;
    settings.timeStampFormat = "[%h:%m]";
    fillDisplay(page);
    EXPECT_FALSE(controls.isEnabled(DISPLAY_TIME_FORMAT));
    controls.setChecked(DISPLAY_TIME_STAMPS, true);
    // The format field follows the box only through this call; ticking the box by itself does not
    // enable it.
    clickDisplay(page, DISPLAY_TIME_STAMPS);
    EXPECT_TRUE(controls.isEnabled(DISPLAY_TIME_FORMAT));
    controls.setText(DISPLAY_TIME_FORMAT, "[%H:%M]");  // only the case differs: still a change
    controls.setText(DISPLAY_BUFFER_SIZE, "0");
    storeDisplay(page);
    EXPECT_EQ(effects.changed, (std::vector<std::string>{"Timestamp", "Timestamp Format"}));
    EXPECT_EQ(settings.bufferSize, 1);
    EXPECT_EQ(effects.historyApplied, 1);
    EXPECT_TRUE(dirty(SettingsGroup::Display));

    effects.changed.clear();
    // The buffer field still reads "0", which is raised to 1 and matches the stored 1. Compared
    // before that bound, each Apply would look like a change and apply the history again.
    storeDisplay(page);  // a second Apply reads the same controls: nothing new to tell
    EXPECT_TRUE(effects.changed.empty());
    EXPECT_EQ(effects.historyApplied, 1);
}

TEST_F(PageBindings, EditKeyRowsShowStoredValuesAndStoreNothingForNoButton) {
    settings.enter = 1;
    settings.ctrlEnter = 0;
    // No button of the row stands for 5, so the row shows none ticked.
    settings.altS = 5;
    settings.historySize = 100;
    fillEdit(page);
    EXPECT_TRUE(controls.checked(EDIT_ENTER_SEND));
    EXPECT_TRUE(controls.checked(EDIT_CTRL_ENTER_NEWLINE));
    EXPECT_FALSE(controls.checked(EDIT_ALT_S_SEND) || controls.checked(EDIT_ALT_S_NEWLINE) ||
                 controls.checked(EDIT_ALT_S_NOTHING));

    clickEdit(page, EDIT_ENTER_NOTHING);
    // The buttons of a row exclude each other, so ticking "nothing" must clear "send".
    EXPECT_FALSE(controls.checked(EDIT_ENTER_SEND));
    controls.setText(EDIT_HISTORY_SIZE, "0");
    controls.setText(EDIT_TAB_WIDTH, "x");
    storeEdit(page);
    EXPECT_EQ(settings.enter, 2);
    EXPECT_EQ(settings.ctrlEnter, 0);
    // A row without a tick is stored as 2, the same value as "nothing" in the Enter row, so the 5
    // does not survive Apply.
    EXPECT_EQ(settings.altS, 2);
    EXPECT_EQ(settings.historySize, 0);  // no lower bound here
    EXPECT_EQ(settings.tabWidth, 0);
    // The size went from 100 to 0, so the history is applied once.
    EXPECT_EQ(effects.historyApplied, 1);
    EXPECT_TRUE(dirty(SettingsGroup::Edit));
}

TEST_F(PageBindings, WindowsClampsVisibilityAndSetsTheFocusVariablesInOrder) {
    // 1 with type 0 shows as the grey choice. The level of 250 is out of range and is cut to 100
    // on the way in.
    effects.variables = {{"pref_focus_window", 1},
                         {"pref_focus_window_type", 0},
                         {"pref_focus_window_transparency_level", 250}};
    fillWindows(page);
    EXPECT_TRUE(controls.checked(WINDOWS_FOCUS_GREY));
    EXPECT_EQ(controls.texts[WINDOWS_FOCUS_LEVEL], "100");

    controls.setText(WINDOWS_FOCUS_LEVEL, "150");
    // The bound also holds while typing: the handler rewrites "150" as "100" in the field itself.
    editWindows(page, WINDOWS_FOCUS_LEVEL);
    EXPECT_EQ(controls.texts[WINDOWS_FOCUS_LEVEL], "100");

    clickWindows(page, WINDOWS_FOCUS_NOTHING);
    storeWindows(page);
    // To turn the effect off, the switch goes first; type and level still follow with the values
    // on the page.
    EXPECT_EQ(effects.set,
              (std::vector<std::pair<std::string, int>>{{"pref_focus_window", 0},
                                                        {"pref_focus_window_type", 0},
                                                        {"pref_focus_window_transparency_level", 100}}));
    effects.set.clear();
    clickWindows(page, WINDOWS_FOCUS_TRANSPARENT);
    storeWindows(page);
    // To turn it on, the order is reversed: the type is set before the switch, so the effect never
    // starts with the old type.
    EXPECT_EQ(effects.set.at(0), (std::pair<std::string, int>{"pref_focus_window_type", 1}));
    EXPECT_EQ(effects.set.at(1), (std::pair<std::string, int>{"pref_focus_window", 1}));
    EXPECT_TRUE(dirty(SettingsGroup::Windows));
}

TEST_F(PageBindings, FileTransferRowsAndExamplePath) {
    settings.downloadDirectory = "C:\\In";
    settings.downloadPerMedium = 1;
    settings.downloadPerScreenName = 0;
    // 7 matches no button and falls back to "ask", which Apply stores as 1. The 3 for existing
    // files likewise shows "resume" and is also stored as 1.
    settings.acceptFilesFromContacts = 7;
    settings.acceptFilesFromOthers = 2;
    settings.ifFileExists = 3;
    settings.virusCheck = 0;
    fillFileTransfer(page);
    // The example adds one folder for each ticked option: "medium" now, and "sender" as well once
    // that box is clicked.
    EXPECT_EQ(controls.texts[TRANSFER_EXAMPLE], "C:\\In\\medium\\");
    EXPECT_TRUE(controls.checked(ACCEPT_CONTACTS_ASK));
    EXPECT_TRUE(controls.checked(ACCEPT_OTHERS_NEVER));
    EXPECT_TRUE(controls.checked(TRANSFER_RESUME));
    EXPECT_FALSE(controls.checked(TRANSFER_ASK));
    EXPECT_FALSE(controls.isEnabled(TRANSFER_VIRUS_PROGRAM));

    controls.setText(TRANSFER_FOLDER, "D:\\Files");
    EXPECT_EQ(controls.texts[TRANSFER_EXAMPLE], "C:\\In\\medium\\");  // typing does not rebuild it
    controls.setChecked(TRANSFER_PER_SENDER, true);
    // The click rebuilds the example from the folder field as it stands, which is how the typed
    // "D:\\Files" gets in.
    clickFileTransfer(page, TRANSFER_PER_SENDER);
    EXPECT_EQ(controls.texts[TRANSFER_EXAMPLE], "D:\\Files\\medium\\sender\\");
    // Used up in order: the folder goes to the first Browse and the program to the second.
    pickers.files = {"E:\\Incoming", "C:\\av\\scan.exe"};
    clickFileTransfer(page, TRANSFER_BROWSE);
    EXPECT_EQ(pickers.asked.back(), "Choose File Transfer Directory");
    EXPECT_EQ(controls.texts[TRANSFER_EXAMPLE], "E:\\Incoming\\medium\\sender\\");
    clickFileTransfer(page, TRANSFER_VIRUS_BROWSE);
    EXPECT_EQ(pickers.asked.back(), "Programs (*.exe)");
    EXPECT_EQ(controls.texts[TRANSFER_VIRUS_PROGRAM], "C:\\av\\scan.exe");
    clickFileTransfer(page, ACCEPT_OTHERS_ALWAYS);
    storeFileTransfer(page);
    EXPECT_EQ(settings.acceptFilesFromContacts, 1);
    EXPECT_EQ(settings.acceptFilesFromOthers, 0);
    EXPECT_EQ(settings.ifFileExists, 1);
    EXPECT_EQ(settings.downloadDirectory, "E:\\Incoming");
    EXPECT_TRUE(dirty(SettingsGroup::FileTransfers));
}

TEST(HostVariables, GoToTheToolkitByNameWithTheirValue) {
    struct Toolkit : sdk::RequestPort {
        std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                              void* block) override {
            const auto& variable = *static_cast<const sdk::ToolkitVariableRequest*>(block);
            // Each request becomes one line of target, code, instance, name and value, so one
            // comparison covers all of it and the order too.
            seen.push_back(std::to_string(static_cast<int>(target)) + " " + std::to_string(code) + " " +
                           std::to_string(instance) + " " + variable.name + "=" +
                           std::to_string(variable.value));
            // Only code 222, the read, returns a value, so the 42 must come from the request's
            // result and not from the block.
            return code == 222 ? 42 : 0;
        }
        std::vector<std::string> seen;
    } toolkit;
    EXPECT_EQ(readHostVariable(toolkit, "pref_focus_window"), 42);
    setHostVariable(toolkit, "pref_focus_window_type", 1);
    const std::string target = std::to_string(static_cast<int>(sdk::Component::toolkit));
    // A read sends 0 as its value, and both requests use instance 0.
    EXPECT_EQ(toolkit.seen, (std::vector<std::string>{target + " 222 0 pref_focus_window=0",
                                                      target + " 223 0 pref_focus_window_type=1"}));
}

}  // namespace
}  // namespace talk::prefs
