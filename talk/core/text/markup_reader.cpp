/*
 * Turns the code that the rich text's scanner finds at a position into one of three elements,
 * passing on its length so that a caller can step to the next one.
 */
#include "talk/core/text/markup_reader.h"

namespace talk::text {

MarkupStep stepMarkup(std::string_view markup, std::size_t pos) {
    const richtext::Code code = richtext::readCode(markup, pos);
    switch (code.type) {
        case richtext::CodeType::Plain:
        case richtext::CodeType::ParagraphEnd:
            return {MarkupElement::Plain, code.length, markup[pos], code.type};
        case richtext::CodeType::Literal:
            return {MarkupElement::Plain, code.length, '<', code.type};
        case richtext::CodeType::SoftBreak:
            return {MarkupElement::SoftBreak, code.length, 0, code.type};
        default:
            // Link openings and link ends arrive here too; only `type` still tells them apart.
            return {MarkupElement::Code, code.length, 0, code.type};
    }
}

}  // namespace talk::text
