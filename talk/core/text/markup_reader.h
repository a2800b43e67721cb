#pragma once
/// Steps through inline markup one element at a time, so that transforms can tell the plain
/// characters of a line from its codes. "<<" is one plain "<"; a soft break mark is neither.

#include <cstddef>
#include <string>
#include <string_view>

namespace talk::text {

enum class MarkupElement {
    Plain,      ///< one plain character (the "<" of "<<" included)
    Code,       ///< a code such as "<h" or "<lc...\x01"
    SoftBreak,  ///< the byte 0x06, never drawn
};

struct MarkupStep {
    MarkupElement element = MarkupElement::Plain;
    std::size_t length = 1;  ///< bytes taken from the markup
    char plain = 0;          ///< the character, for a plain element
};

inline constexpr char kParameterEnd = '\x01';
inline constexpr char kSoftBreak = '\x06';

/// The element that starts at `pos` (which must be inside `markup`).
MarkupStep stepMarkup(std::string_view markup, std::size_t pos);

/// True when a code at `pos` opens a link or a nick link ("<lc", "<lb").
bool isLinkStart(std::string_view markup, std::size_t pos);
/// True when a code at `pos` ends a link ("<\l").
bool isLinkEnd(std::string_view markup, std::size_t pos);

enum class LinkForm {
    Hidden,   ///< links give only their text
    Written,  ///< a web link's address is written before its text as "(Link: %s)"
};

/// The plain characters of `markup`, every code dropped.
std::string markupToPlain(std::string_view markup, LinkForm form = LinkForm::Hidden);

/// Doubles every "<" so that `text` reads as plain characters.
std::string escapeMarkup(std::string_view text);

}  // namespace talk::text
