#pragma once
/// The local file of a DCC transfer over a Win32 file handle, binary and 64-bit throughout.

#include "irc/engine/dcc/file_transfer.h"

#include <windows.h>

#include "win32/unique_handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace irc::win32dcc {

enum class FileOpen {
    read,       ///< an existing file, for sending
    replace,    ///< created or truncated: the user chose this path
    createNew,  ///< only a file that does not exist yet
    append,     ///< an existing file, written at its end
};

class DccFile final : public dcc::FileSource, public dcc::FileSink {
public:
    /// The open file, or nothing when it cannot be opened in that mode.
    static std::unique_ptr<DccFile> open(const std::string& path, FileOpen mode);

    std::optional<std::uint64_t> size() const;
    bool seek(std::uint64_t position);
    std::optional<std::size_t> read(std::span<char> into) override;
    bool write(std::string_view bytes) override;

private:
    explicit DccFile(win32::File handle) : handle_(std::move(handle)) {}
    win32::File handle_;
};

}  // namespace irc::win32dcc
