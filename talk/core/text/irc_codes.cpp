/*
 * Turns IRC's control bytes into markup codes and normalises the blanks and line ends of a line
 * for the display. The colour and style conversions are separate passes, each returning the line
 * untouched when it holds none of its bytes; stripIrcCodes reads colour numbers by the same rules
 * but drops them. appendForDisplay works on markup, since it reads the codes to keep them out of
 * the column count that places the tab stops.
 */
#include "talk/core/text/irc_codes.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/ascii.h"
#include "talk/core/text/markup_reader.h"

namespace talk::text {
namespace {

/// Characters between two tab stops of a displayed line.
constexpr std::size_t kTabStop = 8;

struct Rgb {
    int red, green, blue;
};

// The position is the IRC colour number: 0 is white, 1 black, 4 red. Reordering the entries would
// recolour texts.
constexpr std::array<Rgb, 16> kIrcPalette = {{
    {255, 255, 255},
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {255, 0, 0},
    {128, 64, 0},
    {128, 0, 128},
    {255, 128, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 128, 128},
    {0, 255, 255},
    {0, 0, 255},
    {255, 128, 192},
    {128, 128, 128},
    {192, 192, 192},
}};

constexpr char kColour = '\x03';
constexpr char kBold = '\x02';
constexpr char kUnderline = '\x1f';

std::string paletteCode(const char* selector, int index) {
    if (index == kDefaultIrcColour) {
        return std::string(selector) + "999000000";
    }
    // kNoIrcColour and the numbers 16 to 98 have no entry and give no code, so the colour in force
    // stays.
    if (index < 0 || index >= static_cast<int>(kIrcPalette.size())) {
        return {};
    }
    const Rgb rgb = kIrcPalette[static_cast<std::size_t>(index)];
    char code[16];
    std::snprintf(code, sizeof code, "%s%03d%03d%03d", selector, rgb.red, rgb.green, rgb.blue);
    return code;
}

// Up to two digits at `pos`; advances `pos` past them.
int readColourNumber(std::string_view text, std::size_t& pos) {
    // Starts as absent, so that a missing number differs from "0". A third digit is left as text:
    // "123" gives 12 and leaves "3". "99" gives kDefaultIrcColour.
    int value = kNoIrcColour;
    for (int digits = 0; digits < 2 && pos < text.size() && base::isAsciiDigit(text[pos]); ++digits, ++pos) {
        value = (value == kNoIrcColour ? 0 : value * 10) + (text[pos] - '0');
    }
    return value;
}

/// The bytes that the display normalisation changes or reads a code at; it copies the others.
constexpr std::array<bool, 256> kDisplayStops = [] {
    std::array<bool, 256> stops{};
    // Each byte with a case of its own in appendForDisplay's switch must be listed, or the fast
    // copy there passes over it; "<" is listed because a code can start at it.
    for (const char c : {'<', kSoftBreak, ' ', '\r', '\b', '\n', '\t'}) {
        stops[static_cast<unsigned char>(c)] = true;
    }
    return stops;
}();

}  // namespace

std::string colourCodeMarkup(int text, int back, TextFormatting formatting) {
    // A bare 0x03 resets both colours, and with formatting off each colour change becomes this
    // same reset. If just one number is absent, that colour gets no code.
    if ((text == kNoIrcColour && back == kNoIrcColour) || formatting == TextFormatting::Off) {
        text = kDefaultIrcColour;
        back = kDefaultIrcColour;
    }
    return paletteCode("<fc", text) + paletteCode("<bc", back);
}

std::string convertColourCodes(std::string markup, TextFormatting formatting) {
    if (markup.find(kColour) == std::string::npos) {
        return markup;
    }
    std::string out;
    out.reserve(markup.size() + 16);
    for (std::size_t pos = 0; pos < markup.size();) {
        if (markup[pos] != kColour) {
            out += markup[pos++];
            continue;
        }
        ++pos;
        const int text = readColourNumber(markup, pos);
        int back = kNoIrcColour;
        // The comma belongs to the code only with a text colour before it and a digit after it:
        // 0x03 "4,1" sets red on black, while in 0x03 "4, ok" the comma stays text.
        if (text != kNoIrcColour && pos + 1 < markup.size() && markup[pos] == ',' &&
            base::isAsciiDigit(markup[pos + 1])) {
            ++pos;
            back = readColourNumber(markup, pos);
        }
        out += colourCodeMarkup(text, back, formatting);
    }
    return out;
}

std::string stripIrcCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos++];
        if (c == kColour) {
            if (readColourNumber(text, pos) != kNoIrcColour && pos + 1 < text.size() && text[pos] == ',' &&
                base::isAsciiDigit(text[pos + 1])) {
                ++pos;
                readColourNumber(text, pos);
            }
        } else if (c == '\t') {
            out += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {
            // The cast keeps the bytes from 0x80 up; where char is signed they would compare as
            // negative and be dropped like control bytes.
            out += c;
        }
    }
    return out;
}

std::string convertStyleCodes(std::string markup, TextFormatting formatting) {
    if (markup.find(kBold) == std::string::npos && markup.find(kUnderline) == std::string::npos) {
        return markup;
    }
    std::string out;
    out.reserve(markup.size() + 16);
    bool bold = false;
    bool underline = false;
    for (const char c : markup) {
        if (c == kBold) {
            if (formatting == TextFormatting::On) {
                out += bold ? "<\\h" : "<h";
                bold = !bold;
            }
        } else if (c == kUnderline) {
            if (formatting == TextFormatting::On) {
                out += underline ? "<\\u" : "<u";
                underline = !underline;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string escapeForDisplay(std::string_view markup, int mediumId) {
    std::string out;
    appendForDisplay(out, markup, mediumId);
    return out;
}

void appendForDisplay(std::string& out, std::string_view markup, int mediumId) {
    out.reserve(out.size() + markup.size() + markup.size() / 4);
    // The drawable characters since the line's start, for the tab stops; bytes up to `codeEnd`
    // belong to a code and take no column.
    std::size_t column = 0;
    // Bytes before this position are still copied but start no code of their own, as with the
    // second "<" of "<<".
    std::size_t codeEnd = 0;
    for (std::size_t pos = 0; pos < markup.size(); ++pos) {
        // Most bytes are copied as they are, a word at a time, up to the next one to look at.
        std::size_t end = pos;
        while (end < markup.size() && !kDisplayStops[static_cast<unsigned char>(markup[end])]) {
            ++end;
        }
        out.append(markup, pos, end - pos);
        for (std::size_t at = std::max(pos, codeEnd); at < end; ++at) {
            column += static_cast<unsigned char>(markup[at]) >= 0x20 ? 1 : 0;
        }
        pos = end;
        if (pos == markup.size()) {
            break;
        }
        const char c = markup[pos];
        if (pos >= codeEnd && c == '<') {
            const richtext::Code code = richtext::readCode(markup, pos);
            codeEnd = pos + code.length;
            // Of the codes, only a literal "<<" and a picture count as a column.
            if (code.type == richtext::CodeType::Literal || code.type == richtext::CodeType::Picture) {
                ++column;
            }
        } else if (pos >= codeEnd && static_cast<unsigned char>(c) >= 0x20) {
            ++column;
        }
        switch (c) {
            case kSoftBreak:
                // Dropped here and written anew after each blank below, so a second pass does not
                // double the soft breaks.
                break;
            case ' ':
                out += ' ';
                out += kSoftBreak;
                break;
            case '\r':
            case '\b':
                out += ' ';
                break;
            case '\n':
                out += mediumId == 0 ? ' ' : '\n';
                column = 0;
                break;
            case '\t':
                // A TAB of the text itself (a listing's columns) is spacing to the next stop; the
                // display keeps TAB for the end of a paragraph, which it never draws.
                do {
                    // At column 3 this writes 5 blanks, up to column 8. At column 8 the first
                    // blank is written before the test, so a full 8 follow and a TAB never shows
                    // as nothing.
                    out += ' ';
                    out += kSoftBreak;
                } while (++column % kTabStop != 0);
                break;
            default:
                out += c;
        }
    }
}

}  // namespace talk::text
