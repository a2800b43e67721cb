#include "base/file_replace.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace base {
namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    // Unique across threads (the counter) and across processes writing the same file (the id).
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += ".new" + std::to_string(currentProcessId()) + "-" + std::to_string(counter.fetch_add(1));
    return temporary;
}

/// The error the C library recorded for the step that just failed.
std::error_code lastError() {
    const int error = errno;
    return error != 0 ? std::error_code(error, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::uint32_t currentProcessId() {
#ifdef _WIN32
    return static_cast<std::uint32_t>(::_getpid());
#else
    return static_cast<std::uint32_t>(::getpid());
#endif
}

std::error_code replaceFileReporting(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path temporary = temporarySibling(path);
    std::error_code ignored;
    errno = 0;
#ifdef _WIN32
    std::FILE* file = ::_wfopen(temporary.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
#endif
    if (file == nullptr) {
        return lastError();
    }
    // A short write or a failed flush is what a full disk gives; the copy then goes at once, so
    // that no empty or cut copy is left beside the file.
    const bool written =
        std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() && std::fflush(file) == 0;
    std::error_code error = written ? std::error_code() : lastError();
    if (std::fclose(file) != 0 && !error) {
        error = lastError();
    }
    if (error && foundNoRoom(error.value(), path, contents.size())) {
        error = std::make_error_code(std::errc::no_space_on_device);
    }
    if (error) {
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

bool foundNoRoom(int error, const std::filesystem::path& path, std::uintmax_t bytes) {
    if (error == ENOSPC) {
        return true;
    }
#ifdef _WIN32
    // Not every C library turns the system's "disk full" into ENOSPC.
    constexpr unsigned long kDiskFull = 112;
    constexpr unsigned long kHandleDiskFull = 39;
    if (_doserrno == kDiskFull || _doserrno == kHandleDiskFull) {
        return true;
    }
#endif
    std::error_code failed;
    const auto room = std::filesystem::space(path.parent_path().empty() ? "." : path.parent_path(), failed);
    return !failed && room.available < bytes;
}

std::optional<std::uint32_t> leftoverCopyWriter(std::string_view fileName) {
    // Only copies of files with an extension, as every file the program replaces has one.
    const std::size_t marker = fileName.rfind(".new");
    if (marker == std::string_view::npos || fileName.substr(0, marker).find('.') == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = fileName.substr(marker + 4);
    const std::size_t dash = rest.find('-');
    const std::string_view id = rest.substr(0, dash);
    if (!allDigits(id) || (dash != std::string_view::npos && !allDigits(rest.substr(dash + 1)))) {
        return std::nullopt;
    }
    std::uint32_t processId = 0;
    if (std::from_chars(id.data(), id.data() + id.size(), processId).ec != std::errc()) {
        return std::nullopt;
    }
    return processId;
}

int removeLeftoverCopies(const std::filesystem::path& directory,
                         const std::function<bool(std::uint32_t processId)>& running) {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored)) {
            continue;
        }
        const auto writer = leftoverCopyWriter(entry->path().filename().string());
        if (writer && !running(*writer) && std::filesystem::remove(entry->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace base
