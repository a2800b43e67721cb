#pragma once
/// Where a window's session log lives and what its lines say.

#include <string>
#include <string_view>

#include "base/civil_time.h"

namespace talk::log {

inline constexpr std::size_t kMaxPath = 259;

/// "<directory>\<name>.log", the name keeping only printable ASCII other than \ / | : ? < > * and
/// the double quote, cut so that the path stays within kMaxPath characters; a reserved device
/// name gets a leading "_".
std::string buildLogPath(std::string_view directory, std::string_view name);

/// The 24-character date of a log line, "Fri Dec 18 03:25:24 2026".
std::string logTime(const base::CivilTime& time);

std::string sessionStartLine(std::string_view connectionName, std::string_view windowName,
                             const base::CivilTime& time);
std::string consoleStartLine(std::string_view connectionName, const base::CivilTime& time);
std::string massMessageStartLine(std::string_view windowName, const base::CivilTime& time);
/// The close line with the two empty lines that follow it.
std::string sessionCloseLine(std::string_view windowName, const base::CivilTime& time);

}  // namespace talk::log
