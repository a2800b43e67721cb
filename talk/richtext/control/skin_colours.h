#pragma once
/// The colours a skin element gives a rich-text control: its "color", "forecolor" and "backcolor"
/// children, plain or named "normal-fore" and "normal-back".

#include <cstdint>
#include <string>

#include "sdk/xml_table.h"

namespace richtext {

/// A colour element of the skin: attributes "name", "red", "green", "blue", a later one replacing
/// an earlier one; a number is the value's leading decimal integer, 0 when it has none.
struct NamedRecord {
    std::string name;
    int red = 0;
    int green = 0;
    int blue = 0;
};

NamedRecord readColorElement(const sdk::XmlNode& element);

/// COLORREF values: black text on white unless the element says otherwise.
struct ControlColours {
    std::uint32_t text = 0x000000;
    std::uint32_t back = 0xffffff;
};

ControlColours skinColours(const sdk::XmlNode* element);

}  // namespace richtext
