#pragma once
/// The narrow door to an ini file: talk.ini, the skin's colour file and the host's statistics
/// file. The Windows build reads and writes through the profile functions; tests and native code
/// use MemoryIni. Sections and keys compare without regard to ASCII case.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talk::settings {

class IniStore {
public:
    virtual ~IniStore() = default;
    /// The value of `key`, or nothing when the section or key is missing.
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view section, std::string_view key) = 0;
    /// True when the section holds at least one key.
    virtual bool hasSection(std::string_view section) const = 0;
    /// Why a write or removal since the last call did not reach the file ("disk full" or the
    /// like); nothing when all did. Asking forgets it.
    virtual std::optional<std::string> takeWriteFailure() { return std::nullopt; }
};

/// Longest text value read, as the profile functions read into a 260-byte buffer.
inline constexpr std::size_t kMaxIniText = 259;

/// A text value or `fallback`, cut to kMaxIniText characters.
std::string readText(const IniStore& ini, std::string_view section, std::string_view key,
                     std::string_view fallback);
/// An integer value: its leading decimal number (0 when it has none), or `fallback` when absent.
int readInt(const IniStore& ini, std::string_view section, std::string_view key, int fallback);
void writeInt(IniStore& ini, std::string_view section, std::string_view key, int value);

/// The leading decimal integer of `text` (after blanks, with an optional sign), or 0.
int leadingInt(std::string_view text);

/// Comma-separated integers into `values`, as a "%d,%d,..." scan reads them: the numbers before
/// the first one that is missing or not a number are taken; the other values stay as they were.
void scanNumbers(std::string_view text, std::span<int> values);

}  // namespace talk::settings
