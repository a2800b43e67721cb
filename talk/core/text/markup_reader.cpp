#include "talk/core/text/markup_reader.h"

#include "talk/core/text/percent_encoding.h"

namespace talk::text {
namespace {

constexpr std::size_t kColourCodeLength = 12;
constexpr std::size_t kSizeCodeLength = 6;
constexpr std::string_view kWebLinkStart = "<lc1.0:web:";

std::size_t parameterCodeLength(std::string_view markup, std::size_t pos, std::size_t head) {
    const std::size_t end = markup.find(kParameterEnd, pos + head);
    return end == std::string_view::npos ? markup.size() - pos : end + 1 - pos;
}

std::size_t codeLength(std::string_view markup, std::size_t pos) {
    const std::string_view rest = markup.substr(pos);
    if (rest.size() < 2) {
        return rest.size();
    }
    std::size_t length = 2;
    switch (rest[1]) {
        case '\\':
        case 's':
            length = 3;
            break;
        case 'f':
        case 'b':
            length = rest.size() > 2 && rest[2] == 'c' ? kColourCodeLength : 2;
            break;
        case 'x':
            length = kSizeCodeLength;
            break;
        case 'l':
            if (rest.size() > 2 && (rest[2] == 'b' || rest[2] == 'c')) {
                return parameterCodeLength(markup, pos, 3);
            }
            break;
        case 'p':
        case 'P':
            return parameterCodeLength(markup, pos, 2);
        default:
            break;
    }
    return length < rest.size() ? length : rest.size();
}

// The value of a web link code, decoded, or empty for other links.
std::string webLinkAddress(std::string_view code) {
    if (code.substr(0, kWebLinkStart.size()) != kWebLinkStart) {
        return {};
    }
    // Fields after the kind: "tooltip":spare:hand:value
    std::size_t pos = kWebLinkStart.size();
    if (pos >= code.size() || code[pos] != '"') {
        return {};
    }
    const std::size_t quoteEnd = code.find('"', pos + 1);
    if (quoteEnd == std::string_view::npos) {
        return {};
    }
    pos = quoteEnd + 1;
    for (int colons = 0; colons < 3 && pos != std::string_view::npos; ++colons) {
        pos = code.find(':', pos);
        if (pos != std::string_view::npos) {
            ++pos;
        }
    }
    if (pos == std::string_view::npos) {
        return {};
    }
    std::string_view value = code.substr(pos);
    if (!value.empty() && value.back() == kParameterEnd) {
        value.remove_suffix(1);
    }
    return percentDecode(value);
}

}  // namespace

MarkupStep stepMarkup(std::string_view markup, std::size_t pos) {
    const char c = markup[pos];
    if (c == kSoftBreak) {
        return {MarkupElement::SoftBreak, 1, 0};
    }
    if (c != '<') {
        return {MarkupElement::Plain, 1, c};
    }
    if (pos + 1 < markup.size() && markup[pos + 1] == '<') {
        return {MarkupElement::Plain, 2, '<'};
    }
    return {MarkupElement::Code, codeLength(markup, pos), 0};
}

bool isLinkStart(std::string_view markup, std::size_t pos) {
    return markup.size() > pos + 2 && markup[pos] == '<' && markup[pos + 1] == 'l' &&
           (markup[pos + 2] == 'c' || markup[pos + 2] == 'b');
}

bool isLinkEnd(std::string_view markup, std::size_t pos) {
    return markup.substr(pos, 3) == "<\\l";
}

std::string markupToPlain(std::string_view markup, LinkForm form) {
    std::string plain;
    plain.reserve(markup.size());
    for (std::size_t pos = 0; pos < markup.size();) {
        const MarkupStep step = stepMarkup(markup, pos);
        if (step.element == MarkupElement::Plain) {
            plain += step.plain;
        } else if (step.element == MarkupElement::Code && form == LinkForm::Written) {
            const std::string address = webLinkAddress(markup.substr(pos, step.length));
            if (!address.empty()) {
                plain += "(Link: " + address + ")";
            }
        }
        pos += step.length;
    }
    return plain;
}

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        out += c;
        if (c == '<') {
            out += '<';
        }
    }
    return out;
}

}  // namespace talk::text
