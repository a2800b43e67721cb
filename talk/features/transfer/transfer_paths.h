#pragma once
/// Where a received file goes, and how a path is handed to another program. Every name that comes
/// from outside (medium, nicks, the offered file name) becomes one safe path component, so a file
/// always lands inside the download folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talk::transfer {

/// The longest local path a transfer may have.
inline constexpr std::size_t kLongestLocalPath = 1023;

struct FolderSettings {
    std::string directory;  ///< "Directory"
    bool perMedium = true;
    bool perLocalNick = true;
    bool perSender = false;
};

/// The download folder and, in order, each folder that has to exist: the directory, then the
/// medium, local nick and remote nick sub-folders the settings ask for. Every path ends in "\".
std::vector<std::string> downloadFolders(const FolderSettings& settings, std::string_view medium,
                                         std::string_view localNick, std::string_view remoteNick);

/// The name the offered file is stored under: its last part after "\" or "/", made safe.
std::string offeredBaseName(std::string_view offered);

/// The folder and the base name, or nothing when the path would be too long.
std::optional<std::string> localPathFor(std::string_view folder, std::string_view offered);

/// One argument by the Windows command-line rules: in double quotes, backslashes before a quote or
/// at the end doubled, quotes escaped.
std::string quoteArgument(std::string_view argument);

/// What follows the last backslash or slash of a path, or the whole path when nothing follows it.
std::string_view pathBaseName(std::string_view path);

}  // namespace talk::transfer
