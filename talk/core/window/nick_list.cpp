/*
 * Keeps a channel's members and mirrors changes to them into the host list through NickListView.
 * The entries live in a std::list, whose iterators stay valid while other entries come and go, so
 * an index by folded nick and one by item id can both hold them. A change of nick or marks runs as
 * removeItem, edit, show: the old item, count and completion word go while the entry still holds
 * the old values. Group headings come with the first member that needs one and go when the group's
 * count falls to zero.
 */
#include "talk/core/window/nick_list.h"

namespace talk::window {
namespace {

struct GroupLook {
    const char* text;
    const char* secondText;
    const char* icon;
};

constexpr GroupLook kGroupLooks[] = {
    {"Ops", "Channel Operators", "op"},
    {"Voice", "", "voice"},
    {"Normal", "", "normal"},
};

}  // namespace

NickList::NickList(NickListView& view, std::function<bool()> groupsEnabled)
    : view_(view), groupsEnabled_(std::move(groupsEnabled)) {}

// The operator mark wins over the voice mark. kUngrouped (-1) without voice falls to kNormal, so
// such a member is counted there although it gets no heading.
NickList::Group NickList::groupOf(const Entry& entry) {
    if (entry.operatorMark == 1) {
        return kOperators;
    }
    return entry.voiceMark == 1 ? kVoiced : kNormal;
}

// Yields a pointer into the nick's vector, to the oldest entry when a nick is listed twice.
// Erasing from that vector spoils the pointer, so callers that do so copy the iterator out first.
NickList::EntryIt* NickList::find(std::string_view nick) {
    const auto it = byNick_.find(nick);
    return it == byNick_.end() || it->second.empty() ? nullptr : &it->second.front();
}

void NickList::ensureGroup(Group group) {
    // The setting is asked only while the heading does not exist; a missing callback counts as
    // off.
    if (groupItems_[group] != kNoItem || !groupsEnabled_ || !groupsEnabled_()) {
        return;
    }
    NickItem item;
    item.text = kGroupLooks[group].text;
    item.secondText = kGroupLooks[group].secondText;
    item.icon = kGroupLooks[group].icon;
    item.isGroup = true;
    switch (group) {
        case kOperators:
            item.position = kFirstPosition;
            break;
        case kVoiced:
            item.position = groupItems_[kOperators] != kNoItem ? groupItems_[kOperators] : kFirstPosition;
            break;
        default:
            item.position = groupItems_[kVoiced];
            break;
    }
    groupItems_[group] = view_.addItem(item);
}

void NickList::show(EntryIt entry) {
    const Group group = groupOf(*entry);
    // Marks -1 and 0 (added by name, no voice) give false; -1 with voice 1 gives true and puts the
    // member under Voice.
    const bool grouped = entry->operatorMark != kUngrouped || group != kNormal;
    if (grouped) {
        ensureGroup(group);
    }
    ++counts_[group];
    NickItem item;
    item.text = entry->nick;
    item.secondText = entry->secondText;
    item.parent = grouped ? groupItems_[group] : kNoItem;
    item.menu = entry->menu;
    entry->item = view_.addItem(item);
    byItem_[entry->item] = entry;
    view_.addCompletionWord(entry->nick);
    updateCounters();
}

// Does not refresh the counters on the view: show() does that after an edit, and remove() does it
// itself.
void NickList::removeItem(Entry& entry) {
    const Group group = groupOf(entry);
    if (--counts_[group] == 0 && groupItems_[group] != kNoItem) {
        view_.removeItem(groupItems_[group]);
        groupItems_[group] = kNoItem;
    }
    view_.removeItem(entry.item);
    byItem_.erase(entry.item);
    entry.item = kNoItem;
    view_.removeCompletionWord(entry.nick);
}

void NickList::add(const NickDescription& member) {
    entries_.push_back(
        Entry{member.nick, member.secondText, member.operatorMark, member.voiceMark, kNoItem, member.menu});
    const EntryIt entry = std::prev(entries_.end());
    byNick_[entry->nick].push_back(entry);
    show(entry);
}

void NickList::addName(const std::string& nick) {
    add(NickDescription{nick, "", kUngrouped, 0, nullptr});
}

void NickList::forget(EntryIt entry) {
    auto& sameNick = byNick_[entry->nick];
    std::erase(sameNick, entry);
    if (sameNick.empty()) {
        byNick_.erase(entry->nick);
    }
    entries_.erase(entry);
}

void NickList::remove(std::string_view nick) {
    EntryIt* found = find(nick);
    if (found == nullptr) {
        return;
    }
    const EntryIt entry = *found;
    removeItem(*entry);
    updateCounters();
    forget(entry);
}

void NickList::toggle(const std::string& nick) {
    if (contains(nick)) {
        remove(nick);
    } else {
        addName(nick);
    }
}

void NickList::rename(std::string_view oldNick, const std::string& newNick) {
    EntryIt* found = find(oldNick);
    if (found == nullptr) {
        return;
    }
    const EntryIt entry = *found;
    removeItem(*entry);
    // The index is keyed by the old nick, so the entry must leave it before entry->nick is
    // overwritten. It then joins the back of the new nick's vector.
    auto& sameNick = byNick_[entry->nick];
    std::erase(sameNick, entry);
    if (sameNick.empty()) {
        byNick_.erase(entry->nick);
    }
    entry->nick = newNick;
    byNick_[entry->nick].push_back(entry);
    show(entry);
}

void NickList::setOperator(std::string_view nick, bool on) {
    EntryIt* found = find(nick);
    // A mark of -1 already counts as not operator, so switching it off changes nothing; on and
    // then off leaves 0, which belongs under Normal.
    if (found == nullptr || ((*found)->operatorMark == 1) == on) {
        return;
    }
    const EntryIt entry = *found;
    removeItem(*entry);
    entry->operatorMark = on ? 1 : 0;
    show(entry);
}

void NickList::setVoice(std::string_view nick, bool on) {
    EntryIt* found = find(nick);
    if (found == nullptr || ((*found)->voiceMark == 1) == on) {
        return;
    }
    const EntryIt entry = *found;
    removeItem(*entry);
    entry->voiceMark = on ? 1 : 0;
    show(entry);
}

bool NickList::setMenu(std::string_view nick, NickMenu menu) {
    EntryIt* found = find(nick);
    if (found == nullptr) {
        return false;
    }
    (*found)->menu = std::move(menu);
    view_.updateMenu((*found)->item, (*found)->menu);
    return true;
}

void NickList::clear() {
    view_.clear();
    entries_.clear();
    byNick_.clear();
    byItem_.clear();
    for (int group = 0; group < kGroupCount; ++group) {
        groupItems_[group] = kNoItem;
        counts_[group] = 0;
    }
    updateCounters();
}

std::optional<std::string> NickList::nickOfItem(int itemId) const {
    const auto it = byItem_.find(itemId);
    return it == byItem_.end() ? std::nullopt : std::optional<std::string>(it->second->nick);
}

void NickList::updateCounters() {
    // Voiced members count as non-operators: 2 operators, 3 voiced and 10 normal give (2, 13).
    view_.setCounters(counts_[kOperators], counts_[kVoiced] + counts_[kNormal]);
}

}  // namespace talk::window
