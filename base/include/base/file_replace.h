#pragma once
/// Writing a file whole without ever leaving half of it: the text goes to a temporary file in the
/// same directory, which replaces the old file only after it was written and closed successfully.

#include <filesystem>
#include <string_view>

namespace base {

/// Replaces the file at `path` with `contents` (bytes, written as they are). Returns false and
/// leaves the old file untouched when any step fails.
bool replaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace base
