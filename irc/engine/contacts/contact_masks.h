#pragma once
/// The masks made from a looked-up user@host for the friend and enemy lists.

#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// The user@host as friend and enemy masks are made from and matched against: without the "~" a
/// server puts before an ident it could not confirm, so that a mask matches the user whether or
/// not it comes back.
std::string_view withoutIdentMark(std::string_view userHost);

/// The mask that matches the user (without an ident mark) at any host of the domain: "*!*user@*.domain", or
/// "*!*user@host" for a host of two labels; "*!user@a.b.c.*" for a numeric host. None for a text
/// without "@", a host of letters without a dot, or a numeric host without a dot.
std::optional<std::string> userHostMask(std::string_view userHost);

/// Why a friend could not be made from a looked-up user@host.
enum class FriendMaskRefusal { NoAt, BadHost, NoDot };

/// The mask a friend added by nick gets: "*!user@*.second.top" for a host of three labels or more,
/// "*!user@host" for a host of two, "*!user@a.b.c.*" for a numeric host.
struct FriendMaskResult {
    std::optional<std::string> mask;
    FriendMaskRefusal refusal = FriendMaskRefusal::NoAt;
};
FriendMaskResult friendAddMask(std::string_view userHost);

}  // namespace irc
