#pragma once
/// The lines of a session log that a window shows again when it opens ("Auto History").

#include <string>
#include <vector>

namespace talk::log {

/// The conversation lines of the last `tailBytes` bytes of the log at `path` (all of a shorter
/// file), oldest first, without their line ends. The first line read is dropped, being possibly
/// the tail of a cut line, and so are the session start and close lines, lines with "***" and
/// empty lines; a line longer than 1023 bytes comes back in pieces of that size. No file: none.
std::vector<std::string> readReplayLines(const std::string& path, long tailBytes);

}  // namespace talk::log
