#include "talk/core/log/session_log.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "talk/core/log/log_path.h"

namespace talk::log {

void LogFlusher::due(SessionLog& log) {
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
    armed_ = false;
    // Taken first: a log that is written while it flushes asks again.
    const std::vector<SessionLog*> due = std::exchange(due_, {});
    for (SessionLog* log : due) {
        log->flush();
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
    if (!base::equalsFolded(path, path_) || reopen) {
        reopen_ = true;
    }
    path_ = std::move(path);
    kind_ = kind;
    connectionName_ = std::move(connectionName);
    windowName_ = std::move(windowName);
}

void SessionLog::open() {
    if (file_ != nullptr) {
        if (!reopen_) {
            return;
        }
        close();
    }
    if (path_.empty()) {
        return;
    }
    reopen_ = false;
    // Binary, with CR LF written by hand, so the file reads the same on every system.
    file_ = std::fopen(path_.c_str(), "ab+");
    if (file_ == nullptr) {
        return;
    }
    std::string start;
    if (kind_ == LogKind::Conversation) {
        start = sessionStartLine(connectionName_, windowName_, now_());
    } else if (kind_ == LogKind::Console) {
        start = consoleStartLine(connectionName_, now_());
    }
    std::fwrite(start.data(), 1, start.size(), file_);
    std::fflush(file_);
}

void SessionLog::close() {
    if (file_ == nullptr) {
        return;
    }
    flush();
    const std::string line = sessionCloseLine(windowName_, now_());
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fclose(file_);
    file_ = nullptr;
}

void SessionLog::write(std::string_view line) {
    if (file_ == nullptr || reopen_) {
        open();
    }
    if (file_ == nullptr) {
        return;
    }
    const bool wasEmpty = pending_.empty();
    pending_ += line;
    pending_ += "\r\n";
    if (flusher_ == nullptr || pending_.size() >= kFlushBytes) {
        flush();
    } else if (wasEmpty) {
        flusher_->due(*this);
    }
}

void SessionLog::flush() {
    if (file_ == nullptr || pending_.empty()) {
        return;
    }
    // What does not fit on a full disk is dropped, not kept to grow without end.
    std::fwrite(pending_.data(), 1, pending_.size(), file_);
    std::fflush(file_);
    pending_.clear();
}

}  // namespace talk::log
