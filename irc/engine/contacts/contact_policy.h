#pragma once
/// The friend, enemy and notify lists as the message handlers and CTCP answers ask them. The lists
/// themselves live beside the engine; until they are attached the engine uses `NoContacts`.

#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// A friend's access letters on a channel.
enum FriendAccess : int {
    kAccessAutoOp = 1,        // a
    kAccessChops = 2,         // c
    kAccessInvite = 4,        // i
    kAccessJoinOnInvite = 8,  // j
    kAccessOp = 32,           // o
    kAccessProtect = 64,      // p
    kAccessUnban = 128,       // u
    kAccessVoice = 256,       // v
};

struct FriendMatch {
    /// The friend's entry for the channel, else its "All Channels" entry; nothing without either.
    std::optional<int> access;
};

struct EnemyMatch {
    int level = 0;
    std::string reason;
    /// The enemy's stored host mask, used for the ban.
    std::optional<std::string> hostMask;
};

class ContactPolicy {
public:
    virtual ~ContactPolicy() = default;
    /// The first friend, in list order, whose masks match `mask`.
    virtual std::optional<FriendMatch> firstFriend(std::string_view mask, std::string_view channel) = 0;
    /// The access of the first friend matching `mask` whose access on `channel` has any of `letters`.
    virtual std::optional<int> firstFriendWith(std::string_view mask, std::string_view channel,
                                               int letters) = 0;
    virtual std::optional<EnemyMatch> enemyFor(std::string_view mask, std::string_view channel) = 0;
    /// The contact text of the nick's notify entry on the connection.
    virtual std::optional<std::string> notifyContactText(int connectionId, std::string_view nick) = 0;
};

class NoContacts final : public ContactPolicy {
public:
    std::optional<FriendMatch> firstFriend(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<int> firstFriendWith(std::string_view, std::string_view, int) override {
        return std::nullopt;
    }
    std::optional<EnemyMatch> enemyFor(std::string_view, std::string_view) override { return std::nullopt; }
    std::optional<std::string> notifyContactText(int, std::string_view) override { return std::nullopt; }
};

}  // namespace irc
