#pragma once
/// The transforms' view of markup: plain characters, codes and soft breaks, read through the
/// rich text's one scanner so that every reader agrees on where a code ends. "<<" is one plain
/// "<"; a soft break mark is neither.

#include <cstddef>
#include <string_view>

#include "richtext/markup/markup_scanner.h"

namespace talk::text {

using richtext::escapeMarkup;
using richtext::kParameterEnd;
using richtext::kSoftBreak;

enum class MarkupElement {
    Plain,      ///< one plain character (the "<" of "<<" and a paragraph end included)
    Code,       ///< a code such as "<h" or "<lc...\x01"
    SoftBreak,  ///< the byte 0x06, never drawn
};

struct MarkupStep {
    MarkupElement element = MarkupElement::Plain;
    std::size_t length = 1;  ///< bytes taken from the markup
    char plain = 0;          ///< the character, for a plain element
    richtext::CodeType type = richtext::CodeType::Plain;

    /// A code that opens a link or a nick link ("<lc", "<lb").
    bool opensLink() const {
        return type == richtext::CodeType::Link || type == richtext::CodeType::NickLink;
    }
    /// A code that ends a link ("<\l").
    bool endsLink() const { return type == richtext::CodeType::LinkEnd; }
};

/// The element that starts at `pos` (which must be inside `markup`).
MarkupStep stepMarkup(std::string_view markup, std::size_t pos);

}  // namespace talk::text
