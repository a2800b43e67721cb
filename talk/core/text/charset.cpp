/*
 * Converts between UTF-8 and an 8-bit text whose bytes are the code points U+0000 to U+00FF
 * themselves. fromUtf8 reads one sequence at a time, with sequenceLength giving the length that
 * the first byte announces, and writes "?" for whatever is malformed or lies above U+00FF. toUtf8
 * needs no substitute, since each byte has a code point.
 */
#include "talk/core/text/charset.h"

namespace talk::text {
namespace {

constexpr char kDefaultCharacter = '?';

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out: they could only start overlong forms of U+0000 to U+007F.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

std::string Latin1Converter::fromUtf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = sequenceLength(lead);
        bool whole = length != 0 && pos + length <= utf8.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            whole = (static_cast<unsigned char>(utf8[pos + i]) & 0xC0) == 0x80;
        }
        if (!whole) {
            // Only one byte is given up, so reading resumes right after it: 0xC3 followed by "A"
            // gives "?A".
            out += kDefaultCharacter;
            ++pos;
            continue;
        }
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 2) {
            // 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9, which still fits one byte.
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3Fu);
            out += code <= 0xFF ? static_cast<char>(code) : kDefaultCharacter;
        } else {
            out += kDefaultCharacter;
        }
        pos += length;
    }
    return out;
}

std::string Latin1Converter::toUtf8(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace talk::text
