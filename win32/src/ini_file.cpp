#include "win32/ini_file.h"

#include <windows.h>

namespace win32 {
namespace {

constexpr DWORD kFirstBufferSize = 1024;

/// Calls a profile reader with a growing buffer until the whole result fits. `slack` is how far
/// below the buffer size the reader's answer lies when it had to cut (1 for a value, 2 for a list).
template <typename Reader>
std::string readWhole(Reader reader, DWORD slack) {
    std::string buffer(kFirstBufferSize, '\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = reader(buffer.data(), size);
        if (length + slack < size) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<std::string> splitNulList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = list.find('\0', start);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > start) {
            items.emplace_back(list, start, stop - start);
        }
        start = stop + 1;
    }
    return items;
}

}  // namespace

std::optional<std::string> IniFile::find(const std::string& section, const std::string& key) const {
    // Two different defaults tell an absent key from one whose value equals a default.
    static constexpr char kAbsentA[] = "\x01velloran-absent-a";
    static constexpr char kAbsentB[] = "\x01velloran-absent-b";
    auto readWith = [&](const char* fallback) {
        return readWhole(
            [&](char* buffer, DWORD size) {
                return ::GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buffer, size,
                                                  path_.c_str());
            },
            1);
    };
    std::string value = readWith(kAbsentA);
    if (value == kAbsentA && readWith(kAbsentB) == kAbsentB) {
        return std::nullopt;
    }
    return value;
}

std::string IniFile::read(const std::string& section, const std::string& key,
                          std::string_view fallback) const {
    auto value = find(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

int IniFile::readInt(const std::string& section, const std::string& key, int fallback) const {
    return static_cast<int>(::GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, path_.c_str()));
}

bool IniFile::write(const std::string& section, const std::string& key, const std::string& value) const {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) != FALSE;
}

bool IniFile::writeInt(const std::string& section, const std::string& key, int value) const {
    return write(section, key, std::to_string(value));
}

bool IniFile::removeKey(const std::string& section, const std::string& key) const {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, path_.c_str()) != FALSE;
}

bool IniFile::removeSection(const std::string& section) const {
    return ::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, path_.c_str()) != FALSE;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    return splitNulList(readWhole(
        [&](char* buffer, DWORD size) {
            return ::GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size, path_.c_str());
        },
        2));
}

std::vector<std::string> IniFile::sections() const {
    return splitNulList(
        readWhole([&](char* buffer,
                      DWORD size) { return ::GetPrivateProfileSectionNamesA(buffer, size, path_.c_str()); },
                  2));
}

}  // namespace win32
