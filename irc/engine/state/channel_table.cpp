/*
 * Keeps the joined channels and their members in linked lists, newest first, with hash maps by
 * folded name pointing into them, so a lookup does not walk a list. List nodes and heap-allocated
 * records do not move, so a pointer handed out stays valid until its member or record is removed.
 * A change to a list therefore has to be matched in its map. Ban lists are plain vectors searched
 * from end to end, and `channelModesText` turns a record's mode bits into the text form.
 */
#include "irc/engine/state/channel_table.h"

#include <algorithm>

namespace irc {

ChannelMember* MemberList::find(std::string_view nick) {
    const auto found = byNick_.find(nick);
    return found == byNick_.end() ? nullptr : &*found->second;
}

const ChannelMember* MemberList::find(std::string_view nick) const {
    const auto found = byNick_.find(nick);
    return found == byNick_.end() ? nullptr : &*found->second;
}

ChannelMember* MemberList::add(std::string_view nick) {
    if (nick.empty() || byNick_.contains(nick)) {
        return nullptr;
    }
    // The member goes into the list first, because the map entry stores an iterator to it. Later
    // insertions and removals of other members leave that iterator valid.
    members_.push_front(ChannelMember{.nick = std::string(nick)});
    byNick_.emplace(members_.front().nick, members_.begin());
    return &members_.front();
}

bool MemberList::remove(std::string_view nick) {
    const auto found = byNick_.find(nick);
    if (found == byNick_.end()) {
        return false;
    }
    // The list iterator is copied out because erasing the map entry invalidates `found`. The
    // member itself goes last.
    const auto member = found->second;
    byNick_.erase(found);
    members_.erase(member);
    return true;
}

// Moves the member to a new key without moving it in the list, so its ranks, user@host and place
// stay, as do pointers to it.
bool MemberList::rename(std::string_view oldNick, std::string_view newNick) {
    const auto found = byNick_.find(oldNick);
    if (found == byNick_.end()) {
        return false;
    }
    const auto member = found->second;
    // The old key must go before the clash test. In a change of case only, "Bob" to "bob", the
    // member would otherwise find itself as the clash and be erased.
    byNick_.erase(found);
    member->nick = std::string(newNick);
    // A rename onto a nick listed already (a stale entry) keeps the renamed member.
    if (const auto clash = byNick_.find(member->nick); clash != byNick_.end()) {
        // The list node goes first, since its iterator is read from the map entry erased next.
        members_.erase(clash->second);
        byNick_.erase(clash);
    }
    byNick_.emplace(member->nick, member);
    return true;
}

const BanEntry* BanList::find(std::string_view mask) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const BanEntry& entry) {
        return base::equalsFolded(entry.mask, mask);
    });
    return found == entries_.end() ? nullptr : &*found;
}

// A mask already listed, in whatever case, keeps its first setter and time, and the new ones are
// dropped.
bool BanList::add(std::string_view mask, std::optional<std::string> setBy, std::int64_t time) {
    if (find(mask) != nullptr) {
        return false;
    }
    entries_.push_back(BanEntry{.mask = std::string(mask), .setBy = std::move(setBy), .time = time});
    return true;
}

bool BanList::remove(std::string_view mask) {
    return std::erase_if(entries_,
                         [&](const BanEntry& entry) { return base::equalsFolded(entry.mask, mask); }) > 0;
}

ChannelRecord& ChannelTable::create(int connectionId, std::string_view name, std::int64_t now) {
    auto record = std::make_unique<ChannelRecord>();
    record->connectionId = connectionId;
    record->name = std::string(name);
    record->created = now;
    ChannelRecord& created = *record;
    // Moving the pointer into the list leaves the record where it is on the heap, so the reference
    // taken above still holds.
    order_.push_front(std::move(record));
    // A record made again for the same name shadows the older one, as the newest is found first.
    byName_[keyOf(connectionId, name)] = &created;
    return created;
}

ChannelRecord* ChannelTable::find(int connectionId, std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    const auto found = byName_.find(keyOf(connectionId, name));
    return found == byName_.end() ? nullptr : found->second;
}

// Walks the records of all connections. The pointers are borrowed from the table and end with
// `remove`.
std::vector<ChannelRecord*> ChannelTable::ofConnection(int connectionId) {
    std::vector<ChannelRecord*> records;
    for (const auto& record : order_) {
        if (record->connectionId == connectionId) {
            records.push_back(record.get());
        }
    }
    return records;
}

// Ends the life of the record, so the caller's reference and pointers to its members must not be
// used afterwards.
void ChannelTable::remove(ChannelRecord& record) {
    // The key is a copy made up front, because `record` no longer exists once its list node is
    // erased, and the last loop still needs its name.
    const Key key = keyOf(record.connectionId, record.name);
    const auto found = byName_.find(key);
    // The map entry goes only if it leads to this very record. With a newer record of the same
    // name it leads there, and must stay when the older one is removed.
    if (found != byName_.end() && found->second == &record) {
        byName_.erase(found);
    }
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        if (it->get() == &record) {
            order_.erase(it);
            break;
        }
    }
    // An older record of the same name, if any, becomes the one found.
    for (const auto& other : order_) {
        if (other->connectionId == key.connectionId && base::equalsFolded(other->name, key.folded)) {
            // `emplace` changes nothing when the key is present, so a newer record that still
            // holds the name is not displaced.
            byName_.emplace(key, other.get());
            break;
        }
    }
}

std::optional<std::string> ChannelTable::findMemberUserHost(int connectionId, std::string_view nick) {
    for (const auto& record : order_) {
        if (record->connectionId != connectionId) {
            continue;
        }
        if (const ChannelMember* member = record->members.find(nick); member != nullptr && member->userHost) {
            return member->userHost;
        }
    }
    return std::nullopt;
}

std::string channelModesText(const ChannelRecord& record) {
    struct Letter {
        ChannelMode bit;
        char letter;
    };
    // This order is the order of the letters in the text. Limit before key here matches the order
    // in which their values are appended below.
    constexpr Letter kOrder[] = {{kModeSecret, 's'},    {kModePrivate, 'p'},    {kModeModerated, 'm'},
                                 {kModeTopicLock, 't'}, {kModeInviteOnly, 'i'}, {kModeNoOutside, 'n'},
                                 {kModeLimit, 'l'},     {kModeKey, 'k'}};
    std::string text = "+";
    for (const Letter& letter : kOrder) {
        if ((record.modes & letter.bit) != 0) {
            text.push_back(letter.letter);
        }
    }
    // With invite-only, limit and key set, a limit of 25 and the key "x", the text is "+ilk 25 x".
    // With no mode set it is just "+".
    if ((record.modes & kModeLimit) != 0) {
        text += " " + std::to_string(record.limit);
    }
    if ((record.modes & kModeKey) != 0) {
        text += " " + record.key.value_or("");
    }
    return text;
}

}  // namespace irc
