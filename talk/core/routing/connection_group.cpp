/*
 * Keeps the window entries of one connection in step with the channel bar and hands records to
 * their windows. The list owns its entries through pointers, so an entry's address survives growth
 * of the vector but not its removal; code that must outlast a removal holds the entry number.
 * Records reach a window through deliver, which stamps the entry from a growing counter, and
 * lastUsed and dccWindow read that stamp to choose between windows of one name.
 */
#include "talk/core/routing/connection_group.h"

#include <algorithm>

#include "base/ascii.h"
#include "talk/core/window/nick_list.h"

namespace talk {

ConnectionGroup::ConnectionGroup(GroupHost& host, int mediumId) : host_(host), mediumId_(mediumId) {}

ConnectionGroup::~ConnectionGroup() {
    // The newest entry goes first, so a folder's console entry, which is added first, is still
    // there when its last child leaves and takes the folder's bar item along.
    while (!entries_.empty()) {
        removeEntry(entries_.back()->number);
    }
}

WindowEntry* ConnectionGroup::findWindow(std::string_view name) {
    for (const auto& entry : entries_) {
        if (base::equalsFolded(entry->name, name)) {
            return entry.get();
        }
    }
    return nullptr;
}

WindowEntry* ConnectionGroup::findWindow(std::string_view name, WindowType type) {
    for (const auto& entry : entries_) {
        if (entry->type == type && base::equalsFolded(entry->name, name)) {
            return entry.get();
        }
    }
    return nullptr;
}

WindowEntry* ConnectionGroup::findEntryByNumber(int number) {
    for (const auto& entry : entries_) {
        if (entry->number == number) {
            return entry.get();
        }
    }
    return nullptr;
}

WindowEntry* ConnectionGroup::lastUsed(std::string_view name) {
    WindowEntry* best = nullptr;
    for (const auto& entry : entries_) {
        // The strict comparison keeps the earlier entry on a tie, such as two windows that no
        // record has reached, both at 0.
        if (base::equalsFolded(entry->name, name) && (best == nullptr || entry->lastUse > best->lastUse)) {
            best = entry.get();
        }
    }
    return best;
}

// With session "7", an entry holding "7" wins at once, whatever its stamp. Failing that, only
// entries with an empty session compete, so a lone entry holding "5" gives null.
WindowEntry* ConnectionGroup::dccWindow(std::string_view name, const std::optional<std::string>& session) {
    WindowEntry* best = nullptr;
    for (const auto& entry : entries_) {
        if (!base::equalsFolded(entry->name, name)) {
            continue;
        }
        if (session && entry->dccSession == *session) {
            return entry.get();
        }
        // A window that shows another session is not this one's, even when a record reached it last.
        const bool candidate = !session || entry->dccSession.empty();
        if (candidate && (best == nullptr || entry->lastUse > best->lastUse)) {
            best = entry.get();
        }
    }
    return best;
}

WindowEntry& ConnectionGroup::addEntry(std::string name, WindowType type) {
    auto entry = std::make_unique<WindowEntry>();
    entry->name = std::move(name);
    entry->type = type;
    entry->connection = connectionId_;
    entry->number = host_.nextEntryNumber();
    // The entry joins the list before the bar hears of it, and the reference stays good because a
    // growing vector moves only the pointers.
    WindowEntry& added = *entries_.emplace_back(std::move(entry));
    added.barItem = host_.channelBar().addEntry(*this, added);
    return added;
}

void ConnectionGroup::takeOutOfBar(WindowEntry& entry) {
    if (entry.removedFromBar) {
        return;
    }
    // Set once and never cleared here, so an entry that was hidden earlier does not touch the bar
    // again when removeEntry destroys it.
    entry.removedFromBar = true;
    ChannelBar& bar = host_.channelBar();
    // The two header items belong to the group and not to an entry, so they leave with the console
    // of an engine connection.
    if (entry.type == WindowType::Console && mediumId_ == kEngineMedium && connectionId_ >= 0) {
        for (int* header : {&channelHeaderItem, &privateHeaderItem}) {
            if (*header != -1) {
                bar.removeItem(*header);
                *header = -1;
            }
        }
    }
    if (entry.barItem != -1) {
        bar.removeItem(entry.barItem);
        entry.barItem = -1;
    }
    // A folder (the console entry of a built-in group) goes with its last child.
    const bool inFolder = entry.type != WindowType::Console && connectionId_ < 0;
    if (inFolder) {
        WindowEntry* folder = console();
        // The folder must not count as its own child, or it would never look empty; children
        // already out of the bar do not count either.
        const bool othersLeft = std::any_of(entries_.begin(), entries_.end(), [&](const auto& other) {
            return other.get() != &entry && other.get() != folder && !other->removedFromBar;
        });
        if (folder != nullptr && !othersLeft && folder->barItem != -1) {
            bar.removeItem(folder->barItem);
            folder->barItem = -1;
        }
    }
}

void ConnectionGroup::removeEntry(int number) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return entry->number == number; });
    if (it == entries_.end()) {
        return;
    }
    // The entry leaves the list before the bar is called, so lookups no longer find it. Its window
    // is destroyed only when this pointer goes out of scope, after the bar items are gone.
    std::unique_ptr<WindowEntry> entry = std::move(*it);
    entries_.erase(it);
    takeOutOfBar(*entry);
}

void ConnectionGroup::removeEntriesOfType(WindowType type) {
    // The numbers are gathered first because removeEntry erases from the vector that the loop
    // walks.
    std::vector<int> numbers;
    for (const auto& entry : entries_) {
        if (entry->type == type) {
            numbers.push_back(entry->number);
        }
    }
    for (const int number : numbers) {
        removeEntry(number);
    }
}

void ConnectionGroup::deliver(WindowEntry* entry, RecordPtr record) {
    if (entry == nullptr || entry->window == nullptr) {
        return;  // the record is destroyed
    }
    // Counting up before the store gives the first record stamp 1, above the 0 of an entry never
    // reached.
    entry->lastUse = ++useCounter_;
    entry->window->addMessage(std::move(record));
}

void ConnectionGroup::feedConsole(RecordPtr record) {
    if (activeWindow_ && !base::equalsFolded(*activeWindow_, kConsoleName)) {
        if (WindowEntry* active = findWindow(*activeWindow_)) {
            // The active window gets a copy, made while the original is still here; the original
            // then moves to the console. With no active window, or the console active, there is
            // only one delivery.
            deliver(active, std::make_unique<MessageRecord>(record->copy()));
        }
    }
    deliver(console(), std::move(record));
}

void ConnectionGroup::deliverToActive(RecordPtr record) {
    if (!activeWindow_) {
        activeWindow_ = std::string(kConsoleName);
    }
    WindowEntry* active = findWindow(*activeWindow_);
    // An active name whose window is gone falls back to the console for this record, but the name
    // itself is kept.
    deliver(active != nullptr && active->window != nullptr ? active : console(), std::move(record));
}

void ConnectionGroup::changeNickList(sdk::NickChange change, const char* channel,
                                     const window::NickDescription& member, const std::string& newNick,
                                     int recordId) {
    WindowEntry* entry = channel != nullptr ? findWindow(channel) : nullptr;
    window::NickList* members = entry != nullptr && entry->window ? entry->window->nickList() : nullptr;
    if (members != nullptr) {
        switch (change) {
            case sdk::NickChange::add:
                members->add(member);
                break;
            case sdk::NickChange::remove:
                members->remove(member.nick);
                break;
            case sdk::NickChange::rename:
                members->rename(member.nick, newNick);
                break;
            default:
                break;
        }
    }
    if (!host_.returnRecord(recordId)) {
        host_.showMessage(change == sdk::NickChange::rename ? "unalbe to clear mem" : "unable to clear mem");
    }
}

void ConnectionGroup::setConnectionName(std::optional<std::string> name) {
    connectionName_ = std::move(name);
    // Clearing the name leaves the texts already shown as they are.
    if (!connectionName_) {
        return;
    }
    if (WindowEntry* entry = console()) {
        if (entry->window) {
            entry->window->setServerText(*connectionName_);
        }
        if (entry->barItem != -1) {
            host_.channelBar().setText(entry->barItem, *connectionName_);
        }
        // Only the shown name changes: the entry's own name must stay kConsoleName, since
        // console() finds it by that.
        entry->displayName = *connectionName_;
    }
    for (const auto& entry : entries_) {
        if (entry->window) {
            entry->window->refreshTitle();
        }
    }
}

void ConnectionGroup::updateConsoleNick() {
    WindowEntry* entry = console();
    if (entry == nullptr || entry->window == nullptr || !ownNick_) {
        return;
    }
    // Nick "ann" with mode "+i" shows "ann (+i)", and without a mode just "ann".
    entry->window->setNickText(userMode_ ? *ownNick_ + " (" + *userMode_ + ")" : *ownNick_);
}

void ConnectionGroup::setOwnNick(std::optional<std::string> nick) {
    ownNick_ = std::move(nick);
    updateConsoleNick();
}

void ConnectionGroup::setUserMode(std::optional<std::string> mode) {
    userMode_ = std::move(mode);
    updateConsoleNick();
}

void ConnectionGroup::setConnected(bool connected) {
    // The bar and the host hear only of real changes; a new group starts unconnected, so an early
    // disconnect announces nothing.
    if (connected == connected_) {
        return;
    }
    connected_ = connected;
    host_.channelBar().showConnectionState(*this);
    host_.connectionStateChanged();
}

}  // namespace talk
