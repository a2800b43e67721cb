#include "richtext/control/skin_colours.h"

#include <cstdlib>
#include <string_view>

#include "base/ascii.h"
#include "sdk/chain_link.h"

namespace richtext {
namespace {

bool named(sdk::Text name, std::string_view wanted) {
    return name != nullptr && base::equalsFolded(name, wanted);
}

int leadingInteger(sdk::Text value) {
    return value != nullptr ? std::atoi(value) : 0;
}

std::uint32_t colourOf(const NamedRecord& record) {
    const auto byte = [](int value) { return static_cast<std::uint32_t>(value) & 0xffu; };
    return byte(record.red) | byte(record.green) << 8 | byte(record.blue) << 16;
}

}  // namespace

NamedRecord readColorElement(const sdk::XmlNode& element) {
    NamedRecord record;
    sdk::forEachInChain<const sdk::XmlAttribute>(element.attributes, [&](const sdk::XmlAttribute* attribute) {
        if (attribute == nullptr) {
            return;
        }
        if (named(attribute->name, "red")) {
            record.red = leadingInteger(attribute->value);
        } else if (named(attribute->name, "green")) {
            record.green = leadingInteger(attribute->value);
        } else if (named(attribute->name, "blue")) {
            record.blue = leadingInteger(attribute->value);
        } else if (named(attribute->name, "name")) {
            record.name = attribute->value != nullptr ? attribute->value : "";
        }
    });
    return record;
}

ControlColours skinColours(const sdk::XmlNode* element) {
    ControlColours colours;
    if (element == nullptr) {
        return colours;
    }
    sdk::forEachInChain<const sdk::XmlNode>(element->children, [&](const sdk::XmlNode* child) {
        if (child == nullptr || child->kind != sdk::XmlNodeKind::element) {
            return;
        }
        const bool back = named(child->name, "backcolor");
        if (!back && !named(child->name, "color") && !named(child->name, "forecolor")) {
            return;
        }
        const NamedRecord record = readColorElement(*child);
        if (record.name.empty()) {
            (back ? colours.back : colours.text) = colourOf(record);
        } else if (base::equalsFolded(record.name, "normal-back")) {
            colours.back = colourOf(record);
        } else if (base::equalsFolded(record.name, "normal-fore")) {
            colours.text = colourOf(record);
        }
    });
    return colours;
}

}  // namespace richtext
