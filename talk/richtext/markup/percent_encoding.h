#pragma once
/// The percent encoding that link values and picture paths wear inside code parameters, so that
/// neither a ":" nor a double quote nor a 0x01 of a path can end a field early.

#include <string>
#include <string_view>

namespace richtext {

/// ASCII letters, digits and "_" stay; every other byte becomes "%XX" (upper-case hex).
std::string percentEncode(std::string_view text);

/// "%XX" becomes its byte (digits of either case, not validated); a decoded zero byte is left out;
/// a "%" without two bytes after it ends the text.
std::string percentDecode(std::string_view text);

}  // namespace richtext
