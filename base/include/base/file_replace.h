#pragma once
/// Writing a file whole without ever leaving half of it: the text goes to a temporary file in the
/// same directory, which replaces the old file only after it was written and closed successfully.
///
/// A temporary copy is named after the file and the writing process, "<name>.new<process id>" or
/// "<name>.new<process id>-<number>", so that a start can tell the copies a killed writer left
/// from those of a writer still at work.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace base {

/// Replaces the file at `path` with `contents` (bytes, written as they are). On failure returns
/// the error of the step that failed (a full disk is `std::errc::no_space_on_device`), leaves the
/// old file untouched and no temporary copy behind.
std::error_code replaceFileReporting(const std::filesystem::path& path, std::string_view contents);

/// `replaceFileReporting` as a yes or no.
inline bool replaceFile(const std::filesystem::path& path, std::string_view contents) {
    return !replaceFileReporting(path, contents);
}

/// A write of `bytes` to `path` that just failed with `error` (an errno value) found the disk full:
/// by that error, by the system's own code for the failure, or by the room left on the volume.
bool foundNoRoom(int error, const std::filesystem::path& path, std::uintmax_t bytes);

/// The process id in a temporary copy's file name, or nothing when the name is not one.
std::optional<std::uint32_t> leftoverCopyWriter(std::string_view fileName);

/// Removes the temporary copies in `directory` (not below it) whose writer `running` says is not
/// running; the number removed.
int removeLeftoverCopies(const std::filesystem::path& directory,
                         const std::function<bool(std::uint32_t processId)>& running);

/// The id of this process, as the copies' names carry it.
std::uint32_t currentProcessId();

}  // namespace base
