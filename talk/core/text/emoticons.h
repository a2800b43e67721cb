#pragma once
/// Emoticon texts in a line of markup become skin picture codes. Only plain characters outside
/// links are matched ("<<" read as one "<"), so no code, earlier picture or link is ever touched.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "richtext/pictures/emoticon_def.h"

namespace talk::text {

/// The skin's emoticons are the rich text's records: the display draws what this pass inserts.
using EmoticonSourceRect = richtext::EmoticonSource;
using EmoticonDefinition = richtext::EmoticonDef;

/// Plays the sound of an emoticon that was found, when the host and the window allow sounds.
class EmoticonSounds {
public:
    virtual ~EmoticonSounds() = default;
    /// Asked once per definition that matched; true lets its sound play.
    virtual bool soundsAllowed() = 0;
    virtual void playSound(std::string_view name) = 0;
};

struct EmoticonResult {
    std::string markup;
    bool soundPlayed = false;
};

/// The picture code that shows `text` (an emoticon definition's text).
std::string emoticonPicture(std::string_view text);

/// Replaces emoticon texts in `markup`. At each plain position the first definition in skin order
/// whose text starts there wins. `sounds` may be null (no sounds). A line without an emoticon
/// comes back as it was given, not copied.
EmoticonResult insertEmoticons(std::string markup, std::span<const EmoticonDefinition> definitions,
                               std::string_view mediumName, EmoticonSounds* sounds);

}  // namespace talk::text
