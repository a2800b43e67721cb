#pragma once
/// What `talk` takes from a parsed skin: the emoticons of its "emoticons" element and the name of
/// the colour file its "colors" element points to. The elements are the host's XML nodes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/xml_table.h"
#include "talk/core/text/emoticons.h"

namespace talk::skin {

/// The definitions of the "emoticon" children (any case) of the skin's "emoticons" element, in
/// document order. A later attribute replaces an earlier one; the last "source" child wins.
std::vector<text::EmoticonDefinition> readEmoticons(const sdk::XmlNode* emoticons);

/// The value of the last "file" attribute over the "colors" children of the skin's "colors"
/// element, or nothing when none names one.
std::optional<std::string> colourFileName(const sdk::XmlNode* colors);

/// "%s\%s" of the skin directory and the name (no second backslash), or nothing when the two are
/// longer than a Windows path allows.
std::optional<std::string> skinFilePath(std::string_view skinDirectory, std::string_view name);

}  // namespace talk::skin
