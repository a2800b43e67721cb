#pragma once
/// Reading a file whole, as bytes.

#include <filesystem>
#include <optional>
#include <string>

namespace base {

/// The file's bytes as they are; nothing when it cannot be opened or a read fails on the way.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace base
