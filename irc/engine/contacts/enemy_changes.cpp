#include "irc/engine/contacts/enemy_changes.h"
#include "irc/engine/contacts/contact_masks.h"

#include "base/ascii.h"
#include "irc/engine/protocol/mask_match.h"

namespace irc {

std::vector<std::string> enemyJoinLines(const Enemy& enemy, const EnemyEntry& entry, std::string_view channel,
                                        std::string_view nick) {
    std::vector<std::string> lines;
    if (entry.level >= kEnemyBanLevel) {
        lines.push_back("MODE " + std::string(channel) + " +b " + enemy.hostMask + "\n");
    }
    lines.push_back("KICK " + std::string(channel) + " " + std::string(nick) + " :enemy (" + entry.reason +
                    ")\n");
    return lines;
}

Enemy* addEnemy(EnemyList& enemies, ContactEnvironment& env, int connectionId, std::string_view hostMask,
                std::string_view channel, int level, std::optional<std::string_view> reason) {
    if (enemies.find(hostMask)) {
        env.status(connectionId, "*** " + std::string(hostMask) + " is already on your enemy list.\n");
        return nullptr;
    }
    Enemy& enemy = enemies.create(hostMask);
    enemy.entries.push_back(
        EnemyEntry{.level = level, .channel = std::string(channel), .reason = reasonOrDefault(reason)});
    env.status(connectionId, "*** Added \"" + enemy.hostMask + "\" to your enemy list.\n");
    env.status(connectionId, "*** Added \"" + std::string(channel) + "\" (level " + std::to_string(level) +
                                 ") to enemy host \"" + enemy.hostMask + "\".\n");
    applyEnemy(env, connectionId, enemy, enemy.entries.front());
    return &enemy;
}

Enemy* addEnemyChannel(EnemyList& enemies, ContactEnvironment& env, int connectionId,
                       std::string_view hostMask, std::string_view channel, int level,
                       std::optional<std::string_view> reason) {
    Enemy* enemy = enemies.findNamed(hostMask);
    if (!enemy) {
        env.status(connectionId, "*** " + std::string(hostMask) + " is not on your enemy list.\n");
        return nullptr;
    }
    if (enemy->entry(channel)) {
        env.status(connectionId, "*** " + std::string(channel) + " is already on " + enemy->hostMask +
                                     "'s channel list.\n");
        return nullptr;
    }
    enemy->entries.insert(
        enemy->entries.begin(),
        EnemyEntry{.level = level, .channel = std::string(channel), .reason = reasonOrDefault(reason)});
    env.status(connectionId, "*** Added " + std::string(channel) + " at level " + std::to_string(level) +
                                 " to " + enemy->hostMask + "'s channel list.\n");
    return enemy;
}

Enemy* loadEnemy(EnemyList& enemies, std::string_view hostMask, std::optional<std::string_view> channel,
                 int level, std::optional<std::string_view> reason, Placement placement) {
    if (enemies.findExact(hostMask)) {
        return nullptr;
    }
    Enemy& enemy = enemies.create(hostMask, placement);
    if (channel) {
        enemy.entries.push_back(
            EnemyEntry{.level = level, .channel = std::string(*channel), .reason = reasonOrDefault(reason)});
    }
    return &enemy;
}

void applyEnemy(ContactEnvironment& env, int connectionId, const Enemy& enemy, const EnemyEntry& entry) {
    if (!env.isOnChannel(connectionId, entry.channel)) {
        return;
    }
    const auto connection = env.connection(connectionId);
    for (const ChannelPerson& member : env.channelMembers(connectionId, entry.channel)) {
        if (!member.userHost || (connection && base::equalsFolded(member.nick, connection->ownNick))) {
            continue;
        }
        if (matchMask(enemy.hostMask, member.nick + "!" + std::string(withoutIdentMark(*member.userHost)))) {
            for (std::string& line : enemyJoinLines(enemy, entry, entry.channel, member.nick)) {
                env.sendServer(connectionId, std::move(line));
            }
        }
    }
}

}  // namespace irc
