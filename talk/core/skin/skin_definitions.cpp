/*
 * Walks the host's XML nodes and copies out what the skin defines: emoticons, each with an
 * optional source rectangle, and the name of a colour file. Element and attribute names are
 * compared without regard to case, and null nodes, names and values are tolerated throughout. The
 * walks have no early exit, so where an attribute or element is repeated the last one decides.
 * skinFilePath then turns a name found this way into a path below the skin's directory.
 */
#include "talk/core/skin/skin_definitions.h"

#include <cstdlib>

#include "base/ascii.h"

namespace talk::skin {
namespace {

constexpr std::size_t kMaximumPath = 260;

// A null text becomes an empty view, since a string_view must not be built from a null pointer.
std::string_view textOf(sdk::Text text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// A null name matches nothing, not even an empty wanted name.
bool named(sdk::Text name, std::string_view wanted) {
    return name != nullptr && base::equalsFolded(name, wanted);
}

// The value's leading decimal integer, 0 when it has none.
int leadingInteger(sdk::Text value) {
    // "12px" gives 12 and "px" gives 0. The null test has to come first because atoi reads through
    // its argument.
    return value != nullptr ? std::atoi(value) : 0;
}

void readSource(text::EmoticonDefinition& definition, const sdk::XmlNode& source) {
    // Starts from a fresh rectangle, so a second "source" replaces the first as a whole: a side it
    // does not name falls back to its default instead of keeping the earlier value.
    text::EmoticonSourceRect rect;
    sdk::forEachInChain<const sdk::XmlAttribute>(source.attributes, [&](const sdk::XmlAttribute* attribute) {
        if (attribute == nullptr) {
            return;
        }
        if (named(attribute->name, "name")) {
            rect.name = textOf(attribute->value);
        } else if (named(attribute->name, "left")) {
            rect.left = leadingInteger(attribute->value);
        } else if (named(attribute->name, "right")) {
            rect.right = leadingInteger(attribute->value);
        } else if (named(attribute->name, "top")) {
            rect.top = leadingInteger(attribute->value);
        } else if (named(attribute->name, "bottom")) {
            rect.bottom = leadingInteger(attribute->value);
        }
    });
    definition.source = std::move(rect);
}

text::EmoticonDefinition readEmoticon(const sdk::XmlNode& element) {
    text::EmoticonDefinition definition;
    sdk::forEachInChain<const sdk::XmlAttribute>(element.attributes, [&](const sdk::XmlAttribute* attribute) {
        if (attribute == nullptr) {
            return;
        }
        if (named(attribute->name, "text")) {
            definition.text = textOf(attribute->value);
        } else if (named(attribute->name, "sound")) {
            definition.sound = textOf(attribute->value);
        } else if (named(attribute->name, "button")) {
            // Only "yes", in any case, puts the emoticon in the picker; any other value, or a null
            // one, sets the flag to false.
            definition.inPicker = named(attribute->value, "yes");
        } else if (named(attribute->name, "display")) {
            definition.display = textOf(attribute->value);
        } else if (named(attribute->name, "medium")) {
            definition.medium = textOf(attribute->value);
        }
    });
    sdk::forEachInChain<const sdk::XmlNode>(element.children, [&](const sdk::XmlNode* child) {
        if (child != nullptr && child->kind == sdk::XmlNodeKind::element && named(child->name, "source")) {
            readSource(definition, *child);
        }
    });
    return definition;
}

}  // namespace

std::vector<text::EmoticonDefinition> readEmoticons(const sdk::XmlNode* emoticons) {
    std::vector<text::EmoticonDefinition> definitions;
    if (emoticons == nullptr) {
        return definitions;
    }
    // Looks at direct children only; an "emoticon" nested deeper is not found. An emoticon that
    // lacks attributes is still added, with the defaults of its definition.
    sdk::forEachInChain<const sdk::XmlNode>(emoticons->children, [&](const sdk::XmlNode* child) {
        if (child != nullptr && child->kind == sdk::XmlNodeKind::element && named(child->name, "emoticon")) {
            definitions.push_back(readEmoticon(*child));
        }
    });
    return definitions;
}

std::optional<std::string> colourFileName(const sdk::XmlNode* colors) {
    std::optional<std::string> name;
    if (colors == nullptr) {
        return name;
    }
    sdk::forEachInChain<const sdk::XmlNode>(colors->children, [&](const sdk::XmlNode* child) {
        if (child == nullptr || child->kind != sdk::XmlNodeKind::element || !named(child->name, "colors")) {
            return;
        }
        sdk::forEachInChain<const sdk::XmlAttribute>(
            child->attributes, [&](const sdk::XmlAttribute* attribute) {
                if (attribute != nullptr && named(attribute->name, "file")) {
                    // An attribute without a value gives an empty name, which is not the same as
                    // nothing: it still replaces a name found earlier.
                    name = std::string(textOf(attribute->value));
                }
            });
    });
    return name;
}

std::optional<std::string> skinFilePath(std::string_view skinDirectory, std::string_view name) {
    if (skinDirectory.size() + name.size() > kMaximumPath) {
        return std::nullopt;
    }
    std::string path(skinDirectory);
    // "C:\skin" and "a.ini" give "C:\skin\a.ini", and so does "C:\skin\" because its own backslash
    // is kept as the separator.
    if (!path.ends_with('\\')) {
        path += '\\';
    }
    path += name;
    return path;
}

}  // namespace talk::skin
