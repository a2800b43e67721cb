#include "irc/engine/config/text_files.h"

#include "base/file_read.h"
#include "base/file_replace.h"

namespace irc {

std::optional<std::string> DiskFiles::read(const std::string& path) {
    return base::readFile(path);
}

bool DiskFiles::replace(const std::string& path, std::string_view text) {
    return base::replaceFile(path, text);
}

}  // namespace irc
