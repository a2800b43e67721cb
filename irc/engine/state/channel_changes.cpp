/*
 * Keeps channel records in step with what the servers report and tells the host about it.
 * applyChannelMode walks the letters of a mode change and passes rank letters to helpers that
 * update the member, post events and may send commands back: bans and kicks for enemies, operator
 * for protected friends. handleNamesReply fills the member list from a NAMES reply and batches the
 * new names for the host. The functions that follow a lookup only send MODE commands; the record's
 * ban list changes when applyChannelMode handles a "b".
 */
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
    event.windowKey = channel;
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
    // The ban needs an enemy level above 1 and a host mask; the kick is sent for an enemy of any
    // level. The ban goes first, so the user cannot rejoin between the two.
    if (enemy->level > 1 && enemy->hostMask) {
        state.sendServer(connection, "MODE " + record.name + " +b " + *enemy->hostMask + "\n");
    }
    state.sendServer(connection,
                     "KICK " + record.name + " " + member.nick + " :enemy (" + enemy->reason + ")\n");
}

}  // namespace

std::string memberMask(const ChannelMember& member) {
    // A member whose user@host is not known yet gives just the nick and "!", as in "al!"; with
    // "~joe@host" the result is "al!joe@host".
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
    // The flood records and the host's nick list are cleared by way of the record's name and
    // members, so the record itself has to go last. The caller's reference must not be used
    // afterwards.
    state.flood.forgetChannel(record.name);
    for (const ChannelMember& member : record.members) {
        state.nickRemoved(record.connectionId, record.name, member.nick);
    }
    state.channels.remove(record);
}

namespace {

/// The member's op and voice flags follow the ranks held.
void setRank(const ChannelSyntax& syntax, ChannelMember& member, char letter, bool held) {
    // A letter is held at most once, so giving a rank already held or taking one not held leaves
    // the letters as they are. Both flags are then worked out from all the letters: "ov" without
    // "o" leaves "v", which clears op and sets voice.
    const std::size_t at = member.ranks.find(letter);
    if (held && at == std::string::npos) {
        member.ranks += letter;
    } else if (!held && at != std::string::npos) {
        member.ranks.erase(at, 1);
    }
    member.op = syntax.anyOperatorRank(member.ranks);
    member.voice = member.ranks.find('v') != std::string::npos;
}

/// Gives or takes operator or a rank above it, with the user's own operator state, the enemy
/// sweep when the user becomes operator, and the protection of friends who lose it.
void changeOperatorRank(EngineState& state, Connection& connection, ChannelRecord& record, char letter,
                        bool adding, std::string_view nick, std::string_view setter) {
    const ChannelSyntax& syntax = connection.channelSyntax;
    ChannelMember* member = findOrAddMember(record, nick);
    if (member == nullptr) {
        return;
    }
    const std::string nickText = member->nick;
    const bool self = isSelf(connection, nickText);
    if (adding) {
        // The user's operator state is set before the sweep. Only members whose user@host is known
        // can be checked against the enemy list, and the user's own entry is passed over so that
        // no ban or kick is sent for it.
        if (self) {
            record.op = true;
            for (const ChannelMember& other : record.members) {
                if (!isSelf(connection, other.nick) && other.userHost) {
                    sweepEnemy(state, connection, record, other);
                }
            }
        }
        member = record.members.find(nickText);
        if (member != nullptr) {
            const bool wasOp = member->op;
            setRank(syntax, *member, letter, true);
            // A member who gains a second operator rank was op already, so "+qo" posts a single
            // Opped event where q ranks above o.
            if (!wasOp) {
                postMemberEvent(state, connection, Event::Opped, nickText, record.name);
            }
        }
        return;
    }
    const bool wasOp = member->op;
    setRank(syntax, *member, letter, false);
    // Losing one operator rank need not end operator status: ranks "qo" without "o" leave "q", and
    // then both op flags stay set.
    if (self) {
        record.op = member->op;
    }
    if (wasOp && !member->op) {
        postMemberEvent(state, connection, Event::Deopped, nickText, record.name);
        // A former operator who still holds voice is announced as voiced now, since changeVoice
        // posts nothing when voice is given to an operator.
        if (member->voice) {
            postMemberEvent(state, connection, Event::Voiced, nickText, record.name);
        }
    }
    // Operator is given back only when someone else made the change, the friend has no operator
    // rank left and the user is still operator here. The record.op test also covers the user's own
    // loss, as it was cleared just above.
    if (member->userHost && !isSelf(connection, setter) && !member->op && record.op &&
        state.contacts.firstFriendWith(memberMask(*member), record.name, kAccessProtect)) {
        state.sendServer(connection, "MODE " + record.name + " +o " + nickText + "\n");
    }
}

void changeVoice(EngineState& state, Connection& connection, ChannelRecord& record, bool adding,
                 std::string_view nick) {
    ChannelMember* member = findOrAddMember(record, nick);
    if (member == nullptr) {
        return;
    }
    setRank(connection.channelSyntax, *member, 'v', adding);
    if (adding && !member->op) {
        postMemberEvent(state, connection, Event::Voiced, member->nick, record.name);
    } else if (!adding) {
        postMemberEvent(state, connection, Event::Devoiced, member->nick, record.name);
    }
}

}  // namespace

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
    const ChannelSyntax& syntax = connection.channelSyntax;
    // A change that opens with a letter counts as giving, so "ov al bob" is read like "+ov al
    // bob". By now rest holds just the parameters.
    bool adding = true;
    for (const char letter : *letters) {
        if (letter == '+' || letter == '-') {
            adding = letter == '+';
            continue;
        }
        // Which letters take a parameter is the server's to say, so that one it knows and we do not
        // cannot shift the parameters of the letters after it.
        std::optional<std::string_view> parameter;
        if (syntax.takesParameter(letter, adding)) {
            parameter = splitToken(rest);
            if (!parameter) {
                return false;
            }
        }
        if (syntax.isRankLetter(letter)) {
            if (syntax.isOperatorRank(letter)) {
                changeOperatorRank(state, connection, *record, letter, adding, *parameter, setter);
            } else if (letter == 'v') {
                changeVoice(state, connection, *record, adding, *parameter);
            } else if (ChannelMember* member = record->members.find(*parameter)) {
                // A rank between operator and voice makes the member neither.
                setRank(syntax, *member, letter, adding);
            }
            continue;
        }
        switch (letter) {
            case 'i':
            case 'm':
            case 'n':
            case 'p':
            case 's':
            case 't': {
                // A letter's place in kLetters picks its bit in kBits, so the two must keep the
                // same order: 's' is at index 4, which is kModeSecret. The case labels have to
                // name the same letters, or find gives no valid index.
                constexpr const char* kLetters = "imnpst";
                constexpr std::uint8_t kBits[] = {kModeInviteOnly, kModeModerated, kModeNoOutside,
                                                  kModePrivate,    kModeSecret,    kModeTopicLock};
                const std::uint8_t bit = kBits[std::string_view(kLetters).find(letter)];
                record->modes = adding ? (record->modes | bit) : (record->modes & ~bit);
                break;
            }
            case 'k':
                if (parameter) {
                    record->key = std::string(*parameter);
                }
                record->modes = adding ? (record->modes | kModeKey) : (record->modes & ~kModeKey);
                break;
            case 'l':
                if (adding && parameter) {
                    record->limit = std::atoi(std::string(*parameter).c_str());
                    record->modes |= kModeLimit;
                } else if (!adding) {
                    record->limit = 0;
                    record->modes &= ~kModeLimit;
                }
                break;
            case 'b':
            case 'e': {
                // A server whose CHANMODES do not name this letter as taking a parameter leaves
                // parameter unset, and then there is no mask to add or remove.
                if (!parameter) {
                    break;
                }
                BanList& list = letter == 'b' ? record->bans : record->exceptions;
                if (adding) {
                    list.add(*parameter, std::string(setter), state.now());
                } else {
                    list.remove(*parameter);
                }
                break;
            }
            default:
                // The parameter of a letter not handled here was already taken off rest above, so
                // the letters after it still get theirs.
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
    const ChannelSyntax& syntax = connection.channelSyntax;
    NamesBatch batch{.connectionId = connection.id, .channel = record->name};
    bool ownOp = false;
    bool first = true;
    std::string_view rest = names;
    while (const auto word = splitToken(rest)) {
        const RankedName ranked = syntax.namesEntry(*word);
        const std::string_view nick = ranked.nick;
        if (nick.empty()) {
            continue;
        }
        const bool op = syntax.anyOperatorRank(ranked.ranks);
        const bool voice = ranked.ranks.find('v') != std::string::npos;
        if (op && isSelf(connection, nick)) {
            record->op = true;
            ownOp = true;
        }
        // add gives null for a nick the record already holds, which sends known members to the
        // branch below. Only names new to the record enter the batch, each with its own pending
        // id.
        if (ChannelMember* member = record->members.add(nick)) {
            member->ranks = ranked.ranks;
            member->op = op;
            member->voice = voice;
            batch.entries.push_back(
                NamesEntry{.recordId = state.pending.add(), .nick = member->nick, .op = op, .voice = voice});
        } else if (ChannelMember* existing = record->members.find(nick)) {
            // A repeated reply keeps the first name's flags; later names take theirs.
            if (!first) {
                existing->ranks = ranked.ranks;
                existing->op = op;
                existing->voice = voice;
            } else if (op && isSelf(connection, nick)) {
                // The user's own entry is the exception: as the first name it still gains
                // operator, in line with record->op set above, while its voice flag is left alone.
                existing->ranks = ranked.ranks;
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
    // Empty leading labels must not leave a dot in front: "a.b" and "c.d" give "a.b.c.d", while no
    // labels and "c.d" give "c.d".
    const std::string hostPart =
        parts.leadingLabels.empty() ? parts.domain : parts.leadingLabels + "." + parts.domain;
    const std::string wild = wildcardDomain(parts);
    // Types 5 to 9 repeat 0 to 4 with the nick in place of the first "*". For nick "al" and
    // user@host "joe@host", type 0 gives "*!joe@host", type 1 "*!*joe@host", type 5 "al!joe@host"
    // and type 6 "al!*joe@host".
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
    // A type that banMaskFor does not know ends here without a command or a message; only a bad
    // mask is reported to the user.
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
        // userHost goes in as it came, with any "~" kept, unlike in memberMask, because servers
        // match bans against the full user@host.
        const std::string mask = lookup.subject + "!" + std::string(userHost);
        std::vector<std::string> lifted;
        for (const BanEntry& ban : record->bans.entries()) {
            if (matchMask(ban.mask, mask)) {
                lifted.push_back(ban.mask);
            }
        }
        // Bans are lifted from the end of the list to its start. record->bans itself is not
        // changed here; applyChannelMode removes an entry when it is given the "-b".
        for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
            state.sendServer(connection, "MODE " + record->name + " -b " + *it + "\n");
        }
    }
}

}  // namespace irc
