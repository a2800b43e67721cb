/*
 * Hands whole-file reads and replacements to the base helpers and returns their results unchanged,
 * keeping no state between calls.
 */
#include "irc/engine/config/text_files.h"

#include "base/file_read.h"
#include "base/file_replace.h"

namespace irc {

std::optional<std::string> DiskFiles::read(const std::string& path) {
    return base::readFile(path);
}

std::error_code DiskFiles::replaceReporting(const std::string& path, std::string_view text) {
    return base::replaceFileReporting(path, text);
}

}  // namespace irc
