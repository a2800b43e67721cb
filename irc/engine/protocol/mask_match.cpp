#include "irc/engine/protocol/mask_match.h"

#include "base/ascii.h"

#include <vector>

namespace irc {

namespace {

bool isWildcard(char c) {
    return c == '*' || c == '%';
}

bool sameFolded(char a, char b) {
    return base::toAsciiUpper(a) == base::toAsciiUpper(b);
}

}  // namespace

bool matchMask(std::string_view mask, std::string_view text) {
    const std::size_t m = mask.size();
    const std::size_t n = text.size();
    const std::size_t width = n + 1;
    // matches[i * width + j]: does mask[i..] match text[j..]? Rows are filled from the mask's end,
    // since every step only looks at later mask positions.
    std::vector<char> matches((m + 1) * width, 0);
    // reach[j] of the row after a wildcard: the rest of the mask matches text[k..] for some k >= j
    // (within a run without blanks for "%").
    std::vector<char> anyFrom(width, 0);
    std::vector<char> anyInRun(width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> char& { return matches[i * width + j]; };

    for (std::size_t i = m + 1; i-- > 0;) {
        if (i < m && isWildcard(mask[i])) {
            const std::size_t after = i + 1;
            // Suffix ORs over the row after the wildcard, for starting points before the text's end.
            anyFrom[n] = 0;
            anyInRun[n] = 0;
            for (std::size_t k = n; k-- > 0;) {
                anyFrom[k] = static_cast<char>(at(after, k) || anyFrom[k + 1]);
                anyInRun[k] = static_cast<char>(text[k] != ' ' && (at(after, k) || anyInRun[k + 1]));
            }
            const bool restIsEmpty = after == m;
            for (std::size_t j = 0; j <= n; ++j) {
                if (j == n) {
                    at(i, j) = restIsEmpty;
                    continue;
                }
                if (mask[i] == '*') {
                    at(i, j) = static_cast<char>(anyFrom[j] || restIsEmpty);
                } else {
                    // "%" gives up at a blank, so the text is then not used up.
                    std::size_t blank = text.find(' ', j);
                    at(i, j) =
                        static_cast<char>(anyInRun[j] || (blank == std::string_view::npos && restIsEmpty));
                }
            }
            continue;
        }
        for (std::size_t j = 0; j <= n; ++j) {
            if (i == m || j == n) {
                at(i, j) = i == m && j == n;
                continue;
            }
            const char c = mask[i];
            if (c == '\\' && i + 1 < m) {
                at(i, j) = sameFolded(mask[i + 1], text[j]) && at(i + 2, j + 1);
            } else if (c == '?' || c == '~') {
                at(i, j) = at(i + 1, j + 1);
            } else {
                at(i, j) = sameFolded(c, text[j]) && at(i + 1, j + 1);
            }
        }
    }
    return at(0, 0) != 0;
}

}  // namespace irc
