#pragma once
/// Searches over plain text and over the text runs of markup, and the Find walk over a display's
/// lines. ASCII letters alone fold; other bytes compare as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "richtext/layout/line_buffer.h"

namespace richtext {

/// Offset of the first match ignoring case.
std::optional<std::size_t> findNoCase(std::string_view text, std::string_view wanted);

/// Offset of the first match that stands as a whole word (no ASCII letter or digit on either side).
std::optional<std::size_t> findWord(std::string_view text, std::string_view word, bool caseSensitive);

/// True when one text run of the markup (the text between two codes) holds the word.
bool markupContainsWord(std::string_view markup, std::string_view word, bool caseSensitive, bool wholeWord);

/// Replaces the word in every text run, leaving every code where it stands.
std::string markupReplaceWord(std::string_view markup, std::string_view word, std::string_view replacement,
                              bool caseSensitive, bool wholeWord);

/// The next display line, from the first drawn one, that contains `text` (toward older lines when
/// `up`), wrapping around and searching the start line last; nothing in an empty display.
std::optional<int> findNextLine(const LineBuffer& lines, std::string_view text, bool matchCase, bool up);

}  // namespace richtext
