#pragma once
/// The plain-text log of one window: a start line when it opens, one line per message, a close
/// line when it closes. Lines end in CR LF. A log with a flusher keeps a burst of lines in memory
/// and writes them together (a busy channel costs one file write per burst, not per line); one
/// without writes every line at once.
///
/// A write that fails (a full disk, a folder gone) takes back what it wrote of its lines, so the
/// file never ends in the middle of a line; the lines are kept (up to kKeptBytes) and tried again
/// at the flusher's later rounds, and the failure is told once, through the failure sink, until a
/// write succeeds again.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/civil_time.h"

namespace talk::log {

/// How the log heads a session: queries and channels name the connection and the window,
/// consoles the connection only, other windows write no start line.
enum class LogKind { Conversation, Console, Other };

class SessionLog;

/// The logs that hold lines not yet written. Their lines reach the file when a log has gathered
/// kFlushBytes, when it closes, and when the owner's timer calls `flushAll` once the burst is over;
/// so what a crash can lose is the last moment of a burst, never an older line.
class LogFlusher {
public:
    /// `arm` starts the owner's one-shot timer; it is asked again only after `flushAll`.
    explicit LogFlusher(std::function<void()> arm) : arm_(std::move(arm)) {}
    LogFlusher(const LogFlusher&) = delete;
    LogFlusher& operator=(const LogFlusher&) = delete;

    void due(SessionLog& log);
    void forget(const SessionLog& log);
    void flushAll();

private:
    friend class SessionLog;
    /// A failing log asks for a later round without its own new lines.
    void retry(SessionLog& log) { due(log); }

    std::function<void()> arm_;
    std::vector<SessionLog*> due_;
    bool armed_ = false;
};

class SessionLog {
    friend class LogFlusher;

public:
    /// What a log gathers before it writes without waiting for the flusher.
    static constexpr std::size_t kFlushBytes = 32 * 1024;
    /// What a failing log keeps for its next try; older lines go first.
    static constexpr std::size_t kKeptBytes = 256 * 1024;

    /// `now` gives the local time of the session lines.
    explicit SessionLog(std::function<base::CivilTime()> now) : now_(std::move(now)) {}
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    /// Takes the window's path and names; a changed path (or lock) reopens at the next write.
    void configure(std::string path, LogKind kind, std::string connectionName, std::string windowName,
                   bool reopen = false);
    /// Opens and writes the start line; a failed open leaves the log closed (tried again later).
    void open();
    /// Writes the close line and closes; the window name of the close line was taken at configure.
    void close();
    /// Keeps lines for `flusher` (which must outlive the log) instead of writing each at once.
    void setFlusher(LogFlusher* flusher) { flusher_ = flusher; }
    /// Told "Could not write PATH: REASON" once when writing starts to fail; called from the
    /// flusher's round (or from `write` without a flusher), never while a line is being written.
    void setFailureSink(std::function<void(std::string)> sink) { failureSink_ = std::move(sink); }
    void write(std::string_view line);
    /// Writes the lines kept so far; whoever reads the file first calls this.
    void flush();

    bool isOpen() const { return sessionOpen_; }
    /// The last write failed; the kept lines wait for the next try.
    bool failing() const { return failing_; }
    const std::string& path() const { return path_; }

private:
    /// A write or an open again after a failure did not succeed: the lines stay for the next try.
    void failed(int error);
    /// The failure, once, when there is a sink and nothing is being written.
    void tellFailure();

    std::function<base::CivilTime()> now_;
    std::string path_;
    LogKind kind_ = LogKind::Other;
    std::string connectionName_;
    std::string windowName_;
    std::FILE* file_ = nullptr;
    bool reopen_ = false;
    LogFlusher* flusher_ = nullptr;
    std::string pending_;  ///< lines written to the log and not yet to the file
    std::function<void(std::string)> failureSink_;
    bool failing_ = false;
    std::optional<std::string> untold_;  ///< the failure line not yet told
    bool sessionOpen_ = false;           ///< a start line was written and no close line yet
};

}  // namespace talk::log
