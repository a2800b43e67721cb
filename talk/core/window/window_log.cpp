/*
 * Decides whether a window's lines reach a session log, names the log's file, and opens, replays
 * or displays it. The decision rests on `choice_`: an explicit on or off wins, and the undecided
 * value 2 is answered from the settings' record for the medium. `start` names the file even for a
 * window whose logging is off, because replaying and viewing need only the path. Menu choices go
 * through `choose`, which may turn the 2 into one of the two resolved defaults and then open or
 * close the file.
 */
#include "talk/core/window/window_log.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "base/civil_time.h"
#include "talk/core/log/log_path.h"
#include "talk/core/log/log_replay.h"
#include "talk/core/log/mass_message_log.h"

namespace talk::window {
namespace {

constexpr const char* kNoLogText =
    "Unable to find the requested log file.  If logging is off, you may turn it on in "
    "Preferences->Message History.";
constexpr const char* kNoLogCaption = "Log File Not Found";
constexpr const char* kViewerErrorCaption = "Error opening Log";

// Windows gives the bias as the minutes to add to local time to reach UTC, so the sign is turned
// and the minutes become seconds. One hour east of UTC with daylight time in force, -60 and -60
// add up to -120, which gives an offset of +7200 seconds. The zone is asked for on each call, so a
// log left open across a clock change follows it.
base::CivilTime localNow() {
    const std::time_t now = std::time(nullptr);
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    const long bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
    return base::civilFromUnix(static_cast<std::int64_t>(now), -static_cast<std::int64_t>(bias) * 60);
}

}  // namespace

WindowLog::WindowLog(WindowHost& host, ConnectionGroup& group, WindowType type, std::string name,
                     std::function<bool(std::string_view path)> taken,
                     std::function<void(std::string)> failure)
    : host_(host),
      group_(group),
      type_(type),
      name_(std::move(name)),
      taken_(std::move(taken)),
      log_(localNow) {
    log_.setFlusher(&host_.logFlusher());
    log_.setFailureSink(std::move(failure));
}

void WindowLog::configure() {
    if (!keepsSessionLog(type_)) {
        return;  // no path: nothing is written, replayed or shown
    }
    const settings::TalkSettings& settings = host_.settings();
    const std::string_view typeDirectory = type_ == WindowType::Channel   ? "Channel"
                                           : type_ == WindowType::Console ? "Console"
                                           : type_ == WindowType::Query   ? "Query"
                                                                          : "";
    // Takes the same arguments as the directory lookup below, so the folder is prepared before the
    // log is opened in it.
    log::createLogDirectories(settings, group_.mediumId(), typeDirectory);
    const std::string directory = log::logDirectory(settings, group_.mediumId(), typeDirectory);
    const log::LogKind kind = type_ == WindowType::Console ? log::LogKind::Console
                              : type_ == WindowType::Channel || type_ == WindowType::Query
                                  ? log::LogKind::Conversation
                                  : log::LogKind::Other;
    // A console's log is named for its connection, every other window's for its contact.
    const std::string logName =
        type_ == WindowType::Console ? group_.connectionName().value_or(name_) : name_;
    // `taken_` goes along with the wanted name so that two open windows do not end up writing the
    // same file. The connection name may be absent: a console's file is then named for the window,
    // and the log receives an empty string for the connection.
    log_.configure(log::uniqueLogPath(directory, logName, taken_), kind, group_.connectionName().value_or(""),
                   name_);
}

void WindowLog::start() {
    configure();
    if (logs()) {
        log_.open();
    }
}

bool WindowLog::logs() const {
    if (!keepsSessionLog(type_)) {
        return false;
    }
    if (choice_ == 0 || choice_ == kDefaultLogging) {
        return true;
    }
    if (choice_ == 1 || choice_ == kDefaultNotLogging) {
        return false;
    }
    if (!logsByMediumRecord(type_)) {
        return false;
    }
    // With `logForAll` set, the default medium's record speaks for all media. Otherwise the
    // medium's own record counts, and the default one steps in when it has none; with neither, the
    // window does not log.
    const settings::TalkSettings& settings = host_.settings();
    const settings::MediumLogSettings* record =
        settings.logRecord(settings.logForAll != 0 ? settings::kDefaultMedium : group_.mediumId());
    if (record == nullptr) {
        record = settings.logRecord(settings::kDefaultMedium);
    }
    if (record == nullptr) {
        return false;
    }
    switch (type_) {
        case WindowType::Console:
            return record->consoles != 0;
        case WindowType::Channel:
            return record->channels != 0;
        default:
            return record->queries != 0;
    }
}

std::vector<std::string> WindowLog::replayLines() {
    if (log_.path().empty()) {
        return {};
    }
    log_.flush();
    return log::readReplayLines(log_.path(), host_.settings().autoHistoryBuffer);
}

void WindowLog::startIfChosen() {
    // Resolving the 2 here freezes the default: later changes in the preferences no longer alter
    // what `logs` answers until the choice is set again.
    if (choice_ == 2) {
        choice_ = logs() ? kDefaultLogging : kDefaultNotLogging;
    }
    if (choice_ == 0 || choice_ == kDefaultLogging) {
        // Named afresh, since the settings, the connection's name or the paths used by other
        // windows may have changed since `start`.
        configure();
        log_.open();
    }
}

void WindowLog::choose(LoggingChoice chosen) {
    const auto change = window::chooseLogging(choice_, chosen);
    if (!change) {
        return;
    }
    choice_ = change->choice;
    if (change->start) {
        startIfChosen();
        // `startIfChosen` may just have replaced a 2. If the medium's record said no, the value is
        // now kDefaultNotLogging, and a log still open from an earlier choice is closed here.
        if (change->closeIfOff && choice_ == kDefaultNotLogging) {
            log_.close();
        }
    }
    if (change->close) {
        log_.close();
    }
}

void WindowLog::show(HWND owner) {
    // Lines still waiting to be written go to the file first, so that the viewer shows them too.
    log_.flush();
    const std::string path = log_.path();
    if (std::FILE* test = path.empty() ? nullptr : std::fopen(path.c_str(), "r")) {
        std::fclose(test);
    } else {
        ::MessageBoxA(owner, kNoLogText, kNoLogCaption, MB_OK);
        return;
    }
    // The quotes keep a path with spaces together as one argument.
    const std::string quoted = "\"" + path + "\"";
    const settings::TalkSettings& settings = host_.settings();
    const auto result = reinterpret_cast<std::intptr_t>(
        settings.viewerByAssociation == 0
            ? ::ShellExecuteA(owner, "open", settings.logViewer.c_str(), quoted.c_str(), nullptr, SW_SHOW)
            : ::ShellExecuteA(owner, "open", quoted.c_str(), nullptr, nullptr, SW_SHOW));
    if (result >= 32) {
        return;
    }
    switch (result) {
        case 0:
        case SE_ERR_OOM:
            ::MessageBoxA(owner, "There was not enough memory to complete the operation.",
                          kViewerErrorCaption, MB_OK);
            break;
        case SE_ERR_FNF:
        case SE_ERR_PNF:
            ::MessageBoxA(owner, kNoLogText, kNoLogCaption, MB_OK);
            break;
        case SE_ERR_SHARE:
            ::MessageBoxA(owner, "A sharing violation occurred.", kViewerErrorCaption, MB_OK);
            break;
        case SE_ERR_NOASSOC:
            ::MessageBoxA(
                owner,
                "Unable to find an external program to view log files.  You can specify one within the "
                "preferences.  A future version of Velloran will have a built in viewer, sorry for the "
                "inconvenience.",
                kViewerErrorCaption, MB_OK);
            break;
        default:
            break;
    }
}

}  // namespace talk::window
