#pragma once
/// Changes to channel records that the host's nick lists and the servers hear about: removing a
/// channel, mode changes with their op and voice events, NAMES replies and the bans that follow a
/// user@host lookup.

#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc {

/// Empties the host's nick list for the channel, forgets its flood records and drops the record.
void removeChannel(EngineState& state, ChannelRecord& record);
void removeMember(EngineState& state, ChannelRecord& record, std::string_view nick);

/// Applies a mode change such as "+o-v alice bob"; false when a parameter ran out (the letters
/// before it stay applied) or the channel has no record.
bool applyChannelMode(EngineState& state, Connection& connection, std::string_view channel,
                      std::string_view modeText, std::string_view setter);

void handleNamesReply(EngineState& state, Connection& connection, std::string_view channel,
                      std::string_view names);

/// The ban mask of a ban type for nick and user@host, or nothing (a bad mask, or a type above 9).
/// A numeric host gives "*!" and the user@host up to its last dot, then ".*", whatever the type.
enum class BanMaskError { BadMask, UnknownType };
struct BanMask {
    std::optional<std::string> mask;
    std::optional<BanMaskError> error;
};
BanMask banMaskFor(int type, std::string_view nick, std::string_view userHost);

/// Sends the ban of a completed lookup (its kind holds the ban type) and removes the lookup.
void banAfterLookup(EngineState& state, Connection& connection, const LookupEntry& lookup,
                    std::string_view userHost);
/// Lifts every ban of the lookup's channel that matches the user.
void unbanAfterLookup(EngineState& state, Connection& connection, const LookupEntry& lookup,
                      std::string_view userHost);

/// nick!user@host with the user's "~" removed, as friend and enemy masks are matched.
std::string memberMask(const ChannelMember& member);

}  // namespace irc
