/*
 * Reads the end of a log file back as plain conversation lines, filtering out what the session log
 * wrote around them.
 */
#include "talk/core/log/log_replay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/ascii.h"

namespace talk::log {

std::vector<std::string> readReplayLines(const std::string& path, long tailBytes) {
    std::vector<std::string> lines;
    // Binary, so that the line ends and bytes come back as they were written.
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return lines;
    }
    // Seeking before the start of a file fails, so a file shorter than tailBytes is read from its
    // beginning.
    if (std::fseek(file, -tailBytes, SEEK_END) != 0) {
        std::fseek(file, 0, SEEK_SET);
    }
    char line[1024];
    bool first = true;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // Dropped even when reading began at the start of the file.
        if (std::exchange(first, false)) {
            continue;
        }
        std::string text = line;
        if (base::startsWithFolded(text, "Session Close") || base::startsWithFolded(text, "Session Start") ||
            text.find("***") != std::string::npos || text.empty() || text.front() == '\n' ||
            text.front() == '\r') {
            continue;
        }
        // Line ends are removed after the tests above, which look for them to recognise empty
        // lines.
        std::erase(text, '\n');
        std::erase(text, '\r');
        if (!text.empty()) {
            lines.push_back(std::move(text));
        }
    }
    std::fclose(file);
    return lines;
}

}  // namespace talk::log
