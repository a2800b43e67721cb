#pragma once
/// The two parameter grammars of the markup: a link ("<lc") and a picture ("<p"), read and written.

#include <optional>
#include <string>
#include <string_view>

namespace richtext {

/// "1.0:kind:\"tooltip\":spare:hand:value". The value may hold ":" and may be empty.
struct LinkParameter {
    std::string kind;
    std::string tooltip;
    int spare = 0;
    int hand = 0;
    std::string value;
};

/// Nothing when the version is not "1.0", a field is missing or the tooltip is empty: such a link
/// is drawn but is inert. Soft break marks inside the parameter are ignored.
std::optional<LinkParameter> parseLinkParameter(std::string_view parameter);

/// The whole "<lc" code with its 0x01.
std::string linkCode(const LinkParameter& link);

enum class PictureSource { Skin, File };

/// ":1.0:source:\"label\":\"text\"": for a skin picture the emoticon's text, for a file picture the
/// percent-encoded path.
struct PictureParameter {
    PictureSource source = PictureSource::File;
    std::string label;
    std::string text;
};

std::optional<PictureParameter> parsePictureParameter(std::string_view parameter);

/// The whole "<p" code with its 0x01.
std::string pictureCode(PictureSource source, std::string_view label, std::string_view text);

}  // namespace richtext
