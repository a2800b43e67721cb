#pragma once
/// The plain-text log of one window: a start line when it opens, one line per message, a close
/// line when it closes. Lines end in CR LF and are flushed one by one, so a viewer sees them at once.

#include <cstdio>
#include <functional>
#include <string>

#include "base/civil_time.h"

namespace talk::log {

/// How the log heads a session: queries and channels name the connection and the window,
/// consoles the connection only, other windows write no start line.
enum class LogKind { Conversation, Console, Other };

class SessionLog {
public:
    /// `now` gives the local time of the session lines.
    explicit SessionLog(std::function<base::CivilTime()> now) : now_(std::move(now)) {}
    ~SessionLog() { close(); }
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    /// Takes the window's path and names; a changed path (or lock) reopens at the next write.
    void configure(std::string path, LogKind kind, std::string connectionName, std::string windowName,
                   bool reopen = false);
    /// Opens and writes the start line; a failed open leaves the log closed (tried again later).
    void open();
    /// Writes the close line and closes; the window name of the close line was taken at configure.
    void close();
    void write(std::string_view line);

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    std::function<base::CivilTime()> now_;
    std::string path_;
    LogKind kind_ = LogKind::Other;
    std::string connectionName_;
    std::string windowName_;
    std::FILE* file_ = nullptr;
    bool reopen_ = false;
};

/// Whether a window logs, from its choice (0 always, 1 never, 2 the medium's default) and the
/// default of the medium's logging record. The resolved values 3 and 4 stand for 2 decided.
enum class LogChoice { Always = 0, Never = 1, Default = 2, DefaultOn = 3, DefaultOff = 4 };
LogChoice resolveLogChoice(LogChoice choice, bool mediumDefault);
inline bool logs(LogChoice choice) {
    return choice == LogChoice::Always || choice == LogChoice::DefaultOn;
}

}  // namespace talk::log
