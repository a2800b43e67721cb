#pragma once
/// The host's command line and the directories it names.
/// `velloran.exe [--profile DIR] [--command LINK]`: LINK is a link the shell hands over when the user
/// clicks one of the schemes registered for the program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct CommandLine {
    std::optional<std::string> profile;
    std::optional<std::string> command;
    std::string error;  ///< empty when the line was understood
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// What a link of the "aim" scheme asks for. Only "goim" is understood: it opens a private
/// conversation with the screen name, which is a valid IRC nick or the link is refused.
struct LinkAction {
    std::string nick;
};
std::optional<LinkAction> parseLink(std::string_view link);

/// Splits a Windows command line the way the C runtime does (quotes group, \" is a quote).
std::vector<std::string> splitCommandLine(std::string_view line);

/// A directory as the plug-ins expect it: forward slashes turned into backslashes, ending in one.
std::string asDirectory(std::string path);

/// True for "C:\..." and "\\server\...".
bool isAbsolutePath(std::string_view path);

}  // namespace host
