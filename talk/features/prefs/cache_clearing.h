#pragma once
/// "C&lear Cache": talk.ini without the remembered window positions and containers. The file is
/// read and filtered as bytes, and replaced only once the whole new text is safely written, so a
/// failure at any step leaves the user's settings as they were.

#include <filesystem>
#include <string>
#include <string_view>

namespace talk::prefs {

/// The text without the sections "[ChannelLocation]" and "[Container]": a line beginning with
/// either header starts skipping (the header included) until the next line beginning with "[".
/// Every other byte, line ends and all, stays as it is.
std::string withoutWindowCache(std::string_view text);

/// The copy's place: "%s\\cache.ini" of `talk`'s temporary directory.
std::string cacheCopyPath(std::string_view temporaryDirectory);

/// Filters talk.ini into `copy` (cache.ini of the temporary directory, which stays there) and then
/// replaces talk.ini with the same bytes. False, with talk.ini untouched, when talk.ini cannot be
/// read whole or either file cannot be written whole.
bool clearWindowCache(const std::filesystem::path& talkIni, const std::filesystem::path& copy);

}  // namespace talk::prefs
