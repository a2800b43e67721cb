#include "win32/ini_file.h"

#include <windows.h>

#include <mutex>

namespace win32 {
namespace {

constexpr DWORD kFirstBufferSize = 1024;

/// How often a finished copy tries to take the file's place while a reader elsewhere holds it open.
constexpr int kReplaceTries = 200;

/// One change or read of an ini file at a time in this process, so that none finds the file
/// between a copy and its taking the file's place.
std::mutex& fileLock() {
    static std::mutex lock;
    return lock;
}

bool replaceWithCopy(const std::string& copy, const std::string& path) {
    for (int tries = 0; tries < kReplaceTries; ++tries) {
        if (::MoveFileExA(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) {
            return false;
        }
        ::Sleep(1);  // another process is reading the file; it lets go within moments
    }
    return false;
}

/// Calls a profile reader with a growing buffer until the whole result fits. `slack` is how far
/// below the buffer size the reader's answer lies when it had to cut (1 for a value, 2 for a list).
template <typename Reader>
std::string readWhole(Reader reader, DWORD slack) {
    const std::lock_guard lock(fileLock());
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

template <typename Change>
bool IniFile::changeWhole(Change change) const {
    // The profile functions rewrite the file in place, line by line: a process killed meanwhile
    // would leave half of it. The change goes to a copy, which then takes the file's place whole.
    // The copy keeps one name in this process: the profile functions' cached view of it stays valid
    // as long as no other process has changed the file, which its time of writing shows.
    const std::lock_guard lock(fileLock());
    const DWORD attributes = ::GetFileAttributesA(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;  // as the profile functions would find it: not to be written
    }
    const std::string copy = path_ + ".new" + std::to_string(::GetCurrentProcessId());
    if (!::CopyFileA(path_.c_str(), copy.c_str(), FALSE) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        ::DeleteFileA(copy.c_str());  // a full disk leaves an empty or cut copy
        return false;
    }
    const bool changed = change(copy.c_str());
    if (!changed || !replaceWithCopy(copy, path_)) {
        ::DeleteFileA(copy.c_str());
        return false;
    }
    return true;
}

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
    const std::lock_guard lock(fileLock());
    return static_cast<int>(::GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, path_.c_str()));
}

bool IniFile::write(const std::string& section, const std::string& key, const std::string& value) const {
    return changeWhole([&](const char* file) {
        return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file) != FALSE;
    });
}

bool IniFile::writeInt(const std::string& section, const std::string& key, int value) const {
    return write(section, key, std::to_string(value));
}

bool IniFile::removeKey(const std::string& section, const std::string& key) const {
    return changeWhole([&](const char* file) {
        return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file) != FALSE;
    });
}

bool IniFile::removeSection(const std::string& section) const {
    return changeWhole([&](const char* file) {
        return ::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file) != FALSE;
    });
}

bool IniFile::writeSection(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keys) const {
    // The section's lines as the profile functions take them: "key=value", each ended by a NUL.
    std::string lines;
    for (const auto& [key, value] : keys) {
        lines += key + "=" + value;
        lines += '\0';
    }
    lines += '\0';
    return changeWhole([&](const char* file) {
        return ::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file) != FALSE &&
               (keys.empty() || ::WritePrivateProfileSectionA(section.c_str(), lines.c_str(), file) != FALSE);
    });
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
