/*
 * Loads the settings from an ini store, adds the records of one medium at a time, writes back the
 * groups marked dirty, and finds the record that serves a medium. loadSettings comes first and
 * creates the default records; loadMediumSettings then appends one log, display, window and font
 * record per medium, partly with the default's values as fallback. saveSettings walks the groups
 * and marks a group dirty again when its writes fail. The lookups at the end hand out pointers
 * into the record vectors, so such a pointer must not be kept across a call that adds records.
 */
#include "talk/core/settings/talk_settings.h"

#include <tuple>

#include "base/ascii.h"
#include "talk/core/settings/colour_table.h"
#include "talk/core/settings/settings_keys.h"

namespace talk::settings {
namespace {

void loadRow(TalkSettings& settings, const IniStore& ini, const SettingRow& row) {
    if (row.integer != nullptr) {
        int& value = settings.*row.integer;
        // The value already in the member is the fallback, so a default has to be in place before
        // the row is loaded.
        value = readInt(ini, row.section, row.key, value);
    } else {
        std::string& value = settings.*row.text;
        value = readText(ini, row.section, row.key, value);
    }
}

void saveRow(const TalkSettings& settings, IniStore& ini, const SettingRow& row) {
    if (row.text != nullptr) {
        ini.write(row.section, row.key, settings.*row.text);
    } else if (row.form == ValueForm::Flag) {
        // A value of 5 in memory is saved as 1; a Number row would save the 5.
        writeInt(ini, row.section, row.key, settings.*row.integer != 0 ? 1 : 0);
    } else {
        writeInt(ini, row.section, row.key, settings.*row.integer);
    }
}

void saveRowsOf(const TalkSettings& settings, IniStore& ini, SaveGroup group) {
    for (const SettingRow& row : kSettingRows) {
        if (row.group == group) {
            saveRow(settings, ini, row);
        }
    }
}

std::string directoryDefault(std::string_view directory, std::string_view leaf) {
    std::string path(directory);
    // The separator is added only where it is missing, so "C:\Talk" and "C:\Talk\" both give
    // "C:\Talk\logs" for the leaf "logs".
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path + std::string(leaf);
}

// The order left, top, width, height is the one in which loadWindowSetup scans the numbers back.
std::string rectangleText(const WindowTypeSetup& type) {
    return std::to_string(type.left) + "," + std::to_string(type.top) + "," + std::to_string(type.width) +
           "," + std::to_string(type.height);
}

void loadRecordRows(FontSettings& record, const IniStore& ini) {
    for (const RecordRow<FontSettings>& row : kFontRows) {
        const std::string key = recordKey(row.format, record.name);
        if (row.integer != nullptr) {
            record.*row.integer = readInt(ini, row.section, key, record.*row.integer);
        } else {
            record.*row.text = readText(ini, row.section, key, record.*row.text);
        }
    }
}

void loadRecordRows(MediumDisplaySettings& record, const IniStore& ini) {
    for (const RecordRow<MediumDisplaySettings>& row : kDisplayRows) {
        // Goes through `integer` without a test, which holds as long as every row of kDisplayRows
        // is a number.
        record.*row.integer =
            readInt(ini, row.section, recordKey(row.format, record.name), record.*row.integer);
    }
}

template <class Record>
void saveRecordRows(const Record& record, IniStore& ini, std::span<const RecordRow<Record>> rows) {
    for (const RecordRow<Record>& row : rows) {
        const std::string key = recordKey(row.format, record.name);
        if (row.integer != nullptr) {
            writeInt(ini, row.section, key, record.*row.integer);
        } else {
            ini.write(row.section, key, record.*row.text);
        }
    }
}

// The rows of a window setup's five values, then each kind's rectangle, transparency and
// container, with `rectangleDefault` for every kind's rectangle.
void loadWindowSetup(MediumWindowSetup& record, const IniStore& ini, const std::string& rectangleDefault) {
    for (const RecordRow<MediumWindowSetup>& row : kWindowSetupRows) {
        record.*row.integer =
            readInt(ini, kInitialWindowSetup, recordKey(row.format, record.name), record.*row.integer);
    }
    for (std::size_t kind = 0; kind < kWindowTypeCount; ++kind) {
        WindowTypeSetup& type = record.types[kind];
        const std::string rectangle =
            readText(ini, kInitialWindowSetup, typeKey(record.name, kind, ""), rectangleDefault);
        // The scan starts from the numbers the record already has, so a short text changes only
        // its leading part: "10,20" sets left and top and keeps width and height. The default
        // rectangle is used only when the key is missing altogether.
        std::array<int, 4> numbers = {type.left, type.top, type.width, type.height};
        scanNumbers(rectangle, numbers);
        std::tie(type.left, type.top, type.width, type.height) =
            std::tie(numbers[0], numbers[1], numbers[2], numbers[3]);
        type.transparency =
            readInt(ini, kInitialWindowSetup, typeKey(record.name, kind, kTransparencySuffix), 0);
        type.inContainer = readInt(ini, kInitialWindowSetup, typeKey(record.name, kind, kContainerSuffix), 0);
        // The name is read only for a kind that is in a container; otherwise containerName keeps
        // its initial state.
        if (type.inContainer != 0) {
            type.containerName = readText(ini, kInitialWindowSetup,
                                          typeKey(record.name, kind, kContainerNameSuffix), kMainContainer);
        }
    }
}

void saveWindowSetup(const MediumWindowSetup& record, IniStore& ini) {
    for (const RecordRow<MediumWindowSetup>& row : kWindowSetupRows) {
        writeInt(ini, kInitialWindowSetup, recordKey(row.format, record.name), record.*row.integer);
    }
    for (std::size_t kind = 0; kind < kWindowTypeCount; ++kind) {
        const WindowTypeSetup& type = record.types[kind];
        ini.write(kInitialWindowSetup, typeKey(record.name, kind, ""), rectangleText(type));
        writeInt(ini, kInitialWindowSetup, typeKey(record.name, kind, kTransparencySuffix),
                 type.transparency);
        writeInt(ini, kInitialWindowSetup, typeKey(record.name, kind, kContainerSuffix), type.inContainer);
        // Without a name nothing is written, and a name key already in the file stays. Loading
        // passes over it while the container value is 0.
        if (type.containerName) {
            ini.write(kInitialWindowSetup, typeKey(record.name, kind, kContainerNameSuffix),
                      *type.containerName);
        }
    }
}

// Writes the numbers in the order loadLogRecord reads them. It also supplies the fallback text for
// a new medium, which therefore goes through the same scan as a stored value.
std::string logValues(const MediumLogSettings& record) {
    return std::to_string(record.consoles) + "," + std::to_string(record.queries) + "," +
           std::to_string(record.channels);
}

void loadLogRecord(MediumLogSettings& record, const IniStore& ini, const std::string& fallback) {
    const std::string values = readText(ini, kLogging, recordKey(kLogMediumKey, record.name), fallback);
    // The fallback replaces a missing key as a whole, not single numbers: a stored "1" sets
    // consoles and leaves queries and channels at the record's own initial values.
    std::array<int, 3> numbers = {record.consoles, record.queries, record.channels};
    scanNumbers(values, numbers);
    record.consoles = numbers[0];
    record.queries = numbers[1];
    record.channels = numbers[2];
}

void loadPersonalIcons(TalkSettings& settings, const IniStore& ini, std::int64_t now) {
    // A count that is missing, zero or negative loads no icons.
    const int count = readInt(ini, kBuddyIcons, kPersonalIconCount, 0);
    for (int i = 0; i < count; ++i) {
        PersonalBuddyIcon icon;
        icon.mediumId = readInt(ini, kBuddyIcons, iconKey(kIconMedium, i), kDefaultMedium);
        const std::optional<std::string> stamp = ini.read(kBuddyIcons, iconKey(kIconTimestamp, i));
        // A missing timestamp becomes the load time, whereas one that is present but not a number
        // becomes 0.
        icon.timestamp = stamp ? leadingInt(*stamp) : now;
        const std::string realname = readText(ini, kBuddyIcons, iconKey(kIconRealname, i), kAbsent);
        if (!base::equalsFolded(realname, kAbsent)) {
            icon.realname = realname;
        }
        const std::string fileName = readText(ini, kBuddyIcons, iconKey(kIconFilename, i), kAbsent);
        if (base::equalsFolded(fileName, kAbsent)) {
            // The list closes up over dropped records, so an icon's index may differ from its
            // number in the file. If number 1 of 0, 1 and 2 has no file, number 2 becomes index 1
            // and is saved as 1 next time.
            continue;  // a record without its file is dropped
        }
        icon.fileName = fileName;
        settings.personalIcons.push_back(std::move(icon));
    }
}

void savePersonalIcons(const TalkSettings& settings, IniStore& ini) {
    writeInt(ini, kBuddyIcons, kPersonalIconCount, static_cast<int>(settings.personalIcons.size()));
    // Testing i-- > 0 before the body runs the unsigned index from size - 1 down to 0 and ends
    // without wrapping, also for an empty list.
    for (std::size_t i = settings.personalIcons.size(); i-- > 0;) {
        const PersonalBuddyIcon& icon = settings.personalIcons[i];
        const int number = static_cast<int>(i);
        writeInt(ini, kBuddyIcons, iconKey(kIconMedium, number), icon.mediumId);
        if (icon.realname) {
            ini.write(kBuddyIcons, iconKey(kIconRealname, number), *icon.realname);
        } else {
            // The number may have belonged to another icon before, whose realname would otherwise
            // be loaded for this one. A removed key reads back as absent.
            ini.remove(kBuddyIcons, iconKey(kIconRealname, number));
        }
        ini.write(kBuddyIcons, iconKey(kIconFilename, number), icon.fileName);
        ini.write(kBuddyIcons, iconKey(kIconTimestamp, number), std::to_string(icon.timestamp));
    }
}

template <class Record>
const Record* servingRecord(const std::vector<Record>& records, bool forAll, int mediumId) {
    // With `forAll` set the medium's own record is passed over, even if it exists. Without it
    // there is no fall back to the default record: an unknown medium gives null.
    const int wanted = forAll ? kDefaultMedium : mediumId;
    for (const Record& record : records) {
        if (record.mediumId == wanted) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace

std::string settingsPath(std::string_view configDirectory) {
    // No separator is added here, unlike in directoryDefault, so the directory must already end in
    // a backslash.
    return std::string(configDirectory) + "talk.ini";
}

TalkSettings loadSettings(const IniStore& ini, const SettingsEnvironment& environment) {
    TalkSettings settings;
    // These three defaults depend on the environment and must be set before the rows are loaded,
    // because loadRow takes the current value as its fallback.
    settings.logDirectory = directoryDefault(environment.configDirectory, "logs");
    settings.downloadDirectory = directoryDefault(environment.configDirectory, "downloads");
    settings.logViewer = directoryDefault(environment.windowsDirectory, "notepad.exe");
    for (const SettingRow& row : kSettingRows) {
        loadRow(settings, ini, row);
    }
    // Zero, a negative number or text without a leading number, which reads as 0, all become 1.
    if (settings.bufferSize < 1) {
        settings.bufferSize = 1;
    }

    FontSettings font{.name = std::string(kDefaultRecordName)};
    loadRecordRows(font, ini);
    settings.fontRecords.push_back(std::move(font));

    MediumLogSettings log{.name = std::string(kDefaultRecordName)};
    // Without a stored value, the default record logs queries and channels but not consoles.
    loadLogRecord(log, ini, "0,1,1");
    settings.logRecords.push_back(std::move(log));

    loadPersonalIcons(settings, ini, environment.now);

    MediumDisplaySettings display{.name = std::string(kDefaultRecordName)};
    loadRecordRows(display, ini);
    settings.displayRecords.push_back(std::move(display));

    MediumWindowSetup setup{.name = std::string(kDefaultRecordName)};
    loadWindowSetup(setup, ini, "40,60,340,320");
    settings.windowSetupRecords.push_back(std::move(setup));
    return settings;
}

bool loadMediumSettings(TalkSettings& settings, const IniStore& ini, std::string_view name, int mediumId) {
    // The four records of a medium are added together, so its log record alone shows that the
    // medium is already loaded. The test goes by id, not by name.
    if (settings.logRecord(mediumId) != nullptr) {
        return false;
    }
    // Points into logRecords, so it must be used before the push_back below, which may move the
    // records.
    const MediumLogSettings* defaultLog = settings.logRecord(kDefaultMedium);
    MediumLogSettings log{.name = std::string(name), .mediumId = mediumId};
    loadLogRecord(log, ini, defaultLog != nullptr ? logValues(*defaultLog) : "0,0,0");

    MediumDisplaySettings display{.name = std::string(name), .mediumId = mediumId};
    loadRecordRows(display, ini);

    std::string rectangle = "40,60,370,260";
    for (const MediumWindowSetup& record : settings.windowSetupRecords) {
        if (record.mediumId == kDefaultMedium) {
            // The default record's rectangle for kind 0 becomes the fallback for every kind of the
            // new medium, not just for its own kind 0.
            rectangle = rectangleText(record.types[0]);
            break;
        }
    }
    MediumWindowSetup setup{.name = std::string(name),
                            .mediumId = mediumId,
                            .applyToAllTypes = 1,
                            .showStatusWindows = base::equalsFolded(name, "IRC") ? 1 : 0};
    loadWindowSetup(setup, ini, rectangle);

    FontSettings font{.name = std::string(name), .mediumId = mediumId};
    loadRecordRows(font, ini);

    // Added only after all reading is done, which keeps the four lists in step and pointers into
    // them valid until here.
    settings.logRecords.push_back(std::move(log));
    settings.displayRecords.push_back(std::move(display));
    settings.windowSetupRecords.push_back(std::move(setup));
    settings.fontRecords.push_back(std::move(font));
    return true;
}

std::optional<std::string> saveSettings(const TalkSettings& settings, DirtyFlags& dirty, IniStore& ini,
                                        const SaveCompanions& companions) {
    // A group that did not reach the file stays dirty, so that the next save tries it again.
    std::optional<std::string> failure = ini.takeWriteFailure();
    std::optional<SettingsGroup> writing;
    // Charges a failure to the group written last. The text returned in the end is that of the
    // latest failure.
    const auto settle = [&] {
        if (auto failed = ini.takeWriteFailure()) {
            if (writing) {
                dirty[static_cast<std::size_t>(*writing)] = true;
            }
            failure = std::move(failed);
        }
    };
    const auto take = [&](SettingsGroup group) {
        // Must run before `writing` changes. If Display fails to reach the file, it is the take of
        // WordMatching that finds the failure and sets Display's flag again.
        settle();
        bool& flag = dirty[static_cast<std::size_t>(group)];
        const bool was = flag;
        // Cleared before the group is written; settle sets it again if a write fails.
        flag = false;
        writing = group;
        return was;
    };
    if (take(SettingsGroup::Windows)) {
        saveRowsOf(settings, ini, SaveGroup::Windows);
    }
    if (take(SettingsGroup::Display)) {
        saveRowsOf(settings, ini, SaveGroup::Display);
        // Keys are built from names, so records of the same name share them and the last one
        // written wins. Going backwards, that is the earliest record; the font records below go
        // forwards.
        for (auto record = settings.displayRecords.rbegin(); record != settings.displayRecords.rend();
             ++record) {
            saveRecordRows<MediumDisplaySettings>(*record, ini, kDisplayRows);
        }
    }
    // take stands first so that it runs in any case: the flag is cleared even when no function is
    // given to save the word matching.
    if (take(SettingsGroup::WordMatching) && companions.saveWordMatch) {
        companions.saveWordMatch();
    }
    if (take(SettingsGroup::Fonts)) {
        saveRowsOf(settings, ini, SaveGroup::Fonts);
        for (const FontSettings& record : settings.fontRecords) {
            saveRecordRows<FontSettings>(record, ini, kFontRows);
        }
    }
    if (take(SettingsGroup::Edit)) {
        saveRowsOf(settings, ini, SaveGroup::Edit);
    }
    if (take(SettingsGroup::Colors)) {
        saveRowsOf(settings, ini, SaveGroup::Colors);
        if (companions.colours != nullptr) {
            companions.colours->save(ini);
        }
    }
    if (take(SettingsGroup::InitialWindowSetup)) {
        saveRowsOf(settings, ini, SaveGroup::InitialWindowSetup);
        for (auto record = settings.windowSetupRecords.rbegin(); record != settings.windowSetupRecords.rend();
             ++record) {
            saveWindowSetup(*record, ini);
        }
    }
    if (take(SettingsGroup::Logging)) {
        saveRowsOf(settings, ini, SaveGroup::Logging);
        for (auto record = settings.logRecords.rbegin(); record != settings.logRecords.rend(); ++record) {
            ini.write(kLogging, recordKey(kLogMediumKey, record->name), logValues(*record));
        }
    }
    if (take(SettingsGroup::FileTransfers)) {
        saveRowsOf(settings, ini, SaveGroup::FileTransfers);
    }
    if (take(SettingsGroup::BuddyIcons)) {
        saveRowsOf(settings, ini, SaveGroup::BuddyIcons);
        savePersonalIcons(settings, ini);
    }
    // Settles the last group while `writing` still names it. After the reset, a failure of the
    // Always rows is reported but marks no group, and they are written again at the next save
    // anyway.
    settle();
    writing.reset();
    saveRowsOf(settings, ini, SaveGroup::Always);
    settle();
    return failure;
}

const MediumDisplaySettings* TalkSettings::displayFor(int id) const {
    return servingRecord(displayRecords, displayForAll != 0, id);
}

const MediumWindowSetup* TalkSettings::windowSetupFor(int id) const {
    return servingRecord(windowSetupRecords, windowSetupForAll != 0, id);
}

const FontSettings* TalkSettings::fontFor(int id) const {
    return servingRecord(fontRecords, fontsForAll != 0, id);
}

std::optional<WindowTypeSetup> TalkSettings::windowTypeSetup(int id, int type) const {
    const MediumWindowSetup* setup = windowSetupFor(id);
    if (setup == nullptr) {
        return std::nullopt;
    }
    // With applyToAllTypes set, kind 0 serves whatever `type` was asked for, even one out of
    // range. Otherwise the type must lie below both the record's own typeCount and the size of the
    // array.
    const int used = setup->applyToAllTypes != 0 ? 0 : type;
    if (used < 0 || used >= setup->typeCount || used >= static_cast<int>(kWindowTypeCount)) {
        return std::nullopt;
    }
    WindowTypeSetup result = setup->types[static_cast<std::size_t>(used)];
    // The setting is held once per medium, so it is copied into the result, which is a separate
    // copy that the caller may keep.
    result.showStatusWindows = setup->showStatusWindows;
    return result;
}

// Matches the id exactly and pays no heed to logForAll, unlike the other three lookups with their
// "for all" settings; a caller has to apply that itself.
const MediumLogSettings* TalkSettings::logRecord(int id) const {
    for (const MediumLogSettings& record : logRecords) {
        if (record.mediumId == id) {
            return &record;
        }
    }
    return nullptr;
}

// The log records double as the list of known mediums, for this lookup and for mediumId, so a
// medium's name is known once loadMediumSettings has added it.
std::string TalkSettings::mediumName(int id) const {
    if (const MediumLogSettings* record = logRecord(id)) {
        return record->name;
    }
    return id == kDefaultMedium ? "Velloran" : "Unknown Medium";
}

int TalkSettings::mediumId(std::string_view name) const {
    for (const MediumLogSettings& record : logRecords) {
        // Names compare without regard to ASCII case, and the first match wins. An unknown name
        // gives -1.
        if (base::equalsFolded(record.name, name)) {
            return record.mediumId;
        }
    }
    return -1;
}

}  // namespace talk::settings
