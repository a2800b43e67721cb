#pragma once
/// Percent encoding of link values, picture paths and word-match entries. Letters, digits and "_"
/// stay; every other byte becomes "%XX". Decoding accepts either case and drops decoded zero bytes.

#include <string>
#include <string_view>

namespace talk::text {

std::string percentEncode(std::string_view text);
std::string percentDecode(std::string_view text);

}  // namespace talk::text
