/*
 * Writes bytes as "%" and two upper-case hex digits and reads them back; a round trip returns the
 * text less its zero bytes.
 */
#include "talk/core/text/percent_encoding.h"

#include "base/ascii.h"

namespace talk::text {
namespace {

int hexValue(unsigned char digit) {
    // Clearing bit 0x20 folds lower case to upper: "a" is 97, becomes 65, and less 55 gives 10.
    return digit >= 'A' ? (digit & ~0x20) - 55 : digit - 48;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (base::isAsciiAlnum(c) || c == '_') {
            out += c;
        } else {
            // A plain char may be negative and would then index outside kHex; as unsigned, 0xE9
            // gives 14 and 9, hence "%E9".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            break;  // a "%" without its two digits ends the text
        }
        const int value = 16 * hexValue(static_cast<unsigned char>(text[i + 1])) +
                          hexValue(static_cast<unsigned char>(text[i + 2]));
        const auto byte = static_cast<char>(value & 0xff);
        if (byte != 0) {
            out += byte;
        }
        i += 2;
    }
    return out;
}

}  // namespace talk::text
