#pragma once
/// Turns the host's formatted text into IRC text: font colours become the nearest of the 16 IRC
/// colours, bold and underline their control bytes, other tags are dropped and "&lt;" and "&amp;"
/// are decoded. Also strips IRC formatting from a text that is shown plain.

#include <cstdint>
#include <string>
#include <string_view>

namespace irc {

std::string convertOutgoing(std::string_view text);
std::string tagsToIrc(std::string_view text);
std::string stripTags(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

std::uint32_t parseHexColour(std::string_view text);
int colourDistance(std::uint32_t a, std::uint32_t b);
/// The palette index nearest to the colour; ties go to the lower index.
int nearestColour(std::uint32_t colour);

/// The text without colour codes (with their numbers), bold, underline, reverse, reset or any other
/// control byte, none of which a plain list can show.
std::string stripFormattingCodes(std::string_view text);

}  // namespace irc
