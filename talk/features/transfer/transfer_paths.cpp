#include "talk/features/transfer/transfer_paths.h"

#include "base/safe_name.h"

namespace talk::transfer {
namespace {

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

}  // namespace

std::vector<std::string> downloadFolders(const FolderSettings& settings, std::string_view medium,
                                         std::string_view localNick, std::string_view remoteNick) {
    std::vector<std::string> folders{withSeparator(settings.directory)};
    const std::pair<bool, std::string_view> parts[] = {
        {settings.perMedium, medium},
        {settings.perLocalNick, localNick},
        {settings.perSender, remoteNick},
    };
    for (const auto& [wanted, name] : parts) {
        if (wanted) {
            folders.push_back(folders.back() + base::safeFileName(name) + "\\");
        }
    }
    return folders;
}

std::string offeredBaseName(std::string_view offered) {
    const std::size_t cut = offered.find_last_of("\\/");
    return base::safeFileName(cut == std::string_view::npos ? offered : offered.substr(cut + 1));
}

std::optional<std::string> localPathFor(std::string_view folder, std::string_view offered) {
    std::string path = std::string(folder) + offeredBaseName(offered);
    if (path.size() > kLongestLocalPath) {
        return std::nullopt;
    }
    return path;
}

std::string quoteArgument(std::string_view argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string_view pathBaseName(std::string_view path) {
    // Windows takes either separator, and a typed path often has forward ones.
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos || cut + 1 == path.size()) {
        return path;
    }
    return path.substr(cut + 1);
}

}  // namespace talk::transfer
