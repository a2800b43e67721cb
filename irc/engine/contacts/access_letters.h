#pragma once
/// A friend's access letters on a channel: one letter per bit of the access word, in the order of
/// "acijnopuv" from bit 0 upwards.

#include <string>
#include <string_view>

namespace irc {

inline constexpr std::string_view kAccessLetters = "acijnopuv";

/// The bit of the letter n: the engine invites the friend when the friend signs on.
inline constexpr unsigned kAccessInviteOnSignon = 16;

/// How a letter without a sign before it is read.
enum class FlagStart { Removing, Adding };

/// Applies a text of letters and signs to `bits` from left to right: "+" adds, "-" removes, a letter
/// acts in the current mode, any other character repeats the last letter's action.
unsigned parseFriendFlags(std::string_view text, unsigned bits, FlagStart start = FlagStart::Removing);

/// The letters of the set bits in table order; empty when none is set.
std::string friendFlagsText(unsigned bits);

}  // namespace irc
