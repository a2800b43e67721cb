/*
 * Splits inline markup into codes and text, and writes codes back out. A "<" handed over by
 * readCode is measured here by its selector: either a fixed length or a search for the closing
 * 0x01. Parsing keeps no state between calls; a caller moves on by the returned length, which is
 * at least one byte, as the loops in tokenizeMarkup and mergeRedundantPairs do. The formatting
 * functions near the end write digits in the layout that colourFromDigits and the size case read.
 */
#include "richtext/markup/markup_scanner.h"

#include <cstdio>

#include "base/ascii.h"

namespace richtext {
namespace {

// Both lengths count from the "<": "<fc" and nine digits make 12, "<x" and four digits make 6.
constexpr std::size_t kColourCodeLength = 12;
constexpr std::size_t kSizeCodeLength = 6;
constexpr int kRememberRed = 998;
constexpr int kRestoreRed = 999;

/// The leading decimal digits of at most `width` bytes, as the C library's atoi reads them.
int leadingNumber(std::string_view digits) {
    // Callers pass at most four bytes, so the value stays below 10000. An empty view or a leading
    // non-digit gives 0, and "12a" gives 12.
    int value = 0;
    for (const char c : digits) {
        if (!base::isAsciiDigit(c)) {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int colourFromDigits(std::string_view digits) {
    const int red = leadingNumber(digits.substr(0, 3));
    // The escapes are looked for in the red group alone and before the modulo, which would turn
    // 999 into the ordinary value 231.
    if (red == kRestoreRed) {
        return kColourRestore;
    }
    if (red == kRememberRed) {
        return kColourRemember;
    }
    const int green = leadingNumber(digits.substr(3, 3));
    const int blue = leadingNumber(digits.substr(6, 3));
    // Groups above 255 wrap: 300 becomes 44. "255128000" gives 255 + 128 * 256 = 33023.
    return (red % 256) + (green % 256) * 256 + (blue % 256) * 65536;
}

/// A code of fixed length: cut when the string ends first.
Code fixedCode(std::string_view text, std::size_t pos, CodeType type, std::size_t length) {
    Code code;
    code.type = type;
    // A code ending exactly at the string's end is whole. A cut one loses its type, so that
    // readers switching on the type give it no effect.
    if (pos + length > text.size()) {
        code.type = CodeType::Unknown;
        code.length = text.size() - pos;
        code.cut = true;
    } else {
        code.length = length;
    }
    return code;
}

/// A code whose parameter starts at `parameterStart` and runs through the next 0x01.
Code parameterCode(std::string_view text, std::size_t pos, CodeType type, std::size_t parameterStart) {
    Code code;
    code.type = type;
    // For "<lcabc" and a 0x01, with pos 0, parameterStart is 3 and end is 6, so the length is 7
    // and the parameter "abc". parameterStart may equal text.size(); find then fails and substr
    // gives an empty view.
    const std::size_t end = text.find(kParameterEnd, parameterStart);
    if (end == std::string_view::npos) {
        code.length = text.size() - pos;
        code.parameter = text.substr(parameterStart);
        code.cut = true;
        code.type = CodeType::Unknown;
    } else {
        code.length = end + 1 - pos;
        code.parameter = text.substr(parameterStart, end - parameterStart);
    }
    return code;
}

CodeType closingType(char selector) {
    switch (base::toAsciiLower(selector)) {
        case 'h':
            return CodeType::BoldOff;
        case 'e':
            return CodeType::ItalicOff;
        case 'u':
            return CodeType::UnderlineOff;
        case 'l':
            return CodeType::LinkEnd;
        default:
            return CodeType::Unknown;
    }
}

}  // namespace

Code readCodeAfterMark(std::string_view text, std::size_t pos) {
    Code code;
    // Soft break marks between "<" and its selector are read past.
    std::size_t s = pos + 1;
    while (s < text.size() && text[s] == kSoftBreak) {
        ++s;
    }
    // Without marks lead is 1, so the colour and size lengths below add lead - 1, the number of
    // marks. For "<", one mark and "h", lead is 2 and the length 3.
    const std::size_t lead = s - pos;  // "<" and any marks
    if (s >= text.size()) {
        code.type = CodeType::Unknown;
        code.length = text.size() - pos;
        code.cut = true;
        return code;
    }
    const char selector = base::toAsciiLower(text[s]);
    // A missing second byte reads as '\0', which matches no test below, so "<f" at the end becomes
    // a two-byte Unknown.
    const char next = s + 1 < text.size() ? base::toAsciiLower(text[s + 1]) : '\0';
    const auto simple = [&](CodeType type) { return fixedCode(text, pos, type, lead + 1); };
    switch (selector) {
        case '<':
            return simple(CodeType::Literal);
        case 'n':
            return simple(CodeType::Normal);
        case 'h':
            return simple(CodeType::BoldOn);
        case 'e':
            return simple(CodeType::ItalicOn);
        case 'u':
            return simple(CodeType::UnderlineOn);
        case 'i':
            return simple(CodeType::Invisible);
        case 't':
            return simple(CodeType::Tab);
        case 's':
            return fixedCode(text, pos, CodeType::SetIndent, lead + 2);
        case '\\': {
            Code closing = fixedCode(text, pos, CodeType::Unknown, lead + 2);
            // text[s + 1] may be read only if the code was not cut. An unlisted letter gives
            // Unknown with the same length, so it is not drawn as text.
            if (!closing.cut) {
                closing.type = closingType(text[s + 1]);
            }
            return closing;
        }
        case 'f':
        case 'b':
            if (next == 'c') {
                Code colour =
                    fixedCode(text, pos, selector == 'f' ? CodeType::TextColour : CodeType::BackColour,
                              lead - 1 + kColourCodeLength);
                if (!colour.cut) {
                    colour.number = colourFromDigits(text.substr(s + 2, 9));
                }
                return colour;
            }
            return simple(CodeType::Unknown);
        case 'x': {
            Code size = fixedCode(text, pos, CodeType::Size, lead - 1 + kSizeCodeLength);
            if (!size.cut) {
                size.number = leadingNumber(text.substr(s + 1, 4));
            }
            return size;
        }
        case 'l':
            if (next == 'b') {
                return parameterCode(text, pos, CodeType::NickLink, s + 2);
            }
            if (next == 'c') {
                return parameterCode(text, pos, CodeType::Link, s + 2);
            }
            return simple(CodeType::Unknown);
        case 'p':
            return parameterCode(text, pos, CodeType::Picture, s + 1);
        default:
            return simple(CodeType::Unknown);
    }
}

MarkupKind markupKindOf(CodeType type) {
    switch (type) {
        case CodeType::TextColour:
            return MarkupKind::TextColour;
        case CodeType::Tab:
            return MarkupKind::Tab;
        case CodeType::NickLink:
            return MarkupKind::NickLink;
        case CodeType::BackColour:
            return MarkupKind::BackColour;
        case CodeType::SetIndent:
            return MarkupKind::SetIndent;
        case CodeType::Invisible:
            return MarkupKind::Invisible;
        case CodeType::BoldOn:
            return MarkupKind::BoldOn;
        case CodeType::ItalicOn:
            return MarkupKind::ItalicOn;
        case CodeType::UnderlineOn:
            return MarkupKind::UnderlineOn;
        case CodeType::Size:
            return MarkupKind::Size;
        case CodeType::BoldOff:
            return MarkupKind::BoldOff;
        case CodeType::ItalicOff:
            return MarkupKind::ItalicOff;
        case CodeType::UnderlineOff:
            return MarkupKind::UnderlineOff;
        case CodeType::LinkEnd:
            return MarkupKind::LinkEnd;
        case CodeType::Link:
            return MarkupKind::Link;
        case CodeType::Picture:
            return MarkupKind::Picture;
        default:
            return MarkupKind::Text;
    }
}

// Takes a code only at position 0 and stops before the next one, so the caller resumes at
// `consumed`. "<hab<n" gives BoldOn, the text "ab" and consumed 4. Only an empty text consumes
// nothing.
MarkupRun tokenizeMarkup(std::string_view text, std::size_t skip) {
    MarkupRun run;
    std::size_t pos = 0;
    bool codeTaken = false;
    while (pos < text.size()) {
        const Code code = readCode(text, pos);
        // A mark at the very start moves pos off 0, so a code after it is left for the next run
        // and this one is Text.
        if (code.type == CodeType::SoftBreak) {
            ++pos;
            continue;
        }
        // A TAB does not end the run; it is copied into the text like a plain byte.
        if (code.type == CodeType::Plain || code.type == CodeType::ParagraphEnd) {
            if (pos >= skip) {
                run.text += text[pos];
            }
            ++pos;
            continue;
        }
        if (pos != 0 || codeTaken) {
            break;
        }
        codeTaken = true;
        run.kind = markupKindOf(code.type);
        run.cut = code.cut;
        // The code sits at 0, so its "<" is copied only when skip is 0, while a picture keeps its
        // parameter for a skip of 0 or 1.
        if (code.type == CodeType::Literal && pos >= skip) {
            run.text += '<';
        }
        // A cut code arrives as Unknown, so it yields neither number nor parameter here.
        if (code.type == CodeType::TextColour || code.type == CodeType::BackColour ||
            code.type == CodeType::Size) {
            run.number = code.number;
        }
        if (code.type == CodeType::NickLink || code.type == CodeType::Link ||
            (code.type == CodeType::Picture && pos + 1 >= skip)) {
            run.parameter = code.parameter;
            run.hasParameter = true;
        }
        pos += code.length;
    }
    run.consumed = pos;
    return run;
}

// The result points into `text` and is valid only as long as that is. An empty view means the end,
// nullopt means plain text or a soft break, so test the optional before its content.
std::optional<std::string_view> getCodeAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return std::string_view{};
    }
    const Code code = readCode(text, pos);
    if (code.type == CodeType::Plain || code.type == CodeType::SoftBreak) {
        return std::nullopt;
    }
    return text.substr(pos, code.length);
}

std::string escapeMarkup(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (const char c : plain) {
        out += c;
        // TAB and soft break marks pass unchanged and keep their meaning as markup.
        if (c == '<') {
            out += '<';
        }
    }
    return out;
}

std::string colourDigits(int colour) {
    char digits[16];
    // The low byte is red, so 33023 gives "255128000". The masks hold each group to 255, so the
    // escapes 998 and 999 are never written, not even for the negative escape numbers.
    std::snprintf(digits, sizeof digits, "%03d%03d%03d", colour & 0xff, (colour >> 8) & 0xff,
                  (colour >> 16) & 0xff);
    return digits;
}

std::string textColourCode(int colour) {
    return "<fc" + colourDigits(colour);
}

std::string backColourCode(int colour) {
    return "<bc" + colourDigits(colour);
}

std::string sizeCode(int size) {
    char code[16];
    // The reader takes exactly four digits: a negative size becomes 0000 and 12345 becomes 2345.
    std::snprintf(code, sizeof code, "<x%04d", size < 0 ? 0 : size % 10000);
    return code;
}

std::string mergeRedundantPairs(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    std::size_t pos = 0;
    while (pos < markup.size()) {
        const Code code = readCode(markup, pos);
        // readCode needs a position inside the string, so the last item gets no look-ahead.
        if (pos + code.length < markup.size()) {
            const Code following = readCode(markup, pos + code.length);
            const bool pair =
                (code.type == CodeType::BoldOff && following.type == CodeType::BoldOn) ||
                (code.type == CodeType::ItalicOff && following.type == CodeType::ItalicOn) ||
                (code.type == CodeType::UnderlineOff && following.type == CodeType::UnderlineOn);
            if (pair) {
                // Reading goes on behind both codes: "a<\h<hb" becomes "ab". The two must touch,
                // as a soft break between them is an item of its own.
                pos += code.length + following.length;
                continue;
            }
        }
        out.append(markup.substr(pos, code.length));
        pos += code.length;
    }
    return out;
}

}  // namespace richtext
