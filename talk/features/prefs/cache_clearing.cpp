/*
 * Drops two cached sections from the ini text line by line, then writes the result first to a copy
 * and after that over the original.
 */
#include "talk/features/prefs/cache_clearing.h"

#include <array>
#include <optional>

#include "base/file_read.h"
#include "base/file_replace.h"

namespace talk::prefs {
namespace {

constexpr std::array<std::string_view, 2> kCacheSections = {"[ChannelLocation]", "[Container]"};

}  // namespace

std::string withoutWindowCache(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool skipping = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        // The line keeps its newline, and a last line without one ends at the end of the text.
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(start, end - start);
        start = end;
        if (line.starts_with('[')) {
            // Each header decides afresh: in "[A]", "[Container]", "x=1", "[B]" the second and
            // third lines go and "[B]" is kept again.
            skipping = false;
            for (const std::string_view header : kCacheSections) {
                skipping = skipping || line.starts_with(header);
            }
        }
        if (!skipping) {
            kept += line;
        }
    }
    return kept;
}

std::string cacheCopyPath(std::string_view temporaryDirectory) {
    return std::string(temporaryDirectory) + "\\cache.ini";
}

bool clearWindowCache(const std::filesystem::path& talkIni, const std::filesystem::path& copy) {
    const std::optional<std::string> text = base::readFile(talkIni);
    if (!text) {
        return false;
    }
    const std::string filtered = withoutWindowCache(*text);
    // If the copy fails, && stops before talk.ini is touched.
    return base::replaceFile(copy, filtered) && base::replaceFile(talkIni, filtered);
}

}  // namespace talk::prefs
