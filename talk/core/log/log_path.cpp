/*
 * Turns a window's name into the path of its log file and words the start and close lines of a
 * session. Paths come from buildLogPath, which filters the name, guards device names and cuts to
 * length. uniqueLogPath calls it again with a number added for as long as its caller says the path
 * is taken. The line builders hold no state and each end their text in CR LF, so callers write the
 * result as it is.
 */
#include "talk/core/log/log_path.h"

#include <array>

#include "base/ascii.h"

namespace talk::log {
namespace {

constexpr std::string_view kDropped = "\\/|:?<>*\"";
constexpr std::string_view kExtension = ".log";
constexpr std::string_view kLineEnd = "\r\n";

// Only the part before the first dot counts, without regard to case: "con.txt" is reserved, and so
// is "lpt1". "COM0" and "COM10" are not, since the stem must be four characters ending in 1 to 9.
bool isReservedDevice(std::string_view name) {
    constexpr std::array<std::string_view, 4> kPlain = {"CON", "NUL", "AUX", "PRN"};
    const std::string_view stem = name.substr(0, name.find('.'));
    for (const std::string_view device : kPlain) {
        if (base::equalsFolded(stem, device)) {
            return true;
        }
    }
    return stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
           (base::equalsFolded(stem.substr(0, 3), "COM") || base::equalsFolded(stem.substr(0, 3), "LPT"));
}

}  // namespace

std::string buildLogPath(std::string_view directory, std::string_view name) {
    std::string kept;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126 && kDropped.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    // Checked after the filter, because dropping characters can make a device name: "C*ON" becomes
    // "CON" and then "_CON". The underscore goes in before the cut, so it counts towards the
    // length.
    if (isReservedDevice(kept)) {
        kept.insert(kept.begin(), '_');
    }
    // With the directory "C:\logs" fixed is 7 + 1 + 4 = 12, which leaves 247 characters for the
    // name. A directory that uses up the limit gives 0, as the unsigned subtraction would wrap.
    const std::size_t fixed = directory.size() + 1 + kExtension.size();
    const std::size_t room = fixed < kMaxPath ? kMaxPath - fixed : 0;
    if (kept.size() > room) {
        kept.resize(room);
    }
    return std::string(directory) + "\\" + kept + std::string(kExtension);
}

std::string uniqueLogPath(std::string_view directory, std::string_view name,
                          const std::function<bool(std::string_view path)>& taken) {
    std::string path = buildLogPath(directory, name);
    // More open windows than this never share a name; the bound keeps a path too long for any
    // number from searching for ever.
    constexpr int kMostCopies = 1000;
    // The path numbered 1000 is returned without being asked about.
    for (int copy = 2; copy <= kMostCopies && taken(path); ++copy) {
        const std::string suffix = " (" + std::to_string(copy) + ")";
        path = buildLogPath(directory, std::string(name) + suffix);
        // The number survives a name cut to fit the path.
        const std::size_t stem = path.size() - kExtension.size();
        const std::size_t nameStart = directory.size() + 1;
        // A long name loses its suffix in the cut, so the suffix overwrites the last characters
        // and the length stays the same. The first test keeps it from reaching into the directory.
        if (stem >= nameStart + suffix.size() &&
            path.compare(stem - suffix.size(), suffix.size(), suffix) != 0) {
            path.replace(stem - suffix.size(), suffix.size(), suffix);
        }
    }
    return path;
}

std::string logTime(const base::CivilTime& time) {
    return base::formatCtime(time);
}

// readReplayLines skips lines by the words "Session Start" and "Session Close", so a change of
// wording here must be made there too.
std::string sessionStartLine(std::string_view connectionName, std::string_view windowName,
                             const base::CivilTime& time) {
    return "Session Start (" + std::string(connectionName) + ":" + std::string(windowName) +
           "): " + logTime(time) + std::string(kLineEnd);
}

std::string consoleStartLine(std::string_view connectionName, const base::CivilTime& time) {
    return "Session Start (" + std::string(connectionName) + "): " + logTime(time) + std::string(kLineEnd);
}

std::string massMessageStartLine(std::string_view windowName, const base::CivilTime& time) {
    return "Session Start (Mass Message:" + std::string(windowName) + "): " + logTime(time) +
           std::string(kLineEnd);
}

std::string sessionCloseLine(std::string_view windowName, const base::CivilTime& time) {
    return "Session Close (" + std::string(windowName) + "): " + logTime(time) + std::string(kLineEnd) +
           std::string(kLineEnd) + std::string(kLineEnd);
}

}  // namespace talk::log
