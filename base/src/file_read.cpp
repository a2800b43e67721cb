/*
 * Opens in binary mode so that no line-end translation alters the bytes; an empty file yields an
 * empty string, not `nullopt`.
 */
#include "base/file_read.h"

#include <fstream>
#include <iterator>

namespace base {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace base
