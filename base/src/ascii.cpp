/*
 * Folds ASCII letters one byte at a time and builds the comparison, the prefix test and the hash
 * on that folding. Equality goes through `compareFolded`, and `FoldedHash` uses the same
 * `toAsciiLower`, so names that compare equal also hash equal; a change to the folding has to
 * reach both.
 */
#include "base/ascii.h"

#include <algorithm>

namespace base {

std::string toAsciiLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) { return toAsciiLower(c); });
    return result;
}

std::string toAsciiUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) { return toAsciiUpper(c); });
    return result;
}

bool equalsFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareFolded(a, b) == 0;
}

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where `char` is
        // signed.
        const auto x = static_cast<unsigned char>(toAsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(toAsciiLower(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // The common part matched, so the shorter text goes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

bool startsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsFolded(text.substr(0, prefix.size()), prefix);
}

std::size_t FoldedHash::operator()(std::string_view text) const {
    // FNV-1a over the folded bytes.
    std::size_t hash = static_cast<std::size_t>(14695981039346656037ULL);
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(toAsciiLower(c));
        hash *= static_cast<std::size_t>(1099511628211ULL);
    }
    return hash;
}

}  // namespace base
