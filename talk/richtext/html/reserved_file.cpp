/*
 * Claims a fresh, empty file for a received picture and hands back its path. The name is made safe
 * and split at its last dot, then the stem is cut so that even the longest numbered variant fits
 * the path limit. Candidates are tried in order through exclusive creation, so the file system
 * itself decides whether a name is free.
 */
#include <fcntl.h>

#include <cerrno>

#include "base/safe_name.h"
#include "richtext/html/html_import.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace richtext {
namespace {

constexpr std::size_t kMaxPath = 259;
constexpr int kMaxNumber = 9999;

enum class CreateResult { Created, Exists, Failed };

/// Creates an empty file that must not exist yet.
CreateResult createNew(const std::filesystem::path& path) {
#ifdef _WIN32
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes the check and the creation one step, so two callers can't both get the same
    // name.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
#endif
    if (fd < 0) {
        return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    }
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
    return CreateResult::Created;
}

}  // namespace

std::optional<std::filesystem::path> reservePictureFile(const std::filesystem::path& directory,
                                                        std::string_view name) {
    const std::string safe = base::safeFileName(name);
    const std::size_t dot = safe.rfind('.');
    // A dot at index 0 starts no extension: ".png" would be all stem, with ".png1" as its first
    // variant.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    std::string stem = hasExtension ? safe.substr(0, dot) : safe;
    const std::string extension = hasExtension ? safe.substr(dot) : std::string();
    // Room for the directory, a separator, ".9999" and the extension.
    const std::size_t directoryLength = directory.string().size() + 1;
    const std::size_t reserve = directoryLength + extension.size() + 5;
    // With a directory of 20 characters and ".png", reserve is 21 + 4 + 5 = 30, which leaves 229
    // for the stem. Stopping at 259 keeps the subtraction below from wrapping.
    if (reserve >= kMaxPath) {
        return std::nullopt;
    }
    if (stem.size() > kMaxPath - reserve) {
        stem.resize(kMaxPath - reserve);
    }
    for (int number = 0; number <= kMaxNumber; ++number) {
        std::string candidate = stem;
        if (number > 0) {
            candidate += hasExtension ? "." + std::to_string(number) : std::to_string(number);
        }
        candidate += extension;
        const std::filesystem::path path = directory / candidate;
        switch (createNew(path)) {
            case CreateResult::Created:
                return path;
            case CreateResult::Exists:
                continue;
            case CreateResult::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace richtext
