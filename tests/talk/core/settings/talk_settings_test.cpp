/*
 * Loads settings from ini text in memory, changes them, saves them and reads the file back. The
 * lists of records start with one default record, and loading a medium appends its own, so index 0
 * is the default and index 1 the medium loaded first. Saving is steered by dirty flags, one per
 * group, which are cleared when the group has been written. The last two tests cover the
 * per-window sections, where the name of a peer or channel serves as the ini key.
 */
#include "talk/core/settings/talk_settings.h"

#include <gtest/gtest.h>

#include "talk/core/settings/memory_ini.h"
#include "talk/core/settings/window_sections.h"

namespace talk::settings {
namespace {

// One directory ends in a backslash and the other does not; the paths built from them must have
// exactly one separator either way.
const SettingsEnvironment kMachine{
    .configDirectory = "C:\\Velloran\\", .windowsDirectory = "C:\\Windows", .now = 1000};

TEST(TalkSettings, AnEmptyFileGivesTheDefaultsAndOneDefaultRecordPerList) {
    const MemoryIni ini;
    const TalkSettings settings = loadSettings(ini, kMachine);
    EXPECT_EQ(settings.timeStampFormat, "[%h:%m]");
    EXPECT_EQ(settings.bufferSize, 500);
    EXPECT_EQ(settings.nicklistGroups, 1);
    EXPECT_EQ(settings.logDirectory, "C:\\Velloran\\logs");
    EXPECT_EQ(settings.downloadDirectory, "C:\\Velloran\\downloads");
    EXPECT_EQ(settings.logViewer, "C:\\Windows\\notepad.exe");
    ASSERT_EQ(settings.fontRecords.size(), 1u);
    EXPECT_EQ(settings.fontRecords[0].face, "Arial");
    EXPECT_EQ(settings.fontRecords[0].foreground, kNoColour);
    ASSERT_EQ(settings.logRecords.size(), 1u);
    EXPECT_EQ(settings.logRecords[0].consoles, 0);
    EXPECT_EQ(settings.logRecords[0].queries, 1);
    ASSERT_EQ(settings.windowSetupRecords.size(), 1u);
    EXPECT_EQ(settings.windowSetupRecords[0].types[3].width, 340);
    EXPECT_EQ(settings.windowSetupRecords[0].applyToAllTypes, 0);
    EXPECT_EQ(settings.displayRecords.size(), 1u);
    EXPECT_TRUE(settings.personalIcons.empty());
    EXPECT_EQ(settingsPath("C:\\cfg\\"), "C:\\cfg\\talk.ini");
}

TEST(TalkSettings, ReadsTheFilesFormsAndKeepsTheBufferAboveZero) {
    const MemoryIni ini(
        "[Display]\nBuffer Size=0\nTime Stamps=1\nDefault Font Point=120\n"
        "[Logging]\nMedium (Default)=1,0,0\n"
        "[Initial Window Setup]\nMedium (Default) Type (0)=10,20,300,400\n"
        "Medium (Default) Type (1) Container=1\n");
    const TalkSettings settings = loadSettings(ini, {.configDirectory = "D:\\cfg"});
    // A size of 0 in the file is raised to 1.
    EXPECT_EQ(settings.bufferSize, 1);
    EXPECT_EQ(settings.timeStamps, 1);
    EXPECT_EQ(settings.logDirectory, "D:\\cfg\\logs");
    EXPECT_EQ(settings.fontRecords[0].pointSize, 120);
    const MediumLogSettings& log = settings.logRecords[0];
    // The three numbers of a logging line are consoles, queries and channels, in that order.
    EXPECT_EQ((std::array{log.consoles, log.queries, log.channels}), (std::array{1, 0, 0}));
    const MediumWindowSetup& setup = settings.windowSetupRecords[0];
    EXPECT_EQ(setup.types[0].height, 400);
    // The file turns the container on without naming it, so a standard name is filled in; type 2
    // has no such line and keeps no name.
    EXPECT_EQ(setup.types[1].containerName, "Main Container");
    EXPECT_FALSE(setup.types[2].containerName);
}

TEST(TalkSettings, GivesEachMediumItsRecordsOnceWithTheMediumDefaults) {
    // Only type 0 of the default is given, which lets the loop below show that the medium's other
    // types take its position and size too.
    const MemoryIni ini("[Initial Window Setup]\nMedium (Default) Type (0)=10,20,300,400\n");
    TalkSettings settings = loadSettings(ini, kMachine);
    ASSERT_TRUE(loadMediumSettings(settings, ini, "IRC", 0));
    ASSERT_TRUE(loadMediumSettings(settings, ini, "TEST", 5));
    // The id decides, not the name: 0 already has its records, so the call is refused and the
    // lists stay at three.
    EXPECT_FALSE(loadMediumSettings(settings, ini, "IRC again", 0));
    ASSERT_EQ(settings.logRecords.size(), 3u);
    ASSERT_EQ(settings.fontRecords.size(), 3u);
    const MediumWindowSetup& irc = settings.windowSetupRecords[1];
    EXPECT_EQ(irc.showStatusWindows, 1);
    EXPECT_EQ(irc.applyToAllTypes, 1);
    EXPECT_EQ(settings.windowSetupRecords[2].showStatusWindows, 0);
    for (const WindowTypeSetup& type : irc.types) {
        EXPECT_EQ((std::array{type.left, type.top, type.width, type.height}), (std::array{10, 20, 300, 400}));
    }
    EXPECT_EQ(settings.logRecords[1].queries, 1);  // the "Default" record's values
    EXPECT_EQ(settings.mediumName(5), "TEST");
    EXPECT_EQ(settings.mediumName(7), "Unknown Medium");
    // The name was stored as "TEST", so the lookup ignores case.
    EXPECT_EQ(settings.mediumId("test"), 5);
}

TEST(TalkSettings, LooksUpTheServingRecordsAndWindowKinds) {
    const MemoryIni ini;
    TalkSettings settings = loadSettings(ini, kMachine);
    loadMediumSettings(settings, ini, "TEST", 5);
    // While one display record serves all media, medium 5 gets the default record although it has
    // its own.
    EXPECT_EQ(settings.displayFor(5)->mediumId, kDefaultMedium);
    settings.displayForAll = 0;
    EXPECT_EQ(settings.displayFor(5)->mediumId, 5);
    // With sharing off, a medium without a record gets null and no fallback to the default.
    EXPECT_EQ(settings.displayFor(9), nullptr);
    settings.windowSetupForAll = 0;
    settings.windowSetupRecords[1].types[0].left = 77;
    // Kind 3 is answered with the values of type 0, because the record applies to all kinds; even
    // -1 is accepted then.
    EXPECT_EQ(settings.windowTypeSetup(5, 3)->left, 77);  // applies to all kinds
    EXPECT_EQ(settings.windowTypeSetup(5, -1)->left, 77);
    // Once kinds are kept apart, a kind without its own setup yields nothing.
    settings.windowSetupRecords[1].applyToAllTypes = 0;
    EXPECT_FALSE(settings.windowTypeSetup(5, 4));
    EXPECT_FALSE(settings.windowTypeSetup(5, -1));
}

TEST(TalkSettings, SavesOnlyTheDirtyGroupsAndAlwaysAutoMinimize) {
    const MemoryIni empty;
    TalkSettings settings = loadSettings(empty, kMachine);
    settings.autoMinimize = 7;
    // The braces clear the flags; without them an array of flags would start with indeterminate
    // values.
    DirtyFlags dirty{};
    MemoryIni out;
    saveSettings(settings, dirty, out);
    // Nothing is dirty, yet this value is written, and as a switch: 7 becomes 1.
    EXPECT_EQ(out.text(), "[Options]\r\nAuto Minimize=1\r\n");

    markDirty(dirty, SettingsGroup::Edit);
    saveSettings(settings, dirty, out);
    EXPECT_EQ(out.read("Edit", "Ctrl E Emoticon"), "1");
    // A group is not the same as an ini section: the edit group also writes the history size under
    // Display, but not the buffer size there.
    EXPECT_EQ(out.read("Display", "History Size"), "100");
    EXPECT_FALSE(out.read("Display", "Buffer Size"));
    EXPECT_FALSE(dirty[static_cast<std::size_t>(SettingsGroup::Edit)]);
}

TEST(TalkSettings, AGroupThatFindsNoRoomStaysDirtyForTheNextSave) {
    const MemoryIni empty;
    TalkSettings settings = loadSettings(empty, kMachine);
    settings.historySize = 42;
    DirtyFlags dirty{};
    markDirty(dirty, SettingsGroup::Edit);
    MemoryIni out;
    // Makes the file in memory refuse writes.
    out.full = true;
    EXPECT_EQ(saveSettings(settings, dirty, out), "disk full");
    EXPECT_TRUE(dirty[static_cast<std::size_t>(SettingsGroup::Edit)]);
    out.full = false;
    // No new mark is set before this call; the flag left by the failed save is what gets the group
    // written.
    EXPECT_EQ(saveSettings(settings, dirty, out), std::nullopt);
    EXPECT_EQ(out.read("Display", "History Size"), "42");
    EXPECT_FALSE(dirty[static_cast<std::size_t>(SettingsGroup::Edit)]);
}

TEST(TalkSettings, WritesWhatItReadsBack) {
    const MemoryIni empty;
    TalkSettings settings = loadSettings(empty, kMachine);
    // Creates the records at index 1 that the changes below use.
    loadMediumSettings(settings, empty, "IRC", 0);
    settings.timeStampFormat = "<%H:%m>";
    settings.fontRecords[1].face = "Tahoma";
    // The first four values are left, top, width and height; the last two are the container's name
    // and the transparency.
    settings.windowSetupRecords[0].types[2] = {1, 2, 3, 4, 0, 1, "Side", 50};
    settings.logRecords[1].channels = 0;
    settings.personalIcons = {{.mediumId = 0, .timestamp = 5, .realname = "me", .fileName = "a.bmp"},
                              {.mediumId = 3, .timestamp = 6, .fileName = "b.bmp"}};
    // Left without braces because the next line sets every flag.
    DirtyFlags dirty;
    dirty.fill(true);
    bool wordMatchSaved = false;
    MemoryIni file;
    // The word match data is saved through a callback the caller supplies.
    saveSettings(settings, dirty, file, {.saveWordMatch = [&] { wordMatchSaved = true; }});
    EXPECT_TRUE(wordMatchSaved);
    // Icons are numbered from zero with three digits, so (001) is the second one.
    EXPECT_EQ(file.read("Buddy Icons", "Personal Buddy Icon Filename (001)"), "b.bmp");
    // An absent name writes no key at all, which is how it comes back absent and not empty.
    EXPECT_FALSE(file.read("Buddy Icons", "Personal Buddy Icon Realname (001)"));

    TalkSettings again = loadSettings(file, kMachine);
    loadMediumSettings(again, file, "IRC", 0);
    EXPECT_EQ(again.timeStampFormat, "<%H:%m>");
    EXPECT_EQ(again.fontRecords[1].face, "Tahoma");
    EXPECT_EQ(again.windowSetupRecords[0].types[2].containerName, "Side");
    EXPECT_EQ(again.windowSetupRecords[0].types[2].transparency, 50);
    EXPECT_EQ(again.logRecords[1].channels, 0);
    ASSERT_EQ(again.personalIcons.size(), 2u);
    EXPECT_EQ(again.personalIcons[0].realname, "me");
    EXPECT_FALSE(again.personalIcons[1].realname);

    // An icon without a file name is skipped, and the gap at (000) does not stop the one at (001)
    // from being read.
    file.remove("Buddy Icons", "Personal Buddy Icon Filename (000)");
    EXPECT_EQ(loadSettings(file, kMachine).personalIcons.size(), 1u);
}

TEST(WindowSections, KeyAPeersNameSoThatTheFileStaysWhole) {
    MemoryIni ini("[WindowFeatures]\nother=1,1,1,1,1,1\n");
    // At the start of a line "[bob]" would read as a section header, and "a=b" would be cut at its
    // equals sign, so such names need escaping before they serve as keys.
    WindowSettingsFile bob(ini, "[bob]");
    WindowSettingsFile odd(ini, "a=b");
    SavedWindowSettings saved;
    saved.location = {1, 2, 3, 4, 0, 1, 2, 2, -1, 0};
    saved.features = {2, 2, 2, 2, 0, 1};
    saveWindowSettings(bob, saved);
    saveWindowSettings(odd, saved);

    // Parsing the written text again is the real check, since the first object could hold keys its
    // own text cannot express.
    MemoryIni reread(ini.text());
    EXPECT_EQ(WindowSettingsFile(reread, "[bob]").location(), saved.location);
    EXPECT_EQ(WindowSettingsFile(reread, "a=b").features(), saved.features);
    EXPECT_EQ(reread.read("WindowFeatures", "other"), "1,1,1,1,1,1");
    // The opening bracket alone is escaped; the closing one does no harm inside a key, and a
    // channel's "#" stays as it is.
    EXPECT_EQ(bob.key(), "%5Bbob]");
    EXPECT_EQ(WindowSettingsFile(ini, "#test").key(), "#test");
}

TEST(WindowSections, ReadsShortValuesAndForgetsAFaceSetBackToDefault) {
    // The first location has nine numbers where ten are kept: the missing last one becomes -1. The
    // second is not numeric and counts as no location.
    MemoryIni ini("[ChannelLocation]\nc=1,2,3,4,5,6,7,8,9\nn=no\n[WindowFeatures]\nc=1,0\n");
    WindowSettingsFile console(ini, "c");
    EXPECT_EQ(console.location()->at(kConsoleHidden), -1);
    EXPECT_EQ(console.location()->at(kBackgroundMode), 9);
    EXPECT_FALSE(WindowSettingsFile(ini, "n").location());
    // The two stored values are kept and the other four are filled in.
    EXPECT_EQ(console.features(), (Features{1, 0, 2, 2, 1, 2}));
    // Missing features give the defaults, whereas a missing location gives nothing.
    EXPECT_EQ(WindowSettingsFile(ini, "none").features(), kDefaultFeatures);

    SavedWindowSettings saved;
    saved.ownFontFace = "Verdana";
    saved.container = "Away";
    saveWindowSettings(console, saved);
    EXPECT_EQ(console.read(WindowSection::ChannelFont), "Verdana");
    EXPECT_FALSE(console.read(WindowSection::Container));
    // Without a face of its own the window's key is removed; otherwise the earlier "Verdana" would
    // return on the next load.
    saved.ownFontFace.reset();
    saveWindowSettings(console, saved);
    EXPECT_FALSE(console.read(WindowSection::ChannelFont));
}

}  // namespace
}  // namespace talk::settings
