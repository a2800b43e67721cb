#pragma once
/// The wildcard matcher of ignore, friend, enemy, notify and ban masks and of list filters.
///
/// "*" matches any run, "%" any run without a blank, "?" and "~" one character, and "\" makes the
/// next mask character literal. Letters compare without case (ASCII only). A mask that still holds
/// wildcards when the text is used up matches only if that wildcard is its last character.
/// The work is at worst the mask's length times the text's.

#include <string_view>

namespace irc {

bool matchMask(std::string_view mask, std::string_view text);

}  // namespace irc
