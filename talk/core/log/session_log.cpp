/*
 * Writes a window's log lines to its file, in bursts when a flusher is set. A line goes from write
 * into pending_, and flush moves pending_ to the file as a whole or leaves it for another try. The
 * flusher keeps pointers to logs with waiting lines and flushes them in one round when the owner's
 * timer calls flushAll. A failure passes through failed, which trims the kept lines and either
 * asks for another round or tells the sink directly.
 */
#include "talk/core/log/session_log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/ascii.h"
#include "base/file_replace.h"
#include "talk/core/log/log_path.h"

namespace talk::log {

void LogFlusher::due(SessionLog& log) {
    // A log is listed once however often it asks, and the timer is started once per round.
    if (std::ranges::find(due_, &log) == due_.end()) {
        due_.push_back(&log);
    }
    if (!armed_) {
        armed_ = true;
        arm_();
    }
}

void LogFlusher::forget(const SessionLog& log) {
    std::erase(due_, &log);
}

void LogFlusher::flushAll() {
    // Cleared before the flushes, so that a log that fails in this round can start the timer for
    // the next one.
    armed_ = false;
    // Taken first: a log that is written while it flushes asks again.
    const std::vector<SessionLog*> due = std::exchange(due_, {});
    for (SessionLog* log : due) {
        log->flush();
        log->tellFailure();
    }
}

SessionLog::~SessionLog() {
    close();
    if (flusher_ != nullptr) {
        flusher_->forget(*this);
    }
}

void SessionLog::configure(std::string path, LogKind kind, std::string connectionName, std::string windowName,
                           bool reopen) {
    // A path that differs only in case counts as the same file and does not reopen the log.
    if (!base::equalsFolded(path, path_) || reopen) {
        reopen_ = true;
    }
    path_ = std::move(path);
    kind_ = kind;
    connectionName_ = std::move(connectionName);
    windowName_ = std::move(windowName);
}

void SessionLog::open() {
    if (sessionOpen_) {
        if (!reopen_) {
            return;
        }
        close();
    }
    if (path_.empty()) {
        return;
    }
    reopen_ = false;
    failing_ = false;
    // Binary, with CR LF written by hand, so the file reads the same on every system.
    file_ = std::fopen(path_.c_str(), "ab+");
    if (file_ == nullptr) {
        return;
    }
    sessionOpen_ = true;
    std::string start;
    if (kind_ == LogKind::Conversation) {
        start = sessionStartLine(connectionName_, windowName_, now_());
    } else if (kind_ == LogKind::Console) {
        start = consoleStartLine(connectionName_, now_());
    }
    pending_.insert(0, start);
    flush();
}

void SessionLog::close() {
    if (!sessionOpen_) {
        return;
    }
    // Cleared before the last flush, so that a failure there is told at once and not queued for a
    // round the log will not see.
    sessionOpen_ = false;
    pending_ += sessionCloseLine(windowName_, now_());
    flush();  // a last try; what still fails goes with the session
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    pending_.clear();
    failing_ = false;
    untold_.reset();
}

void SessionLog::write(std::string_view line) {
    // While failing, a wanted reopen waits, because open would close the session and discard the
    // lines kept for the next try.
    if ((!sessionOpen_ || reopen_) && !failing_) {
        open();
    }
    if (!sessionOpen_) {
        return;
    }
    const bool wasEmpty = pending_.empty();
    pending_ += line;
    pending_ += "\r\n";
    // A failing log does not try again at each line over the limit, but waits for the flusher's
    // round.
    if (flusher_ == nullptr || (pending_.size() >= kFlushBytes && !failing_)) {
        flush();
    } else if (wasEmpty) {
        flusher_->due(*this);
    }
}

void SessionLog::flush() {
    if (pending_.empty()) {
        return;
    }
    if (file_ == nullptr) {
        file_ = std::fopen(path_.c_str(), "ab+");  // again after a failure
        if (file_ == nullptr) {
            failed(errno);
            return;
        }
    }
    std::fseek(file_, 0, SEEK_END);
    // The length before the write is what the file is cut back to if the write fails.
    const long before = std::ftell(file_);
    errno = 0;
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() ||
        std::fflush(file_) != 0) {
        // Saved before fclose, which may change errno.
        const int error = errno;
        std::fclose(std::exchange(file_, nullptr));
        // Back to the end of the last whole line, so that the file never stops in the middle of one.
        if (before >= 0) {
            std::error_code ignored;
            std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(before), ignored);
        }
        failed(error);
        return;
    }
    pending_.clear();
    failing_ = false;
}

void SessionLog::failed(int error) {
    if (!failing_) {
        failing_ = true;
        const std::string reason = base::foundNoRoom(error, path_, pending_.size()) ? "disk full"
                                   : error != 0 ? std::generic_category().message(error)
                                                : "write failed";
        untold_ = "Could not write " + path_ + ": " + reason;
    }
    if (pending_.size() > kKeptBytes) {
        // The oldest lines go, whole, so that what is kept still starts a line.
        const std::size_t cut = pending_.find("\r\n", pending_.size() - kKeptBytes);
        pending_.erase(0, cut == std::string::npos ? pending_.size() : cut + 2);
    }
    if (flusher_ != nullptr && sessionOpen_) {
        flusher_->retry(*this);
    } else {
        tellFailure();
    }
}

void SessionLog::tellFailure() {
    if (untold_ && failureSink_) {
        // The message is taken out before the sink is called, so it is told once.
        failureSink_(*std::exchange(untold_, std::nullopt));
    }
}

}  // namespace talk::log
