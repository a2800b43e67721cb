/*
 * Ties settings to sections and keys through pointers to members, so that one loop can read a
 * whole table and another can write it. kSettingRows covers the values held once; the RecordRow
 * tables cover values repeated per medium, whose keys recordKey makes from the medium's name. Keys
 * for window kinds and personal icons come from typeKey and iconKey. Loading and saving must build
 * identical keys to find each other's values, so both go through these rows and helpers, and
 * changing a key's text leaves values already on disk unread.
 */
#pragma once
/// The keys of talk.ini: one row per value, read by loading and written by saving. Within a group
/// the rows stand in the order in which the group is written.

#include <span>
#include <string>
#include <string_view>

#include "talk/core/settings/talk_settings.h"

namespace talk::settings {

// A section says where a value stands, a SaveGroup when it is written, and the two need not match:
// "History Size" stands in Display but is written with the Edit group.
inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kDisplay = "Display";
inline constexpr std::string_view kEditSection = "Edit";
inline constexpr std::string_view kSounds = "Sounds";
inline constexpr std::string_view kTaskList = "Task List";
inline constexpr std::string_view kFlashing = "Flashing";
// ColourTable keeps its entries in a section of the same name, so its keys share the section with
// the "Use Skin" and "File" rows.
inline constexpr std::string_view kColors = "Colors";
inline constexpr std::string_view kInitialWindowSetup = "Initial Window Setup";
inline constexpr std::string_view kLogging = "Logging";
inline constexpr std::string_view kFileTransfers = "File Transfers";
inline constexpr std::string_view kBuddyIcons = "Buddy Icons";
inline constexpr std::string_view kFonts = "Fonts";

/// When a value is written: with a group, every time, or never.
enum class SaveGroup {
    // Takes in rows of three sections: Flashing, Options and Task List.
    Windows,
    Display,
    Edit,
    Colors,
    InitialWindowSetup,
    Logging,
    FileTransfers,
    BuddyIcons,
    // Only one plain row belongs here, but saving the group also writes the font records, whose
    // keys lie partly in Display and partly in Fonts.
    Fonts,
    // Written at the end of every saveSettings call, whatever the dirty flags say.
    Always,
    // Loaded like the others, but saveSettings asks for no rows of this group, so it leaves these
    // values in the file untouched.
    Never
};

enum class ValueForm {
    Number,  ///< "%d"
    Flag,    ///< 1 when non-zero, else 0
};

// A row sets exactly one of `integer` and `text`. Loading tests `integer` first and saving tests
// `text` first, so a row with both would be read as a number and saved as a string, and a row with
// neither would go through a null member pointer.
struct SettingRow {
    std::string_view section;
    std::string_view key;
    SaveGroup group;
    int TalkSettings::*integer = nullptr;
    std::string TalkSettings::*text = nullptr;
    // Matters only for integer rows; a text row is written as it stands.
    ValueForm form = ValueForm::Number;
};

using S = TalkSettings;

// A key must be unique within its section without regard to case, but may recur in another:
// "Accept from contacts" stands in both File Transfers and Buddy Icons. Initialisers are
// positional, so a text row needs a nullptr in the place of `integer`.
inline constexpr SettingRow kSettingRows[] = {
    {kFlashing, "Flash Windows", SaveGroup::Windows, &S::flashWindows},
    {kFlashing, "Flash Windows Stop", SaveGroup::Windows, &S::flashWindowsStop},
    {kOptions, "Away Container", SaveGroup::Windows, &S::awayContainer},
    {kOptions, "Dont Remember Positions", SaveGroup::Windows, &S::dontRememberPositions},
    {kOptions, "One Time Use", SaveGroup::Windows, &S::oneTimeUse},
    {kTaskList, "Expand", SaveGroup::Windows, &S::expandTaskList},
    {kTaskList, "Highlight Task Item", SaveGroup::Windows, &S::highlightTaskItem},
    {kOptions, "Nicklist Groups", SaveGroup::Windows, &S::nicklistGroups},
    {kOptions, "Ctrl Tab Cycle Detach", SaveGroup::Windows, &S::ctrlTabCycleDetach},
    {kOptions, "Ctrl Tab Cycle Minimize", SaveGroup::Windows, &S::ctrlTabCycleMinimize},

    {kDisplay, "Links in new browser", SaveGroup::Display, &S::linksInNewBrowser},
    {kDisplay, "Double Click Links", SaveGroup::Display, &S::doubleClickLinks},
    {kDisplay, "Buffer Size", SaveGroup::Display, &S::bufferSize},
    {kDisplay, "Time Stamps", SaveGroup::Display, &S::timeStamps},
    {kDisplay, "Time Stamps String", SaveGroup::Display, nullptr, &S::timeStampFormat},
    {kDisplay, "Stretch Images", SaveGroup::Display, &S::stretchImages},
    {kDisplay, "Apply to all mediums", SaveGroup::Display, &S::displayForAll},
    {kDisplay, "Focus Line", SaveGroup::Display, &S::focusLine},

    {kFonts, "Apply to all", SaveGroup::Fonts, &S::fontsForAll},

    {kDisplay, "History Size", SaveGroup::Edit, &S::historySize},
    {kDisplay, "Up History Always", SaveGroup::Edit, &S::upHistoryAlways},
    {kDisplay, "Control U Clear", SaveGroup::Edit, &S::controlUClears},
    {kDisplay, "Convert Tabs", SaveGroup::Edit, &S::convertTabs},
    {kDisplay, "Convert Tabs Amount", SaveGroup::Edit, &S::tabWidth},
    {kEditSection, "Alt Enter", SaveGroup::Edit, &S::altEnter},
    {kEditSection, "Shift Enter", SaveGroup::Edit, &S::shiftEnter},
    {kEditSection, "Ctrl Enter", SaveGroup::Edit, &S::ctrlEnter},
    {kEditSection, "Alt S", SaveGroup::Edit, &S::altS},
    {kEditSection, "Ctrl S", SaveGroup::Edit, &S::ctrlS},
    {kEditSection, "Enter", SaveGroup::Edit, &S::enter},
    {kEditSection, "Ctrl E Emoticon", SaveGroup::Edit, &S::ctrlEEmoticon},

    {kColors, "Use Skin", SaveGroup::Colors, &S::useSkinColours},
    {kColors, "File", SaveGroup::Colors, nullptr, &S::colourFile},

    {kInitialWindowSetup, "Apply to all mediums", SaveGroup::InitialWindowSetup, &S::windowSetupForAll},

    {kLogging, "Auto History Buffer", SaveGroup::Logging, &S::autoHistoryBuffer},
    {kLogging, "Auto History", SaveGroup::Logging, &S::autoHistory},
    {kLogging, "Apply To All Mediums", SaveGroup::Logging, &S::logForAll},
    {kLogging, "Create Subdirectory For Mediums", SaveGroup::Logging, &S::logSubdirectoryPerMedium},
    {kLogging, "Create Subdirectory For Types", SaveGroup::Logging, &S::logSubdirectoryPerType},
    {kLogging, "Lock Logs", SaveGroup::Logging, &S::lockLogs},
    {kLogging, "Trim Logs", SaveGroup::Logging, &S::trimLogs},
    {kLogging, "Trim Logs Amount", SaveGroup::Logging, &S::trimLogsAmount},
    {kLogging, "Directory", SaveGroup::Logging, nullptr, &S::logDirectory},
    {kLogging, "Viewer Use Association", SaveGroup::Logging, &S::viewerByAssociation},
    {kLogging, "Viewer", SaveGroup::Logging, nullptr, &S::logViewer},

    {kFileTransfers, "Directory", SaveGroup::FileTransfers, nullptr, &S::downloadDirectory},
    {kFileTransfers, "Create Subdirectory For Mediums", SaveGroup::FileTransfers, &S::downloadPerMedium},
    {kFileTransfers, "Create Subdirectory For Screenname", SaveGroup::FileTransfers,
     &S::downloadPerScreenName},
    {kFileTransfers, "Create Subdirectory For Sender", SaveGroup::FileTransfers, &S::downloadPerSender},
    {kFileTransfers, "Accept from contacts", SaveGroup::FileTransfers, &S::acceptFilesFromContacts},
    {kFileTransfers, "Accept from non-contacts", SaveGroup::FileTransfers, &S::acceptFilesFromOthers},
    {kFileTransfers, "If file exists", SaveGroup::FileTransfers, &S::ifFileExists},
    {kFileTransfers, "Virus: Auto check", SaveGroup::FileTransfers, &S::virusCheck},
    {kFileTransfers, "Virus: Program", SaveGroup::FileTransfers, nullptr, &S::virusProgram},
    {kFileTransfers, "Auto minimize on accept", SaveGroup::FileTransfers, &S::minimizeOnAccept},
    {kFileTransfers, "Auto close on complete", SaveGroup::FileTransfers, &S::closeOnComplete},

    {kBuddyIcons, "Accept from contacts", SaveGroup::BuddyIcons, &S::acceptIconsFromContacts},
    {kBuddyIcons, "Accept from non-contacts", SaveGroup::BuddyIcons, &S::acceptIconsFromOthers},
    {kBuddyIcons, "Remember buddy icons", SaveGroup::BuddyIcons, &S::rememberBuddyIcons},
    {kBuddyIcons, "AIM Links", SaveGroup::BuddyIcons, &S::aimLinks},
    {kBuddyIcons, "Use one icon for all connections", SaveGroup::BuddyIcons, &S::oneIconForAll},

    {kOptions, "Auto Minimize", SaveGroup::Always, &S::autoMinimize, nullptr, ValueForm::Flag},
    {kSounds, "Play While Away", SaveGroup::Never, &S::playWhileAway},
    {kSounds, "Play Sounds", SaveGroup::Never, &S::playSounds},
    {kSounds, "Play only if in focus", SaveGroup::Never, &S::playOnlyInFocus},
};

/// A key of a per-medium record: `format` holds "%s" where the record's name goes.
template <class Record>
struct RecordRow {
    // The window setup code names its section directly and does not look at this field, so a row
    // of kWindowSetupRows cannot move to another section by changing it here alone.
    std::string_view section;
    std::string_view format;
    // As in SettingRow, one of the two pointers is set. The loops over display and window setup
    // rows use this one without a test, so those two tables may hold integer rows only.
    int Record::*integer = nullptr;
    std::string Record::*text = nullptr;
};

// Typeface and point size stand in Display, the other font values in Fonts. `face` is text whereas
// `faceSent` is a number, so the two rows fill different pointers.
inline constexpr RecordRow<FontSettings> kFontRowArray[] = {
    {kDisplay, "%s Font Type", nullptr, &FontSettings::face},
    {kDisplay, "%s Font Type Send", &FontSettings::faceSent},
    {kDisplay, "%s Font Point", &FontSettings::pointSize},
    {kDisplay, "%s Font Point Send", &FontSettings::pointSizeSent},
    {kFonts, "%s Font Bold", &FontSettings::bold},
    {kFonts, "%s Font Italics", &FontSettings::italics},
    {kFonts, "%s Font Underline", &FontSettings::underline},
    {kFonts, "%s Font Style Send", &FontSettings::styleSent},
    {kFonts, "%s Font Foreground", &FontSettings::foreground},
    {kFonts, "%s Font Foreground Send", &FontSettings::foregroundSent},
    {kFonts, "%s Font Background", &FontSettings::background},
    {kFonts, "%s Font Background Send", &FontSettings::backgroundSent},
};
// The span gives the table the parameter type that saveRecordRows takes for its rows.
inline constexpr std::span<const RecordRow<FontSettings>> kFontRows = kFontRowArray;

inline constexpr RecordRow<MediumDisplaySettings> kDisplayRowArray[] = {
    {kDisplay, "Medium (%s) SmileChimes", &MediumDisplaySettings::smileChimes},
    {kDisplay, "Medium (%s) Emoticons", &MediumDisplaySettings::emoticons},
    {kDisplay, "Medium (%s) Text Formatting", &MediumDisplaySettings::textFormatting},
};
inline constexpr std::span<const RecordRow<MediumDisplaySettings>> kDisplayRows = kDisplayRowArray;

// Only the five values a medium holds once are listed; those held per window kind get their keys
// from typeKey.
inline constexpr RecordRow<MediumWindowSetup> kWindowSetupRows[] = {
    {kInitialWindowSetup, "Medium (%s) Apply to all types", &MediumWindowSetup::applyToAllTypes},
    {kInitialWindowSetup, "Medium (%s) Show Status Windows", &MediumWindowSetup::showStatusWindows},
    {kInitialWindowSetup, "Medium (%s) AIM Mode", &MediumWindowSetup::aimMode},
    {kInitialWindowSetup, "Medium (%s) ICQ Mode", &MediumWindowSetup::icqMode},
    {kInitialWindowSetup, "Medium (%s) Auto Minimize", &MediumWindowSetup::autoMinimize},
};
// The suffixes begin with a blank because typeKey appends them directly after the closing bracket.
// An empty suffix gives the key of the rectangle.
inline constexpr std::string_view kTransparencySuffix = " Transparency";
inline constexpr std::string_view kContainerSuffix = " Container";
inline constexpr std::string_view kContainerNameSuffix = " Container Name";
// The container name taken when a window kind is marked as in a container but its name key is
// missing.
inline constexpr std::string_view kMainContainer = "Main Container";

// One key holds three numbers, as in "Medium (IRC)=0,1,1": consoles, queries and channels, in that
// order.
inline constexpr std::string_view kLogMediumKey = "Medium (%s)";

// Loading reads the icon numbers from 0 up to one below this count, so numbered keys at or above
// it are ignored.
inline constexpr std::string_view kPersonalIconCount = "Personal Icon Num";
inline constexpr std::string_view kIconMedium = "Personal Buddy Icon Medium";
inline constexpr std::string_view kIconTimestamp = "Personal Buddy Icon Timestamp";
inline constexpr std::string_view kIconRealname = "Personal Buddy Icon Realname";
inline constexpr std::string_view kIconFilename = "Personal Buddy Icon Filename";
/// The text that stands for an absent realname or file name.
inline constexpr std::string_view kAbsent = "-1";

/// `format` with the record's name in place of its "%s".
inline std::string recordKey(std::string_view format, std::string_view name) {
    // The format must contain "%s", since the position is used without a test. Only the first one
    // is replaced, and a "%s" inside the name is left alone.
    const std::size_t at = format.find("%s");
    // The 2 skips the "%s" itself: "%s Font Point" with the name "IRC" becomes "IRC Font Point".
    return std::string(format.substr(0, at)) + std::string(name) + std::string(format.substr(at + 2));
}

/// "Medium (%s) Type (%d)" and its suffix.
inline std::string typeKey(std::string_view name, std::size_t kind, std::string_view suffix) {
    // For "IRC", kind 2 and kTransparencySuffix the key is "Medium (IRC) Type (2) Transparency".
    // Kinds are numbered from 0, as they index the record's `types`.
    return "Medium (" + std::string(name) + ") Type (" + std::to_string(kind) + ")" + std::string(suffix);
}

/// A personal icon's key with its three-digit number: "... (000)".
inline std::string iconKey(std::string_view stem, int number) {
    std::string digits = std::to_string(number);
    // Pads but never cuts: 7 gives "007", and 1234 stays "1234", so large numbers still get
    // distinct keys.
    while (digits.size() < 3) {
        digits.insert(digits.begin(), '0');
    }
    return std::string(stem) + " (" + digits + ")";
}

}  // namespace talk::settings
