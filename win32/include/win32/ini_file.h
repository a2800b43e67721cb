#pragma once
/// One ini file read and written through the system's profile functions. Values are read whole,
/// however long they are. Each change replaces the file whole: a reader, or a process killed while
/// writing, finds the file as it was before the change or after it, never half of it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win32 {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    /// The value, or nothing when the key is absent.
    std::optional<std::string> find(const std::string& section, const std::string& key) const;
    std::string read(const std::string& section, const std::string& key,
                     std::string_view fallback = {}) const;
    /// Reads a number as the system does: leading digits (and sign), `fallback` when absent.
    int readInt(const std::string& section, const std::string& key, int fallback) const;

    bool write(const std::string& section, const std::string& key, const std::string& value) const;
    bool writeInt(const std::string& section, const std::string& key, int value) const;
    bool removeKey(const std::string& section, const std::string& key) const;
    bool removeSection(const std::string& section) const;
    /// Replaces the whole section with these keys in one change: a process killed meanwhile
    /// leaves the old section or the new one, never a section half written.
    bool writeSection(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keys) const;

    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;

private:
    template <typename Change>
    bool changeWhole(Change change) const;

    std::string path_;
};

}  // namespace win32
