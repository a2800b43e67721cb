#pragma once
/// Reading and replacing the ini files whole. A replaced file is written beside the old one first
/// and takes its place only after a successful close, so a failed save never loses the old file.
/// `DiskFiles` works on the file system; tests keep the files in memory.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace irc {

class TextFiles {
public:
    virtual ~TextFiles() = default;
    /// The whole text of the file; none when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) = 0;
    /// The error that stopped the new text from being written and closed, with the old file
    /// untouched; empty when the file was replaced.
    virtual std::error_code replaceReporting(const std::string& path, std::string_view text) = 0;
    /// False, with the old file untouched, when the new text could not be written and closed.
    bool replace(const std::string& path, std::string_view text) { return !replaceReporting(path, text); }
};

class DiskFiles final : public TextFiles {
public:
    std::optional<std::string> read(const std::string& path) override;
    std::error_code replaceReporting(const std::string& path, std::string_view text) override;
};

}  // namespace irc
