#pragma once
/// The owner of the contact lists: friends, enemies, the notify lists, the common finger
/// addresses and the channel-list files. It answers the message handlers' questions about a user
/// and completes the lookups the lists started.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/contacts/contact_policy.h"
#include "irc/engine/contacts/enemy_list.h"
#include "irc/engine/contacts/friend_list.h"
#include "irc/engine/contacts/notify_list.h"
#include "irc/engine/state/lookup_queue.h"

#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// Texts kept once each (compared without case), newest first.
class TextList {
public:
    bool contains(std::string_view text) const;
    /// False when the text is listed already; a restored text goes to the tail.
    bool add(std::string_view text, Placement placement = Placement::Newest);
    bool remove(std::string_view text);
    const std::vector<std::string>& all() const { return texts_; }
    void clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
};

/// What a WHOIS user reply left for others to complete: the editors' lookups.
struct WhoisOutcome {
    /// Some lookup waited for this reply, so the rest of it is the engine's own.
    bool answered = false;
    std::vector<LookupEntry> editorLookups;
};

class ContactBook final : public ContactPolicy {
public:
    ContactBook() : notify(friends) {}

    FriendList friends;
    EnemyList enemies;
    NotifyList notify;
    TextList commonFingers;
    TextList listFiles;

    // What the message handlers ask.
    std::optional<FriendMatch> firstFriend(std::string_view mask, std::string_view channel) override;
    std::optional<int> firstFriendWith(std::string_view mask, std::string_view channel, int letters) override;
    std::optional<EnemyMatch> enemyFor(std::string_view mask, std::string_view channel) override;
    std::optional<std::string> notifyContactText(int connectionId, std::string_view nick) override;

    /// A WHOIS user reply (nick, user without one leading "~", host): completes the friend and
    /// notify lookups waiting for the nick.
    WhoisOutcome onWhoisUser(ContactEnvironment& env, int connectionId, std::string_view nick,
                             std::string_view user, std::string_view host);
};

}  // namespace irc
