#pragma once
/// The changes of the friend list that report on a connection's console: made by the slash
/// commands and by the completions of the lookups they start.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/contacts/friend_list.h"

#include <optional>
#include <string_view>

namespace irc {

/// Whether the text handed over is a looked-up user@host or a mask as typed.
enum class MaskSource { Typed, LookedUp };

/// Gives a friend an entry for a channel, with access letters added from `access`.
Friend* addFriendChannel(FriendList& friends, ContactEnvironment& env, int connectionId,
                         std::string_view nick, std::string_view channel,
                         std::optional<std::string_view> access);

/// Makes a friend: from a looked-up user@host (with an "All Channels" entry), from a typed mask,
/// or without a mask.
void addFriendAfterLookup(FriendList& friends, ContactEnvironment& env, int connectionId, MaskSource source,
                          std::string_view nick, std::optional<std::string_view> text);

/// Adds a host mask to a friend: a typed mask as it stands, a looked-up user@host as the mask that
/// matches the user at any host of the domain.
void addFriendMaskAfterLookup(FriendList& friends, ContactEnvironment& env, int connectionId,
                              MaskSource source, std::string_view friendNick, std::string_view text);

}  // namespace irc
