/*
 * Decides whether and where a mass message is logged for a recipient without an open window, and
 * writes it there. The saved choices come first, and the talk settings answer where a choice is
 * left at default. The directories must be created before the append, which opens the file but
 * makes no folder. No state is kept between calls.
 */
#include "talk/core/log/mass_message_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "talk/core/log/log_path.h"

namespace talk::log {
namespace {

int choiceOrDefault(int value) {
    return value >= 0 && value <= 2 ? value : 2;
}

// An error is dropped here, and an existing directory is not one. A folder that could not be made
// shows when the file fails to open.
void createOne(const std::string& directory) {
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(directory), ignored);
}

}  // namespace

SavedChoices savedChoices(const settings::WindowSettingsFile& saved) {
    SavedChoices choices;
    // Without a saved location, logging and time stamps keep their default of 2.
    if (const std::optional<settings::Location> location = saved.location()) {
        choices.logging = choiceOrDefault((*location)[settings::kLoggingChoice]);
        // Only -1 is turned into the default here; other values pass through unchanged.
        choices.timeStamps =
            (*location)[settings::kTimeStampChoice] == -1 ? 2 : (*location)[settings::kTimeStampChoice];
    }
    choices.textFormatting = saved.features()[settings::kTextFormatting];
    return choices;
}

bool recipientLogs(const SavedChoices& choices, const settings::TalkSettings& settings, int mediumId) {
    // Choice 0 logs and 1 does not, whatever the medium's record says. Only 2 goes on to the
    // record, and a missing record means no log.
    if (choices.logging != 2) {
        return choices.logging == 0;
    }
    const settings::MediumLogSettings* record =
        settings.logRecord(settings.logForAll != 0 ? settings::kDefaultMedium : mediumId);
    return record != nullptr && record->queries != 0;
}

std::string logDirectory(const settings::TalkSettings& settings, int mediumId,
                         std::string_view typeDirectory) {
    std::string directory = settings.logDirectory;
    if (settings.logSubdirectoryPerMedium != 0) {
        const settings::MediumLogSettings* record = settings.logRecord(mediumId);
        // With both subdirectory settings on, a medium without a record and the type "Query" give
        // "<log directory>\Unknown Medium\Query".
        directory += "\\" + (record != nullptr ? record->name : std::string("Unknown Medium"));
    }
    if (settings.logSubdirectoryPerType != 0 && !typeDirectory.empty()) {
        directory += "\\" + std::string(typeDirectory);
    }
    return directory;
}

void createLogDirectories(const settings::TalkSettings& settings, int mediumId,
                          std::string_view typeDirectory) {
    // Parents come before children, as each call makes a single level.
    createOne(settings.logDirectory);
    if (settings.logSubdirectoryPerMedium != 0) {
        createOne(logDirectory(settings, mediumId, {}));
    }
    if (settings.logSubdirectoryPerType != 0 && !typeDirectory.empty()) {
        createOne(logDirectory(settings, mediumId, typeDirectory));
    }
}

std::string massMessageBlock(std::string_view windowName, std::string_view plainLine,
                             const base::CivilTime& time) {
    return massMessageStartLine(windowName, time) + std::string(plainLine) + "\r\n" +
           sessionCloseLine(windowName, time);
}

bool appendMassMessageLog(const std::string& path, std::string_view block) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(block.data(), 1, block.size(), file) == block.size();
    // The file is closed first in the expression so that it is closed even after a short write;
    // buffered bytes may also fail only at the close.
    return std::fclose(file) == 0 && written;
}

}  // namespace talk::log
