/*
 * Turns bytes into a form made of letters, digits, "_" and "%XX", and back again; decoding an
 * encoded text restores it except for zero bytes, which are dropped.
 */
#include "richtext/markup/percent_encoding.h"

#include "base/ascii.h"

namespace richtext {
namespace {

int hexValue(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Clearing bit 0x20 folds lower case onto upper case: 'a' (97) becomes 65, and 65 - 55 is 10.
    return byte >= 'A' ? (byte & ~0x20) - 55 : byte - 48;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (base::isAsciiAlnum(c) || c == '_') {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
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
        // In "%41" i + 2 is the last index, so the code is whole.
        if (i + 2 >= text.size()) {
            break;
        }
        const int byte = (16 * hexValue(text[i + 1]) + hexValue(text[i + 2])) & 0xff;
        if (byte != 0) {
            out += static_cast<char>(byte);
        }
        i += 2;
    }
    return out;
}

}  // namespace richtext
