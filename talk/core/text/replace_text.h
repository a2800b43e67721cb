#pragma once
/// The one text-replacement routine: every occurrence of a text, left to right, each replaced
/// once (a replacement is never searched again).

#include <cstddef>
#include <string>
#include <string_view>

namespace talk::text {

enum class SearchMode {
    IgnoreCase,  ///< ASCII letters compare without regard to case
    Exact,
};

enum class WholeWord { Off, On };

/// The position of `word` in `text` from `from`, or npos. With WholeWord::On a match must not
/// touch a letter or digit on either side.
std::size_t findText(std::string_view text, std::string_view word, std::size_t from, SearchMode mode,
                     WholeWord whole = WholeWord::Off);

/// Replaces every occurrence of `find` (which must not be empty) in `text`; true when any was.
bool replaceText(std::string& text, std::string_view find, std::string_view replacement,
                 SearchMode mode = SearchMode::Exact, WholeWord whole = WholeWord::Off);

/// Replaces only the first occurrence; true when there was one.
bool replaceFirst(std::string& text, std::string_view find, std::string_view replacement,
                  SearchMode mode = SearchMode::Exact);

}  // namespace talk::text
