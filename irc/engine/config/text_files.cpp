#include "irc/engine/config/text_files.h"

#include "base/file_replace.h"

#include <fstream>
#include <iterator>

namespace irc {

std::optional<std::string> DiskFiles::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

bool DiskFiles::replace(const std::string& path, std::string_view text) {
    return base::replaceFile(path, text);
}

}  // namespace irc
