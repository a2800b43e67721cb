#pragma once
/// The ban mask a member menu's "Ban" builds from the member's user@host as the server sent it.

#include <optional>
#include <string>
#include <string_view>

namespace irc::dialogs {

/// "*!user@1.2.3.*" for a numeric host (all but its last number kept); otherwise the user without
/// one leading "~", cut to its last nine characters, as "*!*user@*.domain", or "*!*user@*domain"
/// for a host of two labels. Nothing for an address that cannot be split.
std::optional<std::string> menuBanMask(std::string_view userHost);

}  // namespace irc::dialogs
