#include "base/file_replace.h"

#include <atomic>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace base {
namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    // Unique across threads (the counter) and across processes writing the same file (the nonce).
    static std::atomic<unsigned> counter{0};
    static const unsigned nonce = std::random_device{}();
    std::filesystem::path temporary = path;
    temporary += ".new" + std::to_string(nonce) + "-" + std::to_string(counter.fetch_add(1));
    return temporary;
}

}  // namespace

bool replaceFile(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path temporary = temporarySibling(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace base
