#pragma once
/// The clipboard's "HTML Format" block turned into the markup that Paste Special inserts: only the
/// fragment, with the codes of its surroundings so that it keeps their colour and style.

#include <optional>
#include <string>
#include <string_view>

namespace richtext {

/// The HTML between StartHTML and EndHTML; nothing unless 0 <= start < end <= the block's size.
std::optional<std::string_view> htmlFromClipboardBlock(std::string_view block);

/// The markup to insert, or nothing when the block holds no fragment.
std::optional<std::string> pasteSpecialMarkup(std::string_view block);

}  // namespace richtext
