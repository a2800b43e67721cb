#pragma once
/// The emoticons of the skin: for each, what is typed, its sound, its picker label, the medium it
/// belongs to and the rectangle of a skin picture that shows it. The display draws and measures a
/// skin picture code through these, and the picker offers them.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace richtext {

/// The rectangle of a skin picture (by name) that shows an emoticon.
struct EmoticonSource {
    std::string name;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

/// One emoticon of the skin, in skin order.
struct EmoticonDef {
    std::string text;     ///< what is typed; a definition without text never matches
    std::string sound;    ///< sound name, empty for none
    std::string medium;   ///< medium it serves, empty for every medium
    std::string display;  ///< the picker's label, empty for none
    bool inPicker = false;
    std::optional<EmoticonSource> source;  ///< without one the emoticon draws nothing

    /// Shown in windows of `mediumName` (names compared without regard to case; an empty name on
    /// either side serves every medium).
    bool serves(std::string_view mediumName) const;
};

/// The first definition of this medium whose text equals `text` exactly; painting and measuring
/// both find an emoticon this way, so ":p" and ":P" never borrow each other's picture.
const EmoticonDef* findEmoticon(std::span<const EmoticonDef> definitions, std::string_view text,
                                std::string_view mediumName);

/// Offered in the emoticon picker: marked for it, with a source, of this medium.
bool offeredInPicker(const EmoticonDef& definition, std::string_view mediumName);

}  // namespace richtext
