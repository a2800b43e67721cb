/*
 * Turns received bytes into lines and lets a test wait for the one it expects. The receiving side
 * calls feed and markClosed while tests block in await or awaitClosed; one mutex guards the state,
 * and a condition variable announces changes. A matcher judges each line and fills in its groups.
 * The search position only moves forward, so expectations follow the order of arrival. After one
 * failed wait, later ones no longer wait but still examine what has come.
 */
#include "line_inbox.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace support::detail {

namespace {

LineMatcher fromRegex(std::string_view pattern, bool whole) {
    // Compiled once, when the matcher is made, so a malformed pattern throws there and not in the
    // middle of a wait.
    return [expression = std::regex(pattern.begin(), pattern.end()), whole](
               const std::string& line, std::vector<std::string>& groups) {
        std::smatch match;
        if (!(whole ? std::regex_match(line, match, expression)
                    : std::regex_search(line, match, expression))) {
            return false;
        }
        // Copied into strings, as the match only points into the line. A group that took no part
        // becomes an empty text.
        groups.assign(match.begin(), match.end());
        return true;
    };
}

}  // namespace

LineMatcher exactly(std::string line) {
    return [line = std::move(line)](const std::string& candidate, std::vector<std::string>& groups) {
        // The whole line serves as group 0, as it does for a regular expression.
        groups = {candidate};
        return candidate == line;
    };
}

LineMatcher startingWith(std::string prefix) {
    return [prefix = std::move(prefix)](const std::string& candidate, std::vector<std::string>& groups) {
        groups = {candidate};
        return candidate.starts_with(prefix);
    };
}

LineMatcher matchingWhole(std::string_view pattern) {
    return fromRegex(pattern, true);
}
LineMatcher containing(std::string_view pattern) {
    return fromRegex(pattern, false);
}

std::vector<std::string> LineInbox::feed(std::string_view bytes) {
    std::vector<std::string> completed;
    {
        const std::lock_guard lock(mutex_);
        // Blocks may split a line anywhere: "US" and then "ER b\r\n" give "USER b". The CR is
        // looked for in the joined text, so it is also removed when its LF comes in a later block.
        for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
            unfinished_.append(bytes.substr(0, end));
            bytes.remove_prefix(end + 1);
            if (unfinished_.ends_with('\r')) {
                unfinished_.pop_back();
            }
            completed.push_back(std::move(unfinished_));
            unfinished_.clear();
        }
        unfinished_.append(bytes);
        lines_.insert(lines_.end(), completed.begin(), completed.end());
    }
    changed_.notify_all();
    return completed;
}

void LineInbox::markClosed() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

std::optional<MatchedLine> LineInbox::await(const LineMatcher& matcher, std::string_view wanted,
                                            std::chrono::milliseconds timeout, CallSite where) {
    std::unique_lock lock(mutex_);
    // One deadline covers the whole call, so lines that do not match cannot prolong it. After an
    // earlier failure it is already due, which spares a failing test the full timeout at every
    // further step.
    const auto deadline =
        std::chrono::steady_clock::now() + (failed_ ? std::chrono::milliseconds{0} : timeout);
    std::size_t next = position_;
    for (;;) {
        for (; next < lines_.size(); ++next) {
            std::vector<std::string> groups;
            if (matcher(lines_[next], groups)) {
                // Lines skipped on the way count as passed too; a later await does not see them.
                // On failure the position stays where it was.
                position_ = next + 1;
                return MatchedLine{lines_[next], std::move(groups)};
            }
        }
        if (closed_ || changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            // Lines may have come with the timeout or the close.
            if (next < lines_.size()) {
                continue;
            }
            break;
        }
    }
    failed_ = true;
    ADD_FAILURE_AT(where.file, where.line)
        << "Expected " << wanted << " from " << peer_ << ", but "
        << (closed_ ? "the connection closed first."
                    : "none came within " + std::to_string(timeout.count()) + " ms.")
        << "\n"
        << describeLocked();
    return std::nullopt;
}

bool LineInbox::awaitClosed(std::chrono::milliseconds timeout, CallSite where) {
    std::unique_lock lock(mutex_);
    // The search position is left alone, so lines that came before the close can still be expected
    // afterwards.
    if (changed_.wait_for(lock, failed_ ? std::chrono::milliseconds{0} : timeout,
                          [this] { return closed_; })) {
        return true;
    }
    failed_ = true;
    ADD_FAILURE_AT(where.file, where.line)
        << "Expected " << peer_ << " to close the connection within " << timeout.count() << " ms.\n"
        << describeLocked();
    return false;
}

std::vector<std::string> LineInbox::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

std::string LineInbox::unfinished() const {
    const std::lock_guard lock(mutex_);
    return unfinished_;
}

bool LineInbox::closed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

// The caller holds the mutex, so the members are read directly; lines() and unfinished() would
// lock it again.
std::string LineInbox::describeLocked() const {
    std::ostringstream text;
    if (lines_.empty()) {
        text << "No line was received.\n";
    } else {
        text << "Lines received (> marks where the search began):\n";
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            text << (i == position_ ? " > " : "   ") << (i + 1) << "  " << lines_[i] << "\n";
        }
        if (position_ == lines_.size()) {
            text << " > (the search began after the last line)\n";
        }
    }
    if (!unfinished_.empty()) {
        text << "Unfinished line (no LF yet): \"" << unfinished_ << "\"\n";
    }
    return text.str();
}

}  // namespace support::detail
