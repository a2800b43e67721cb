#include "irc/engine/contacts/enemy_list.h"

#include "base/ascii.h"
#include "irc/engine/protocol/mask_match.h"

#include <algorithm>

namespace irc {

EnemyEntry* Enemy::entry(std::string_view channel) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const EnemyEntry& e) {
        return base::equalsFolded(e.channel, channel);
    });
    return found == entries.end() ? nullptr : &*found;
}

const EnemyEntry* Enemy::entry(std::string_view channel) const {
    return const_cast<Enemy*>(this)->entry(channel);
}

bool Enemy::removeEntry(std::string_view channel) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const EnemyEntry& e) {
        return base::equalsFolded(e.channel, channel);
    });
    if (found == entries.end()) {
        return false;
    }
    entries.erase(found);
    return true;
}

std::string reasonOrDefault(std::optional<std::string_view> reason) {
    return reason && !reason->empty() ? std::string(*reason) : std::string(kNoReason);
}

Enemy* EnemyList::find(std::string_view text) {
    for (Enemy& enemy : enemies_) {
        if (base::equalsFolded(enemy.hostMask, text) || matchMask(enemy.hostMask, text)) {
            return &enemy;
        }
    }
    return nullptr;
}

Enemy* EnemyList::findExact(std::string_view text) {
    const auto found = std::find_if(enemies_.begin(), enemies_.end(),
                                    [&](const Enemy& e) { return base::equalsFolded(e.hostMask, text); });
    return found == enemies_.end() ? nullptr : &*found;
}

Enemy* EnemyList::findNamed(std::string_view text) {
    if (Enemy* exact = findExact(text)) {
        return exact;
    }
    return find(text);
}

std::optional<EnemyList::Match> EnemyList::entryFor(std::string_view userMask,
                                                    std::string_view channel) const {
    for (const Enemy& enemy : enemies_) {
        if (matchMask(enemy.hostMask, userMask)) {
            const EnemyEntry* entry = enemy.entry(channel);
            if (!entry) {
                return std::nullopt;
            }
            return Match{&enemy, entry};
        }
    }
    return std::nullopt;
}

Enemy& EnemyList::create(std::string_view hostMask, Placement placement) {
    Enemy enemy{.hostMask = std::string(hostMask)};
    if (placement == Placement::Oldest) {
        return enemies_.emplace_back(std::move(enemy));
    }
    return enemies_.emplace_front(std::move(enemy));
}

bool EnemyList::remove(const Enemy& enemy) {
    const auto found =
        std::find_if(enemies_.begin(), enemies_.end(), [&](const Enemy& e) { return &e == &enemy; });
    if (found == enemies_.end()) {
        return false;
    }
    enemies_.erase(found);
    return true;
}

}  // namespace irc
