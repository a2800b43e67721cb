#pragma once
/// Small text routines the commands and handlers share: taking words off an argument text and
/// splitting a user@host into the parts that ban and ignore masks are built from.

#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// Takes the first blank-separated word off `rest` (leading blanks skipped) and leaves the text after
/// the blank that ended it (further blanks stay). Without a word: nothing, and `rest` becomes empty.
std::optional<std::string_view> splitToken(std::string_view& rest);

/// Whether `text` can be someone's nick: a letter or one of [ ] \ ` _ ^ { | } first, then those,
/// digits and "-". A server, an empty sender or a name holding blanks, controls or "%" cannot be
/// one, and the engine answers none of them.
bool isValidNick(std::string_view text);

struct UserHostParts {
    std::string user;
    /// The host without its last two labels; empty when the host has only two.
    std::string leadingLabels;
    /// The last two labels, or the whole host when it has one dot only.
    std::string domain;
};

enum class UserHostSplit { Ok, BadMask, NumericHost };

/// Splits user@host. BadMask: no "@", or a host with letters but no dot. NumericHost: an empty host
/// or one without letters; `parts.user` is filled all the same.
UserHostSplit maskFromUserHost(std::string_view userHost, UserHostParts& parts);

/// The user part as a ban mask uses it: one leading "~" removed, at most its last nine characters.
std::string banUserPart(std::string_view user);

/// "*" and the domain after "*.", or after "*" alone when the host has no leading labels, so that
/// the mask also matches a host of two labels.
std::string wildcardDomain(const UserHostParts& parts);

}  // namespace irc
