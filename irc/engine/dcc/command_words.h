#pragma once
/// The words of a typed "/dcc" line. Requests from `talk` do not pass through a line: they hand
/// nick, name and path to the subcommand as values, so a peer's file name can never supply a word.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc::dcc {

/// The word that takes the rest of the line unsplit.
inline constexpr std::size_t kLastSplitWord = 9;

/// Splits at runs of blanks. A word that begins with a double quote runs to the next one; the quotes
/// go and what follows the closing quote up to the next blank is dropped. The tenth word is the
/// whole rest. A quote that never closes gives nothing.
std::optional<std::vector<std::string>> splitDccArgs(std::string_view text);

}  // namespace irc::dcc
