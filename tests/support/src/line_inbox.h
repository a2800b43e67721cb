#pragma once

#include "support/expectation.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support::detail {

/// Says whether a line is the one awaited, filling in the groups a pattern captured.
using LineMatcher = std::function<bool(const std::string& line, std::vector<std::string>& groups)>;

LineMatcher exactly(std::string line);
LineMatcher startingWith(std::string prefix);
/// The whole line matches the pattern.
LineMatcher matchingWhole(std::string_view pattern);
/// The pattern is found somewhere in the line.
LineMatcher containing(std::string_view pattern);

/// The lines one peer has sent, cut at LF with one CR before it removed, and a reading position
/// that each met expectation moves past the line that met it. A reader thread feeds it; the test's
/// thread waits on it.
class LineInbox {
public:
    /// `peer` names the sender in failure messages ("the client", "the server").
    explicit LineInbox(std::string peer) : peer_(std::move(peer)) {}

    /// Adds received bytes and returns the lines they completed.
    std::vector<std::string> feed(std::string_view bytes);
    void markClosed();

    /// Waits for a line at or after the reading position that `matcher` accepts and moves past it.
    /// On a timeout, or once the peer has closed, fails the test at `where` with everything the peer
    /// sent. After one failure later waits do not wait: the test has failed already, and each
    /// further step waiting out its timeout would only hide the first failure under the time.
    std::optional<MatchedLine> await(const LineMatcher& matcher, std::string_view wanted,
                                     std::chrono::milliseconds timeout, CallSite where);
    bool awaitClosed(std::chrono::milliseconds timeout, CallSite where);

    std::vector<std::string> lines() const;
    std::string unfinished() const;
    bool closed() const;

private:
    std::string describeLocked() const;

    const std::string peer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::string unfinished_;
    std::size_t position_ = 0;
    bool closed_ = false;
    bool failed_ = false;
};

}  // namespace support::detail
