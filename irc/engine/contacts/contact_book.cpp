/*
 * Answers questions about a user from the friend, enemy and notify lists, and finishes the lookups
 * those lists had waiting for a WHOIS reply. The query methods only search and return copies of
 * what they find. onWhoisUser takes the waiting entries from the connection's queue and passes
 * each by its kind to the friend or notify code, or hands it back to the caller for the editors.
 */
#include "irc/engine/contacts/contact_book.h"

#include "base/ascii.h"
#include "irc/engine/contacts/friend_changes.h"

#include <algorithm>

namespace irc {

bool TextList::contains(std::string_view text) const {
    return std::any_of(texts_.begin(), texts_.end(),
                       [&](const std::string& t) { return base::equalsFolded(t, text); });
}

bool TextList::add(std::string_view text, Placement placement) {
    // The spelling added first stays: adding "News" after "news" returns false and changes
    // nothing, not even the position.
    if (contains(text)) {
        return false;
    }
    texts_.insert(placement == Placement::Oldest ? texts_.end() : texts_.begin(), std::string(text));
    return true;
}

bool TextList::remove(std::string_view text) {
    return std::erase_if(texts_, [&](const std::string& t) { return base::equalsFolded(t, text); }) > 0;
}

// Two levels of absence: an empty result means no friend matches the mask, while a result with
// empty access means a friend matches but has no access entry that applies to the channel.
std::optional<FriendMatch> ContactBook::firstFriend(std::string_view mask, std::string_view channel) {
    const Friend* person = friends.firstMatching(mask);
    if (!person) {
        return std::nullopt;
    }
    const FriendChannel* access = person->access(channel);
    return FriendMatch{.access =
                           access ? std::optional<int>(static_cast<int>(access->access)) : std::nullopt};
}

std::optional<int> ContactBook::firstFriendWith(std::string_view mask, std::string_view channel,
                                                int letters) {
    // A matching friend without the wanted letters does not end the search, unlike in firstFriend;
    // a later friend may still have them. One shared bit is enough, and the whole access word is
    // returned, not just the shared bits.
    for (const Friend& person : friends.all()) {
        if (!person.matchingMask(mask)) {
            continue;
        }
        const FriendChannel* access = person.access(channel);
        if (access && (static_cast<int>(access->access) & letters) != 0) {
            return static_cast<int>(access->access);
        }
    }
    return std::nullopt;
}

std::optional<EnemyMatch> ContactBook::enemyFor(std::string_view mask, std::string_view channel) {
    const auto match = enemies.entryFor(mask, channel);
    if (!match) {
        return std::nullopt;
    }
    // Level and reason belong to the entry found for the channel, the host mask to the enemy as a
    // whole.
    return EnemyMatch{
        .level = match->entry->level, .reason = match->entry->reason, .hostMask = match->enemy->hostMask};
}

std::optional<std::string> ContactBook::notifyContactText(int connectionId, std::string_view nick) {
    const NotifyEntry* entry = notify.findNotify(nick, connectionId);
    // A nick without an entry and an entry without a contact text give the same empty result.
    return entry ? entry->contactText : std::nullopt;
}

WhoisOutcome ContactBook::onWhoisUser(ContactEnvironment& env, int connectionId, std::string_view nick,
                                      std::string_view user, std::string_view host) {
    WhoisOutcome outcome;
    LookupQueue* queue = env.lookups(connectionId);
    if (!queue) {
        return outcome;
    }
    const std::vector<LookupEntry> answered = queue->takeWhoisAnswers(nick);
    // Set for any entry taken, including kinds the switch below passes over.
    outcome.answered = !answered.empty();
    const std::string userHost = std::string(user) + "@" + std::string(host);
    // Oldest first, in the order they were asked.
    for (auto it = answered.rbegin(); it != answered.rend(); ++it) {
        switch (it->kind) {
            case kLookupForFriend:
                addFriendAfterLookup(friends, env, connectionId, MaskSource::LookedUp, nick, userHost);
                break;
            case kLookupForFriendMask:
                // The mask lookup passes on the subject stored with the request, where the plain
                // friend lookup uses the nick from the reply.
                addFriendMaskAfterLookup(friends, env, connectionId, MaskSource::LookedUp, it->subject,
                                         userHost);
                break;
            case kLookupForSignon:
                notify.notifyLookupDone(env, connectionId, nick, userHost);
                break;
            case kLookupForFriendEditor:
            case kLookupForEnemyEditor:
            case kLookupForIgnoreEditor:
                outcome.editorLookups.push_back(*it);
                break;
            default:
                break;
        }
    }
    return outcome;
}

}  // namespace irc
