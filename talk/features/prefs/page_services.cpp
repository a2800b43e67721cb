/*
 * Converts colours to and from one int with red lowest: {255, 128, 0} is 0x0080FF.
 */
#include "talk/features/prefs/page_services.h"

namespace talk::prefs {

int packedColour(Rgb colour) {
    return (colour.red & 0xFF) | (colour.green & 0xFF) << 8 | (colour.blue & 0xFF) << 16;
}

// The "none" value -1 unpacks as white, so test for it first.
Rgb unpackedColour(int packed) {
    return {packed & 0xFF, packed >> 8 & 0xFF, packed >> 16 & 0xFF};
}

}  // namespace talk::prefs
