/*
 * Converts access letters to bits and back, using each letter's position in kAccessLetters as its
 * bit number.
 */
#include "irc/engine/contacts/access_letters.h"

namespace irc {

unsigned parseFriendFlags(std::string_view text, unsigned bits, FlagStart start) {
    bool adding = start == FlagStart::Adding;
    // The bit the last letter acted on; none right after a sign.
    unsigned last = 0;
    // Starting from bits 1, "-a+ov" clears bit 0, then sets 32 and 256, giving 288.
    for (const char c : text) {
        if (c == '+' || c == '-') {
            adding = c == '+';
            // Otherwise an unknown character after the sign would apply the earlier letter in the
            // new mode.
            last = 0;
            continue;
        }
        const std::size_t at = kAccessLetters.find(c);
        if (at != std::string_view::npos) {
            last = 1u << at;
        }
        if (last != 0) {
            bits = adding ? bits | last : bits & ~last;
        }
    }
    return bits;
}

std::string friendFlagsText(unsigned bits) {
    std::string text;
    for (std::size_t i = 0; i < kAccessLetters.size(); ++i) {
        if ((bits & (1u << i)) != 0) {
            text += kAccessLetters[i];
        }
    }
    return text;
}

}  // namespace irc
