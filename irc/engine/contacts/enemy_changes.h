#pragma once
/// The changes of the enemy list: with messages for the slash commands, silent for the lists.ini
/// loader and the editors, and the kick that follows a new enemy at once.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/contacts/enemy_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// A new enemy with one channel entry, then acted on in that channel.
Enemy* addEnemy(EnemyList& enemies, ContactEnvironment& env, int connectionId, std::string_view hostMask,
                std::string_view channel, int level, std::optional<std::string_view> reason);
/// A further channel entry for a listed enemy; no kick follows.
Enemy* addEnemyChannel(EnemyList& enemies, ContactEnvironment& env, int connectionId,
                       std::string_view hostMask, std::string_view channel, int level,
                       std::optional<std::string_view> reason);

/// Without messages; refused only for a mask listed exactly (so a narrow mask saved before a
/// wider one is kept). A restored enemy goes to the tail.
Enemy* loadEnemy(EnemyList& enemies, std::string_view hostMask, std::optional<std::string_view> channel,
                 int level, std::optional<std::string_view> reason, Placement placement = Placement::Newest);

/// Bans and kicks the members of the entry's channel whom the enemy's mask matches, the user
/// excepted.
void applyEnemy(ContactEnvironment& env, int connectionId, const Enemy& enemy, const EnemyEntry& entry);

/// The lines the join of a matched user gives: the ban from level 2, then the kick.
std::vector<std::string> enemyJoinLines(const Enemy& enemy, const EnemyEntry& entry, std::string_view channel,
                                        std::string_view nick);

}  // namespace irc
