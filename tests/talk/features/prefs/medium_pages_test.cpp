// The pages that show one medium's record at a time: which record the controls belong to when
// the medium or "Apply to all mediums" changes, and what Apply stores.
#include <gtest/gtest.h>

#include "fake_page.h"
#include "talk/features/prefs/display_media.h"
#include "talk/features/prefs/fonts_page.h"
#include "talk/features/prefs/history_page.h"
#include "talk/features/prefs/initial_page.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_handlers.h"

namespace talk::prefs {
namespace {

using settings::SettingsGroup;

// Checks which record the display, font, history and window-setup pages read and write. Record 0
// is "Default", 1 is IRC and 2 is AIM, while the medium list holds only the last two, so list
// position n means record n + 1. On a change of medium or of "Apply to all mediums", a page first
// saves the controls into the record that was on screen and then loads the next; loading first
// would lose the user's edits. Each test therefore edits a control, switches, and looks at both
// records.
class MediumPages : public testing::PageFixture {};

TEST_F(MediumPages, DisplayFlagsFollowTheRecordOnScreen) {
    // With the flag off the page starts on the first medium, IRC, so record 1 must be the one that
    // shows.
    settings.displayForAll = 0;
    settings.displayRecords[1].emoticons = 0;  // IRC
    pageHandlers(PageId::display).fill(page);
    EXPECT_EQ(controls.items[DISPLAY_MEDIUM], (std::vector<std::string>{"IRC", "AIM"}));
    EXPECT_FALSE(controls.checked(DISPLAY_EMOTICONS));

    controls.setChecked(DISPLAY_SMILECHIMES, false);
    controls.select(DISPLAY_MEDIUM, 1);
    selectDisplayMedium(page, DISPLAY_MEDIUM);
    EXPECT_EQ(settings.displayRecords[1].smileChimes, 0);  // kept for IRC
    EXPECT_TRUE(controls.checked(DISPLAY_EMOTICONS));      // AIM's own

    controls.setChecked(DISPLAY_ALL_MEDIA, true);  // the AIM values go to AIM, "Default" is shown
    controls.setChecked(DISPLAY_TEXT_FORMATTING, false);
    // The box already shows its new state when the click arrives, yet the controls still belong to
    // AIM. The handler has to save them there before it loads "Default".
    pageHandlers(PageId::display).click(page, DISPLAY_ALL_MEDIA);
    EXPECT_EQ(settings.displayRecords[2].textFormatting, 0);
    // Formatting was unticked for AIM only; the tick returns because "Default" still has its own
    // value.
    EXPECT_TRUE(controls.checked(DISPLAY_TEXT_FORMATTING));
    EXPECT_FALSE(controls.isEnabled(DISPLAY_MEDIUM));

    controls.setChecked(DISPLAY_EMOTICONS, false);
    pageHandlers(PageId::display).store(page);
    // With all mediums in force, Apply writes record 0, not the AIM record shown earlier.
    EXPECT_EQ(settings.displayRecords[0].emoticons, 0);
    EXPECT_EQ(settings.displayForAll, 1);
}

TEST_F(MediumPages, FontsStoreTheRecordInForceAndTellOfChanges) {
    settings.fontsForAll = 0;
    settings.fontRecords[1].face = "Arial";
    // Sizes are kept in tenths of a point: 90 shows as "9.0", and "8.2" is read back as 82.
    settings.fontRecords[1].pointSize = 90;
    fillFonts(page);
    EXPECT_EQ(controls.texts[FONTS_FACE], "Arial");
    EXPECT_EQ(controls.texts[FONTS_SIZE], "9.0");

    controls.setText(FONTS_FACE, "ARIAL");  // only the case: not a change
    controls.setText(FONTS_SIZE, "8.2");
    controls.select(FONTS_MEDIUM, 1);
    selectFonts(page, FONTS_MEDIUM);
    EXPECT_EQ(settings.fontRecords[1].face, "Arial");
    EXPECT_EQ(settings.fontRecords[1].pointSize, 82);
    // The size went from 90 to 82, which sets the flag; the different case of the face alone does
    // not count.
    EXPECT_TRUE(state.fontChanged);
    EXPECT_EQ(state.firstSelection, 1);

    // Cleared so that the single "Font" notice below comes from the AIM edits and not from the IRC
    // size.
    state.fontChanged = false;
    pickers.colours.push_back({{0, 0, 255}, false});
    clickFonts(page, FONTS_BACKGROUND);  // into AIM's record at once
    EXPECT_EQ(pickers.colourBoxes.back(), ColourBox::transparent);
    // The stored number keeps red in the low byte and blue in the high one, so {0, 0, 255} becomes
    // 255 << 16 = 0xFF0000. Reading it back for the swatch must reverse this.
    EXPECT_EQ(settings.fontRecords[2].background, 0xFF0000);
    const std::vector<Swatch> swatches = fontSwatches(page);
    ASSERT_EQ(swatches.size(), 2u);
    // -1 stands for no colour of its own, so the swatch carries a word and its colour stays empty.
    EXPECT_EQ(swatches[0].word, "Default");  // foreground -1
    EXPECT_FALSE(swatches[0].colour);
    EXPECT_EQ(swatches[1].colour, (Rgb{0, 0, 255}));

    pickers.fonts.push_back({"Tahoma", 105, true, false});
    controls.setText(FONTS_SIZE, "8.5");
    clickFonts(page, FONTS_CHOOSE_FACE);
    // "8.5" is 85 tenths, cut down to 80 for the dialog's starting size. The size that comes back
    // keeps its tenths: 105 shows as "10.5".
    EXPECT_EQ(pickers.fontStarts.back().tenths, 80);  // whole points
    EXPECT_EQ(controls.texts[FONTS_SIZE], "10.5");
    EXPECT_TRUE(controls.checked(FONTS_BOLD));
    storeFonts(page);
    EXPECT_EQ(settings.fontRecords[2].face, "Tahoma");
    EXPECT_EQ(settings.fontRecords[2].bold, 1);
    EXPECT_EQ(effects.changed, (std::vector<std::string>{"Font"}));
    EXPECT_TRUE(dirty(SettingsGroup::Fonts));

    pickers.colours.push_back({{1, 2, 3}, true});  // "Transparent" ticked
    clickFonts(page, FONTS_BACKGROUND);
    // The tick wins over the colour returned with it: {1, 2, 3} is dropped and -1 is stored.
    EXPECT_EQ(settings.fontRecords[2].background, -1);
}

TEST_F(MediumPages, HistoryShowsAndStoresTheLoggedKinds) {
    settings.logForAll = 0;
    settings.logRecords[1] = {"IRC", 0, 1, 1, 0};
    settings.autoHistory = 0;
    fillHistory(page);
    // Three kinds of window, each logged or not, give 2 * 2 * 2 = 8 lines.
    EXPECT_EQ(controls.items[HISTORY_AUTO_LOG].size(), 8u);
    EXPECT_EQ(controls.selected(HISTORY_AUTO_LOG), 1);  // "Message/Channels Windows"
    EXPECT_FALSE(controls.isEnabled(HISTORY_BUFFER));

    controls.select(HISTORY_AUTO_LOG, 5);  // "Just Channel Windows"
    // Text that is not a number is stored as 0.
    controls.setText(HISTORY_BUFFER, "x");
    storeHistory(page);
    EXPECT_EQ(settings.logRecords[1].queries, 0);
    EXPECT_EQ(settings.logRecords[1].channels, 1);
    EXPECT_EQ(settings.logRecords[1].consoles, 0);
    EXPECT_EQ(settings.autoHistoryBuffer, 0);
    EXPECT_EQ(effects.changed, (std::vector<std::string>{"Logging"}));

    controls.setChecked(HISTORY_ALL_MEDIA, true);  // IRC keeps what is on screen, "Default" shows
    controls.select(HISTORY_AUTO_LOG, 7);
    clickHistory(page, HISTORY_ALL_MEDIA);
    EXPECT_EQ(settings.logRecords[1].channels, 0);
    EXPECT_EQ(controls.selected(HISTORY_AUTO_LOG), 1);  // Default: message and channel
    controls.setChecked(HISTORY_ALL_MEDIA, false);
    controls.select(HISTORY_AUTO_LOG, 6);
    clickHistory(page, HISTORY_ALL_MEDIA);
    EXPECT_EQ(settings.logRecords[0].consoles, 1);
    EXPECT_EQ(settings.logRecords[0].queries, 0);

    pickers.files.push_back("C:\\Logs");
    clickHistory(page, HISTORY_BROWSE);
    EXPECT_EQ(pickers.asked.back(), "Choose Logging Directory");
    EXPECT_EQ(controls.texts[HISTORY_FOLDER], "C:\\Logs");
    clickHistory(page, HISTORY_VIEWER_BROWSE);  // cancelled: nothing changes
    EXPECT_EQ(controls.texts[HISTORY_VIEWER], "");
}

TEST_F(MediumPages, InitialSettlesModesAndStoresTheTypeOnScreen) {
    settings.windowSetupForAll = 0;
    // A reference into the settings, so the later checks see what the page writes to this record.
    auto& irc = settings.windowSetupRecords[1];
    irc.aimMode = 1;
    irc.icqMode = 1;
    irc.types[3].transparency = 30;
    irc.types[3].inContainer = 1;
    irc.types[3].containerName = "Chats";
    fillInitial(page);
    // Both modes are set, which the two buttons cannot show together. "Hide" (icqMode) wins over
    // "Show" (aimMode), and the store below settles the record by clearing aimMode.
    EXPECT_TRUE(controls.checked(INITIAL_HIDE));
    EXPECT_FALSE(controls.checked(INITIAL_SHOW));
    EXPECT_FALSE(controls.isEnabled(INITIAL_MINIMIZE));
    EXPECT_EQ(controls.items[INITIAL_TRANSPARENCY].front(), "100");
    EXPECT_EQ(controls.items[INITIAL_TRANSPARENCY].back(), "10");

    controls.setText(INITIAL_LEFT, "15");  // type 1, status windows
    controls.select(INITIAL_TYPE, 1);      // "Channel Windows", type 3
    // The type list does not count like `types`: position 0 is type 1 and position 1 is type 3.
    // The typed 15 must reach type 1 before the controls are loaded from type 3.
    selectInitial(page, INITIAL_TYPE);
    EXPECT_EQ(irc.types[1].left, 15);
    EXPECT_EQ(controls.texts[INITIAL_CONTAINER], "Chats");
    EXPECT_EQ(controls.selected(INITIAL_TRANSPARENCY), 3);

    controls.select(INITIAL_TRANSPARENCY, 0);  // "100": no transparency at all
    storeInitial(page);
    EXPECT_EQ(irc.types[3].transparency, 0);
    EXPECT_EQ(irc.aimMode, 0);
    EXPECT_EQ(irc.icqMode, 1);
    EXPECT_TRUE(dirty(SettingsGroup::InitialWindowSetup));

    clickInitial(page, INITIAL_SHOW);
    EXPECT_TRUE(controls.isEnabled(INITIAL_MINIMIZE));
    controls.select(INITIAL_MEDIUM, 1);  // to AIM: IRC takes the desktop choice
    selectInitial(page, INITIAL_MEDIUM);
    // The two modes are written as a pair, so choosing "Show" also clears icqMode.
    EXPECT_EQ(irc.aimMode, 1);
    EXPECT_EQ(irc.icqMode, 0);
    EXPECT_EQ(state.firstSelection, 1);
}

}  // namespace
}  // namespace talk::prefs
