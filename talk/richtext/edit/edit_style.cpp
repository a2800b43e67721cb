#include "richtext/edit/edit_style.h"

#include "richtext/layout/line_measure.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {

bool applyEditStyle(std::string_view markup, std::size_t pos, EditStyle& style) {
    const Code code = readCode(markup, pos);
    TextStyle text{style.size, style.bold, style.italic, style.underline};
    if (applyTextStyle(code, text)) {
        style.size = text.size;
        style.bold = text.bold;
        style.italic = text.italic;
        style.underline = text.underline;
        return true;
    }
    switch (code.type) {
        case CodeType::TextColour:
        case CodeType::BackColour: {
            // The 999 escape returns to the colour a line starts with: no colour of its own.
            std::string& colour = code.type == CodeType::TextColour ? style.textColour : style.backColour;
            colour =
                code.number == kColourRestore ? std::string() : std::string(markup.substr(pos, code.length));
            return true;
        }
        default:
            return false;
    }
}

EditStyle getStyleInText(std::string_view markup, std::size_t position) {
    EditStyle style;
    for (std::size_t pos = 0; pos < markup.size() && pos < position;) {
        const std::size_t length = readCode(markup, pos).length;
        if (pos + length > position) {
            break;  // a code that the position cuts has not taken effect
        }
        applyEditStyle(markup, pos, style);
        pos += length;
    }
    return style;
}

std::string reopenCodes(const EditStyle& style) {
    return styleChange(EditStyle{}, style);
}

std::string closeCodes(const EditStyle& style) {
    std::string out;
    out += style.bold ? "<\\h" : "";
    out += style.underline ? "<\\u" : "";
    out += style.italic ? "<\\e" : "";
    return out;
}

std::string styleChange(const EditStyle& from, const EditStyle& to) {
    std::string out;
    if (from.bold != to.bold) {
        out += to.bold ? "<h" : "<\\h";
    }
    if (from.underline != to.underline) {
        out += to.underline ? "<u" : "<\\u";
    }
    if (from.italic != to.italic) {
        out += to.italic ? "<e" : "<\\e";
    }
    if (from.size != to.size) {
        out += sizeCode(to.size);
    }
    if (from.backColour != to.backColour) {
        out += to.backColour.empty() ? "<bc999000000" : to.backColour;
    }
    if (from.textColour != to.textColour) {
        out += to.textColour.empty() ? "<fc999000000" : to.textColour;
    }
    return out;
}

std::string keepCodesOnly(std::string_view markup) {
    std::string out;
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        if (code.isCode() && !code.isItem()) {
            out.append(markup.substr(pos, code.length));
        }
        pos += code.length;
    }
    return out;
}

}  // namespace richtext
