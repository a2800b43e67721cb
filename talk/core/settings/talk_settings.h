#pragma once
/// Every value of talk.ini that is not a window's own: the global choices, the per-medium records
/// (display, window setup, logging, fonts) and the personal buddy icons. One table of keys serves
/// loading and saving, and a group is written back only when its page marked it dirty.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talk/core/settings/ini_store.h"

namespace talk::settings {

class ColourTable;

/// The groups in which settings are saved, one per preference page, in the order of their dirty
/// flags.
enum class SettingsGroup {
    Windows,
    Display,
    Edit,
    Colors,
    InitialWindowSetup,
    Logging,
    FileTransfers,
    BuddyIcons,
    Fonts,
    WordMatching,
};
inline constexpr std::size_t kSettingsGroupCount = 10;

/// The medium id of the "Default" record of every list.
inline constexpr int kDefaultMedium = -1;
inline constexpr std::string_view kDefaultRecordName = "Default";
/// Colours of a font record that mean "none".
inline constexpr int kNoColour = -1;
inline constexpr std::size_t kWindowTypeCount = 4;

struct FontSettings {
    std::string name;
    int mediumId = kDefaultMedium;
    std::string face = "Arial";
    int faceSent = 1;
    int pointSize = 90;  ///< tenths of a point
    int pointSizeSent = 0;
    int bold = 0;
    int italics = 0;
    int underline = 0;
    int styleSent = 0;
    int foreground = kNoColour;
    int foregroundSent = 0;
    int background = kNoColour;
    int backgroundSent = 0;
};

struct MediumDisplaySettings {
    std::string name;
    int mediumId = kDefaultMedium;
    int smileChimes = 1;
    int emoticons = 1;
    int textFormatting = 1;
};

/// Where a window of one kind opens. A placed window spans left to left + width and top to
/// top + height.
struct WindowTypeSetup {
    int left = 40;
    int top = 60;
    int width = 340;
    int height = 320;
    /// Spare in the file; a lookup fills it with the record's "Show Status Windows".
    int showStatusWindows = 0;
    int inContainer = 0;
    std::optional<std::string> containerName;  ///< read only while `inContainer` is set
    int transparency = 0;
};

struct MediumWindowSetup {
    std::string name;
    int mediumId = kDefaultMedium;
    int applyToAllTypes = 0;
    int showStatusWindows = 0;
    int aimMode = 1;
    int icqMode = 0;
    int autoMinimize = 0;
    int typeCount = static_cast<int>(kWindowTypeCount);
    std::array<WindowTypeSetup, kWindowTypeCount> types{};
};

/// Which kinds of window of a medium are logged. The list is also the table of known media.
struct MediumLogSettings {
    std::string name;
    int mediumId = kDefaultMedium;
    int queries = 1;
    int channels = 1;
    int consoles = 0;
};

struct PersonalBuddyIcon {
    int mediumId = kDefaultMedium;  ///< -1: every medium
    std::int64_t timestamp = 0;
    int spare = 0;
    std::optional<std::string> realname;
    std::string fileName;
};

struct TalkSettings {
    int timeStamps = 0;
    std::string timeStampFormat = "[%h:%m]";
    int autoMinimize = 0;
    int doubleClickLinks = 0;
    int historySize = 100;
    int bufferSize = 500;
    int controlUClears = 0;
    int nicklistGroups = 1;
    int ctrlTabCycleDetach = 1;
    int ctrlTabCycleMinimize = 0;
    int playWhileAway = 0;
    int playSounds = 1;
    int playOnlyInFocus = 1;
    int oneTimeUse = 0;
    int highlightTaskItem = 1;
    int expandTaskList = 1;
    int awayContainer = 1;
    int dontRememberPositions = 0;
    int convertTabs = 1;
    int tabWidth = 5;
    int upHistoryAlways = 0;
    int flashWindows = 1;
    int flashWindowsStop = 1;
    int displayForAll = 1;
    std::vector<MediumDisplaySettings> displayRecords;
    int windowSetupForAll = 1;
    std::vector<MediumWindowSetup> windowSetupRecords;
    int useSkinColours = 1;
    std::string colourFile = "colors.ini";
    int stretchImages = 1;
    int focusLine = 0;
    int linksInNewBrowser = 0;
    std::string logDirectory;
    int logSubdirectoryPerMedium = 1;
    int logSubdirectoryPerType = 0;
    int trimLogsAmount = 1024;
    int trimLogs = 0;
    int lockLogs = 0;
    int logForAll = 1;
    std::vector<MediumLogSettings> logRecords;
    int viewerByAssociation = 0;
    std::string logViewer;
    int autoHistory = 1;
    int autoHistoryBuffer = 4096;
    std::string downloadDirectory;
    int downloadPerMedium = 1;
    int downloadPerScreenName = 1;
    int downloadPerSender = 0;
    int acceptFilesFromContacts = 1;
    int acceptFilesFromOthers = 1;
    int ifFileExists = 0;
    int virusCheck = 0;
    std::string virusProgram;
    int minimizeOnAccept = 0;
    int closeOnComplete = 0;
    int acceptIconsFromContacts = 1;
    int acceptIconsFromOthers = 1;
    int rememberBuddyIcons = 1;
    int aimLinks = 1;
    int oneIconForAll = 1;
    std::vector<PersonalBuddyIcon> personalIcons;
    int altEnter = 1;
    int shiftEnter = 1;
    int ctrlEnter = 0;
    int altS = 1;
    int ctrlS = 1;
    int enter = 1;
    int ctrlEEmoticon = 1;
    std::vector<FontSettings> fontRecords;
    int fontsForAll = 1;

    /// The record that serves a medium: "Default" while its group applies to all media.
    const MediumDisplaySettings* displayFor(int mediumId) const;
    const MediumWindowSetup* windowSetupFor(int mediumId) const;
    const FontSettings* fontFor(int mediumId) const;
    /// The setup of a window kind: kind 0 while the record applies to all kinds; none for a kind
    /// beyond the record's count or below 0.
    std::optional<WindowTypeSetup> windowTypeSetup(int mediumId, int type) const;
    /// The first log record of that id, or null.
    const MediumLogSettings* logRecord(int mediumId) const;
    /// "Velloran" for -1 and "Unknown Medium" for any other id that has no record.
    std::string mediumName(int mediumId) const;
    int mediumId(std::string_view name) const;  ///< -1 when unknown
};

/// What the defaults that depend on the machine are formed from.
struct SettingsEnvironment {
    std::string configDirectory;   ///< as the host gives it
    std::string windowsDirectory;  ///< for the default log viewer
    std::int64_t now = 0;          ///< the default time stamp of a personal icon
};

/// "%stalk.ini" of the configuration directory: no separator is inserted.
std::string settingsPath(std::string_view configDirectory);

/// Every value with its default where the file has none, and one "Default" record per list.
TalkSettings loadSettings(const IniStore& ini, const SettingsEnvironment& environment);

/// Adds a medium's records from the file; false (and nothing added) when its id is known already.
bool loadMediumSettings(TalkSettings& settings, const IniStore& ini, std::string_view name, int mediumId);

/// The dirty flags, one per group.
using DirtyFlags = std::array<bool, kSettingsGroupCount>;

inline void markDirty(DirtyFlags& flags, SettingsGroup group) {
    flags[static_cast<std::size_t>(group)] = true;
}

/// What else a save writes: the word matches to their own file, the changed colours into talk.ini.
struct SaveCompanions {
    std::function<void()> saveWordMatch;
    const ColourTable* colours = nullptr;
};

/// Writes each dirty group and clears its flag; "Auto Minimize" is written every time. A group
/// that did not reach the file keeps its flag, for the next save; the result is then why.
std::optional<std::string> saveSettings(const TalkSettings& settings, DirtyFlags& dirty, IniStore& ini,
                                        const SaveCompanions& companions = {});

}  // namespace talk::settings
