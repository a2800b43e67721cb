#pragma once
/// A mass message to a recipient that has no window open is logged as that window would log it:
/// its saved settings in talk.ini decide whether it logs and how its line looks, and the line is
/// written between a start and a close line into the recipient's log file.

#include <optional>
#include <string>
#include <string_view>

#include "base/civil_time.h"
#include "talk/core/settings/talk_settings.h"
#include "talk/core/settings/window_sections.h"

namespace talk::log {

/// The saved choices of a window without one open, as tri-states (0 on, 1 off, 2 default).
struct SavedChoices {
    int logging = 2;  ///< 2 also for a value outside 0 to 2 or none
    int textFormatting = 2;
    int timeStamps = 2;
};
SavedChoices savedChoices(const settings::WindowSettingsFile& saved);

/// Whether the recipient logs: its own choice, else the query flag of the medium's log record.
bool recipientLogs(const SavedChoices& choices, const settings::TalkSettings& settings, int mediumId);

/// The log directory of a medium's windows of one type ("Query", "Channel", "Console", or empty
/// for none), with the subdirectories the settings ask for. Nothing is created here.
std::string logDirectory(const settings::TalkSettings& settings, int mediumId,
                         std::string_view typeDirectory);

/// Creates the directories of `logDirectory`, one level each, as the log opens them.
void createLogDirectories(const settings::TalkSettings& settings, int mediumId,
                          std::string_view typeDirectory);

/// Start line, the plain line and the close line of one mass message.
std::string massMessageBlock(std::string_view windowName, std::string_view plainLine,
                             const base::CivilTime& time);

/// Appends the block to the file; false when it cannot be opened.
bool appendMassMessageLog(const std::string& path, std::string_view block);

}  // namespace talk::log
