#pragma once
/// Host masks of users kept out of channels, each with entries per channel: level 1 kicks, a
/// higher level bans the enemy's mask first. There is no entry for all channels. Only the first
/// enemy whose mask matches a user counts.

#include "irc/engine/contacts/friend_list.h"

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

inline constexpr std::string_view kNoReason = "No reason";

/// The level from which the enemy's mask is banned before the kick.
inline constexpr int kEnemyBanLevel = 2;

struct EnemyEntry {
    int level = 1;
    std::string channel;
    std::string reason{kNoReason};
};

struct Enemy {
    std::string hostMask;
    /// Newest first.
    std::vector<EnemyEntry> entries;

    EnemyEntry* entry(std::string_view channel);
    const EnemyEntry* entry(std::string_view channel) const;
    bool removeEntry(std::string_view channel);
};

/// An empty reason is no reason.
std::string reasonOrDefault(std::optional<std::string_view> reason);

class EnemyList {
public:
    /// The first enemy whose mask equals the text without case or matches it as a pattern.
    Enemy* find(std::string_view text);
    /// The enemy whose mask equals the text without case.
    Enemy* findExact(std::string_view text);
    /// The enemy a command names: an equal mask wins over a pattern match.
    Enemy* findNamed(std::string_view text);
    /// The channel entry of the first enemy whose mask matches nick!user@host; none when that enemy
    /// has no entry for the channel (later enemies are not asked).
    struct Match {
        const Enemy* enemy;
        const EnemyEntry* entry;
    };
    std::optional<Match> entryFor(std::string_view userMask, std::string_view channel) const;

    /// A new enemy at the head, or the tail when restoring a file; without a channel it has no entry.
    Enemy& create(std::string_view hostMask, Placement placement = Placement::Newest);
    bool remove(const Enemy& enemy);

    const std::list<Enemy>& all() const { return enemies_; }
    bool empty() const { return enemies_.empty(); }
    void clear() { enemies_.clear(); }

private:
    std::list<Enemy> enemies_;
};

}  // namespace irc
