#pragma once
/// The style in force at a position of edit-box markup, and the codes that restate or change it.
/// Every paragraph of the edit box is self-contained: its styles start off at its first byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace richtext {

struct EditStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;            ///< tenths of a point, 0 when none
    std::string textColour;  ///< the whole "<fc" code, empty when none
    std::string backColour;  ///< the whole "<bc" code, empty when none

    bool operator==(const EditStyle&) const = default;
};

/// The style that the codes of `markup` before `position` set.
EditStyle getStyleInText(std::string_view markup, std::size_t position);

/// Applies one code of `markup` at `pos` to `style`; false when it is no style code.
bool applyEditStyle(std::string_view markup, std::size_t pos, EditStyle& style);

/// The codes that turn a line start (everything off) into `style`: bold, underline, italic, size,
/// back colour, text colour.
std::string reopenCodes(const EditStyle& style);
/// The codes that close bold, underline and italic.
std::string closeCodes(const EditStyle& style);
/// The fewest codes that turn `from` into `to`.
std::string styleChange(const EditStyle& from, const EditStyle& to);

/// Only the codes of the text, in order (a pasted fragment's surroundings keep their styles).
std::string keepCodesOnly(std::string_view markup);

}  // namespace richtext
