#pragma once
/// The host's command line and the directories it names. `velloran.exe [--profile DIR]`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct CommandLine {
    std::optional<std::string> profile;
    std::string error;  ///< empty when the line was understood
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// Splits a Windows command line the way the C runtime does (quotes group, \" is a quote).
std::vector<std::string> splitCommandLine(std::string_view line);

/// A directory as the plug-ins expect it: forward slashes turned into backslashes, ending in one.
std::string asDirectory(std::string path);

/// True for "C:\..." and "\\server\...".
bool isAbsolutePath(std::string_view path);

}  // namespace host
