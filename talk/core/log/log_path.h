#pragma once
/// Where a window's session log lives and what its lines say.

#include <functional>
#include <string>
#include <string_view>

#include "base/civil_time.h"

namespace talk::log {

inline constexpr std::size_t kMaxPath = 259;

/// "<directory>\<name>.log", the name keeping only printable ASCII other than \ / | : ? < > * and
/// the double quote, cut so that the path stays within kMaxPath characters; a reserved device
/// name gets a leading "_".
std::string buildLogPath(std::string_view directory, std::string_view name);

/// The log path of a window that no other open window writes: `buildLogPath` of the name, else of
/// the name with " (2)", " (3)" and so on. `taken` answers whether another window's log has that
/// path (compared without regard to case). A console and a query for the server's own messages,
/// or two consoles of one host, so never write into one file.
std::string uniqueLogPath(std::string_view directory, std::string_view name,
                          const std::function<bool(std::string_view path)>& taken);

/// The 24-character date of a log line, "Fri Dec 18 03:25:24 2026".
std::string logTime(const base::CivilTime& time);

std::string sessionStartLine(std::string_view connectionName, std::string_view windowName,
                             const base::CivilTime& time);
std::string consoleStartLine(std::string_view connectionName, const base::CivilTime& time);
std::string massMessageStartLine(std::string_view windowName, const base::CivilTime& time);
/// The close line with the two empty lines that follow it.
std::string sessionCloseLine(std::string_view windowName, const base::CivilTime& time);

}  // namespace talk::log
