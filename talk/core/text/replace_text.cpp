/*
 * Finds a text by trying each position from the left, and builds both replacers on that one
 * search. Replacing every occurrence assembles a second string and swaps it in at the end, so
 * matches and word boundaries are judged on the original text throughout.
 */
#include "talk/core/text/replace_text.h"

#include "base/ascii.h"

namespace talk::text {
namespace {

bool matchesAt(std::string_view text, std::size_t pos, std::string_view word, SearchMode mode) {
    if (mode == SearchMode::Exact) {
        return text.compare(pos, word.size(), word) == 0;
    }
    return base::equalsFolded(text.substr(pos, word.size()), word);
}

bool isWordBoundary(std::string_view text, std::size_t pos, std::size_t length) {
    const bool before = pos == 0 || !base::isAsciiAlnum(text[pos - 1]);
    // The ends of the text count as boundaries, as does any character that is not an ASCII letter
    // or digit.
    const bool after = pos + length >= text.size() || !base::isAsciiAlnum(text[pos + length]);
    return before && after;
}

}  // namespace

std::size_t findText(std::string_view text, std::string_view word, std::size_t from, SearchMode mode,
                     WholeWord whole) {
    // An empty word would match without advancing, and replaceText would then loop forever; it
    // counts as not found instead.
    if (word.empty() || word.size() > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t pos = from; pos + word.size() <= text.size(); ++pos) {
        if (matchesAt(text, pos, word, mode) &&
            (whole == WholeWord::Off || isWordBoundary(text, pos, word.size()))) {
            return pos;
        }
    }
    return std::string_view::npos;
}

bool replaceText(std::string& text, std::string_view find, std::string_view replacement, SearchMode mode,
                 WholeWord whole) {
    std::size_t pos = findText(text, find, 0, mode, whole);
    if (pos == std::string::npos) {
        return false;
    }
    std::string out;
    out.reserve(text.size() + replacement.size());
    std::size_t copied = 0;
    while (pos != std::string::npos) {
        // Replacing "a" by "aa" in "aba": the matches at 0 and 2 give "aa", then "b" and "aa", so
        // "aabaa".
        out.append(text, copied, pos - copied);
        out += replacement;
        copied = pos + find.size();
        pos = findText(text, find, copied, mode, whole);
    }
    out.append(text, copied);
    text = std::move(out);
    return true;
}

bool replaceFirst(std::string& text, std::string_view find, std::string_view replacement, SearchMode mode) {
    const std::size_t pos = findText(text, find, 0, mode);
    if (pos == std::string::npos) {
        return false;
    }
    text.replace(pos, find.size(), replacement);
    return true;
}

}  // namespace talk::text
