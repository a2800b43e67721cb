#include "irc/engine/state/channel_changes.h"

#include "irc/engine/protocol/mask_match.h"
#include "irc/engine/protocol/tokens.h"

#include <cstdlib>

namespace irc {

namespace {

bool isSelf(const Connection& connection, std::string_view nick) {
    return base::equalsFolded(connection.nick, nick);
}

void postMemberEvent(EngineState& state, const Connection& connection, Event code, const std::string& nick,
                     const std::string& channel) {
    HostEvent event = makeEvent(connection.id, code);
    event.nick = nick;
    event.window = channel;
    state.post(std::move(event));
}

/// A mode change may name a member the channel's list does not hold yet; it is added. Null for an empty nick.
ChannelMember* findOrAddMember(ChannelRecord& record, std::string_view nick) {
    ChannelMember* member = record.members.find(nick);
    return member != nullptr ? member : record.members.add(nick);
}

/// Bans and kicks a member who is on the enemy list, as the user becomes operator or a user joins.
void sweepEnemy(EngineState& state, Connection& connection, const ChannelRecord& record,
                const ChannelMember& member) {
    const auto enemy = state.contacts.enemyFor(memberMask(member), record.name);
    if (!enemy) {
        return;
    }
    if (enemy->level > 1 && enemy->hostMask) {
        state.sendServer(connection, "MODE " + record.name + " +b " + *enemy->hostMask + "\n");
    }
    state.sendServer(connection,
                     "KICK " + record.name + " " + member.nick + " :enemy (" + enemy->reason + ")\n");
}

}  // namespace

std::string memberMask(const ChannelMember& member) {
    std::string_view userHost = member.userHost ? std::string_view(*member.userHost) : std::string_view{};
    if (!userHost.empty() && userHost.front() == '~') {
        userHost.remove_prefix(1);
    }
    return member.nick + "!" + std::string(userHost);
}

void removeMember(EngineState& state, ChannelRecord& record, std::string_view nick) {
    ChannelMember* member = record.members.find(nick);
    if (member == nullptr) {
        return;
    }
    state.nickRemoved(record.connectionId, record.name, member->nick);
    record.members.remove(nick);
}

void removeChannel(EngineState& state, ChannelRecord& record) {
    state.flood.forgetChannel(record.name);
    for (const ChannelMember& member : record.members) {
        state.nickRemoved(record.connectionId, record.name, member.nick);
    }
    state.channels.remove(record);
}

bool applyChannelMode(EngineState& state, Connection& connection, std::string_view channel,
                      std::string_view modeText, std::string_view setter) {
    ChannelRecord* record = state.channels.find(connection.id, channel);
    if (record == nullptr) {
        return false;
    }
    std::string_view rest = modeText;
    const auto letters = splitToken(rest);
    if (!letters) {
        return false;
    }
    bool adding = true;
    auto nextParameter = [&]() { return splitToken(rest); };
    for (const char letter : *letters) {
        switch (letter) {
            case '+':
            case '-':
                adding = letter == '+';
                break;
            case 'i':
            case 'm':
            case 'n':
            case 'p':
            case 's':
            case 't': {
                constexpr const char* kLetters = "imnpst";
                constexpr std::uint8_t kBits[] = {kModeInviteOnly, kModeModerated, kModeNoOutside,
                                                  kModePrivate,    kModeSecret,    kModeTopicLock};
                const std::uint8_t bit = kBits[std::string_view(kLetters).find(letter)];
                record->modes = adding ? (record->modes | bit) : (record->modes & ~bit);
                break;
            }
            case 'k': {
                const auto key = nextParameter();
                if (!key) {
                    return false;
                }
                record->key = std::string(*key);
                record->modes = adding ? (record->modes | kModeKey) : (record->modes & ~kModeKey);
                break;
            }
            case 'l':
                if (adding) {
                    const auto limit = nextParameter();
                    if (!limit) {
                        return false;
                    }
                    record->limit = std::atoi(std::string(*limit).c_str());
                    record->modes |= kModeLimit;
                } else {
                    record->limit = 0;
                    record->modes &= ~kModeLimit;
                }
                break;
            case 'b':
            case 'e': {
                const auto mask = nextParameter();
                if (!mask) {
                    return false;
                }
                BanList& list = letter == 'b' ? record->bans : record->exceptions;
                if (adding) {
                    list.add(*mask, std::string(setter), state.now());
                } else {
                    list.remove(*mask);
                }
                break;
            }
            case 'h':
            case 'I':
                // Half-op and invite exceptions carry a parameter that changes nothing here.
                if (!nextParameter()) {
                    return false;
                }
                break;
            case 'o': {
                const auto nick = nextParameter();
                if (!nick) {
                    return false;
                }
                ChannelMember* member = findOrAddMember(*record, *nick);
                if (member == nullptr) {
                    break;
                }
                const std::string nickText = member->nick;
                if (adding) {
                    if (isSelf(connection, *nick)) {
                        record->op = true;
                        for (const ChannelMember& other : record->members) {
                            if (!isSelf(connection, other.nick) && other.userHost) {
                                sweepEnemy(state, connection, *record, other);
                            }
                        }
                    }
                    member = record->members.find(nickText);
                    if (member != nullptr && !member->op) {
                        member->op = true;
                        postMemberEvent(state, connection, Event::Opped, nickText, record->name);
                    }
                } else {
                    if (isSelf(connection, *nick)) {
                        record->op = false;
                    }
                    if (member->op) {
                        member->op = false;
                        postMemberEvent(state, connection, Event::Deopped, nickText, record->name);
                        if (member->voice) {
                            postMemberEvent(state, connection, Event::Voiced, nickText, record->name);
                        }
                    }
                    if (member->userHost && !isSelf(connection, setter) && !member->op && record->op &&
                        state.contacts.firstFriendWith(memberMask(*member), record->name, kAccessProtect)) {
                        state.sendServer(connection, "MODE " + record->name + " +o " + nickText + "\n");
                    }
                }
                break;
            }
            case 'v': {
                const auto nick = nextParameter();
                if (!nick) {
                    return false;
                }
                ChannelMember* member = findOrAddMember(*record, *nick);
                if (member == nullptr) {
                    break;
                }
                if (adding) {
                    member->voice = true;
                    if (!member->op) {
                        postMemberEvent(state, connection, Event::Voiced, member->nick, record->name);
                    }
                } else {
                    member->voice = false;
                    postMemberEvent(state, connection, Event::Devoiced, member->nick, record->name);
                }
                break;
            }
            default:
                break;
        }
    }
    return true;
}

void handleNamesReply(EngineState& state, Connection& connection, std::string_view channel,
                      std::string_view names) {
    ChannelRecord* record = state.channels.find(connection.id, channel);
    if (record == nullptr) {
        return;
    }
    NamesBatch batch{.connectionId = connection.id, .channel = record->name};
    bool ownOp = false;
    bool first = true;
    std::string_view rest = names;
    while (const auto word = splitToken(rest)) {
        std::string_view nick = *word;
        char prefix = 0;
        if (!nick.empty() && (nick.front() == '@' || nick.front() == '+' || nick.front() == '%')) {
            prefix = nick.front();
            nick.remove_prefix(1);
        }
        if (nick.empty()) {
            continue;
        }
        const bool op = prefix == '@';
        const bool voice = prefix == '+';
        if (op && isSelf(connection, nick)) {
            record->op = true;
            ownOp = true;
        }
        if (ChannelMember* member = record->members.add(nick)) {
            member->op = op;
            member->voice = voice;
            batch.entries.push_back(
                NamesEntry{.recordId = state.pending.add(), .nick = member->nick, .op = op, .voice = voice});
        } else if (ChannelMember* existing = record->members.find(nick)) {
            // A repeated reply keeps the first name's flags; later names take theirs.
            if (!first) {
                existing->op = op;
                existing->voice = voice;
            } else if (op && isSelf(connection, nick)) {
                existing->op = true;
            }
        }
        first = false;
    }
    if (!batch.entries.empty()) {
        state.later([batch = std::move(batch)](Outside& outside) { outside.host.namesList(batch); });
    }
    if (ownOp) {
        postMemberEvent(state, connection, Event::Opped, connection.nick, record->name);
    }
}

BanMask banMaskFor(int type, std::string_view nick, std::string_view userHost) {
    UserHostParts parts;
    switch (maskFromUserHost(userHost, parts)) {
        case UserHostSplit::BadMask:
            return {.error = BanMaskError::BadMask};
        case UserHostSplit::NumericHost: {
            const std::size_t dot = userHost.rfind('.');
            const std::string_view kept =
                dot == std::string_view::npos ? std::string_view{} : userHost.substr(0, dot);
            return {.mask = "*!" + std::string(kept) + ".*"};
        }
        case UserHostSplit::Ok:
            break;
    }
    const std::string user = banUserPart(parts.user);
    const std::string nickText(nick);
    const std::string uh(userHost);
    const std::string hostPart =
        parts.leadingLabels.empty() ? parts.domain : parts.leadingLabels + "." + parts.domain;
    const std::string wild = wildcardDomain(parts);
    switch (type) {
        case 0:
            return {.mask = "*!" + uh};
        case 1:
            return {.mask = "*!*" + uh};
        case 2:
            return {.mask = "*!*@" + hostPart};
        case 3:
            return {.mask = "*!*" + user + "@" + wild};
        case 4:
            return {.mask = "*!*@" + wild};
        case 5:
            return {.mask = nickText + "!" + uh};
        case 6:
            return {.mask = nickText + "!*" + uh};
        case 7:
            return {.mask = nickText + "!*@" + hostPart};
        case 8:
            return {.mask = nickText + "!*" + user + "@" + wild};
        case 9:
            return {.mask = nickText + "!*@" + wild};
        default:
            return {.error = BanMaskError::UnknownType};
    }
}

void banAfterLookup(EngineState& state, Connection& connection, const LookupEntry& lookup,
                    std::string_view userHost) {
    const int type = lookup.kind & ~kLookupForBan;
    const std::string channel = lookup.key;
    const BanMask ban = banMaskFor(type, lookup.subject, userHost);
    if (ban.mask) {
        state.sendServer(connection, "MODE " + channel + " +b " + *ban.mask + "\n");
    } else if (ban.error == BanMaskError::BadMask) {
        state.status(connection, "*** Bad mask " + std::string(userHost) + ", ignoring ban request.");
    }
}

void unbanAfterLookup(EngineState& state, Connection& connection, const LookupEntry& lookup,
                      std::string_view userHost) {
    if (ChannelRecord* record = state.channels.find(connection.id, lookup.key);
        record != nullptr && record->op) {
        const std::string mask = lookup.subject + "!" + std::string(userHost);
        std::vector<std::string> lifted;
        for (const BanEntry& ban : record->bans.entries()) {
            if (matchMask(ban.mask, mask)) {
                lifted.push_back(ban.mask);
            }
        }
        for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
            state.sendServer(connection, "MODE " + record->name + " -b " + *it + "\n");
        }
    }
}

}  // namespace irc
