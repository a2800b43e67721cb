/*
 * Scans the line once from left to right, with the count of words so far deciding when splitting
 * stops.
 */
#include "irc/engine/dcc/command_words.h"

namespace irc::dcc {

std::optional<std::vector<std::string>> splitDccArgs(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            return words;
        }
        // The rest is taken verbatim, with its quotes and trailing blanks.
        if (words.size() == kLastSplitWord) {
            words.emplace_back(text.substr(at));
            return words;
        }
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            words.emplace_back(text.substr(at + 1, close - at - 1));
            // For "a b"c d the search from the closing quote skips c, giving the words a b and d.
            at = text.find(' ', close);
        } else {
            const std::size_t end = text.find(' ', at);
            words.emplace_back(text.substr(at, end - at));
            at = end;
        }
        if (at == std::string_view::npos) {
            return words;
        }
    }
}

}  // namespace irc::dcc
