/*
 * Matches typed text to the skin's emoticons for one medium; lookup and picker share the same
 * medium test, so both agree on which definitions a window may use.
 */
#include "richtext/pictures/emoticon_def.h"

#include "base/ascii.h"

namespace richtext {

bool EmoticonDef::serves(std::string_view mediumName) const {
    return medium.empty() || mediumName.empty() || base::equalsFolded(medium, mediumName);
}

const EmoticonDef* findEmoticon(std::span<const EmoticonDef> definitions, std::string_view text,
                                std::string_view mediumName) {
    // Definitions may have empty text, so an empty query would match one of those without this
    // return.
    if (text.empty()) {
        return nullptr;
    }
    for (const EmoticonDef& definition : definitions) {
        if (definition.text == text && definition.serves(mediumName)) {
            return &definition;
        }
    }
    return nullptr;
}

bool offeredInPicker(const EmoticonDef& definition, std::string_view mediumName) {
    return definition.inPicker && definition.source.has_value() && definition.serves(mediumName);
}

}  // namespace richtext
