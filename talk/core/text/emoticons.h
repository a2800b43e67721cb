#pragma once
/// Emoticon texts in a line of markup become skin picture codes. Only plain characters outside
/// links are matched ("<<" read as one "<"), so no code, earlier picture or link is ever touched.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talk::text {

/// The rectangle of a skin picture that shows an emoticon.
struct EmoticonSourceRect {
    std::string name;  ///< the skin picture
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// One emoticon of the skin, in skin order.
struct EmoticonDefinition {
    std::string text;     ///< what is typed; a definition without text is skipped
    std::string sound;    ///< sound name, empty for none
    std::string medium;   ///< medium it serves, empty for every medium
    std::string display;  ///< the picker's label, empty for none
    bool inPicker = false;
    std::optional<EmoticonSourceRect> source;
};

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
/// whose text starts there wins. `sounds` may be null (no sounds).
EmoticonResult insertEmoticons(std::string_view markup, std::span<const EmoticonDefinition> definitions,
                               std::string_view mediumName, EmoticonSounds* sounds);

}  // namespace talk::text
