/*
 * Turns changes to chat windows and connections into requests that add, update, remove or count
 * entries in a host list. Most methods fill a ListItem on the stack, point it at local strings or
 * a StateSet, and hand it to send, which wraps it in a ListRequest for the port. Item ids tie the
 * calls together: addEntry returns the id of a new entry and reads the ids kept in the console
 * entry and the group to find its parent. A connection's console therefore has to be added, and
 * its id stored, before its windows can nest under it.
 */
#include "talk/core/routing/channel_bar_list.h"

#include <array>
#include <tuple>
#include <vector>

namespace talk {
namespace {

/// A state set with the arrays it points into; lives for one request.
class StateSet {
public:
    // Builds parallel arrays with one element per image. The set_ fields are raw pointers into
    // these vectors, so the object must outlive the request, and a copy would still point into the
    // source's arrays.
    StateSet(std::vector<const char*> images, int shown) : images_(std::move(images)) {
        const std::size_t count = images_.size();
        zeros_.assign(count, 0);
        ones_.assign(count, 1);
        blocks_.assign(count, {});
        for (std::size_t i = 0; i < count; ++i) {
            // State names repeat in threes: six images get states 0, 1, 2, 0, 1, 2.
            states_.push_back(sdk::kIconStates[i % 3]);
        }
        // Pointers are taken only now because push_back above can reallocate states_; no vector
        // may grow after this.
        set_.count = static_cast<std::int32_t>(count);
        set_.zeroWords = zeros_.data();
        set_.zeroBlocks = blocks_.data();
        set_.shownState = shown;
        set_.oneWords = ones_.data();
        set_.imageNames = images_.data();
        set_.stateNames = states_.data();
    }
    static StateSet standard(const char* image, int shown) { return StateSet({image, image, image}, shown); }
    sdk::IconStateSet* get() { return &set_; }

private:
    std::vector<const char*> images_;
    std::vector<const char*> states_;
    std::vector<std::int32_t> zeros_;
    std::vector<std::int32_t> ones_;
    std::vector<std::array<char, 16>> blocks_;
    sdk::IconStateSet set_{};
};

// Console is handled after the switch, which also gives a value outside the enum a usable image
// name.
const char* imageOf(WindowType type) {
    switch (type) {
        case WindowType::Query:
            return "privmsg";
        case WindowType::Channel:
            return "channel";
        case WindowType::EncryptedDccChat:
            return "edcc";
        case WindowType::DccChat:
            return "dcc";
        case WindowType::EncryptedDccConference:
            return "edccconf";
        case WindowType::DccConference:
            return "dccconf";
        case WindowType::MultipleRecipients:
            return "multiple";
        case WindowType::Console:
            break;
    }
    return "connected";
}

// Two triples of images, one per connection state. The shown value counts triples rather than
// images: 1 goes with "disconnected", although images[1] is still "connected".
StateSet consoleStates(bool connected) {
    return StateSet({"connected", "connected", "connected", "disconnected", "disconnected", "disconnected"},
                    connected ? 0 : 1);
}

bool isBuiltIn(int connection) {
    return connection == kDccFolderConnection || connection == kMassMessagingConnection;
}

}  // namespace

// A listId of -2 means this object's own list. It differs from -1, the value listId_ starts with,
// so an explicit -1 is passed on unchanged. The request sits on this stack frame and is gone once
// the call returns.
std::intptr_t ChannelBarList::send(sdk::ListOperation operation, std::intptr_t argument, int listId) {
    sdk::ListRequest request{listId == -2 ? listId_ : listId, static_cast<std::int32_t>(operation), argument,
                             0};
    return port_.request(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items),
                         sdk::kHostInstance, &request);
}

int ChannelBarList::addItem(sdk::ListItem& item) {
    return static_cast<int>(send(sdk::ListOperation::add, reinterpret_cast<std::intptr_t>(&item)));
}

void ChannelBarList::expand(int itemId) {
    sdk::ListItem item = sdk::newListEntry();
    item.entryId = itemId;
    // Everything but updateMask is cleared, so the request speaks of the expanded flag and not of
    // text, glow or images.
    item.changeMask = 0;
    item.updateMask = sdk::kUpdateExpanded;
    item.changedSet = 0;
    item.reserved84 = 0;
    item.expanded = 1;
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

int ChannelBarList::addFolder(std::string_view text, std::string_view image, int parent, int position,
                              bool group, void* owner) {
    // A string_view need not end in a null character, so both texts are copied; the copies and
    // both state sets must live until addItem returns.
    const std::string name(text);
    const std::string picture(image);
    StateSet icon = StateSet::standard(picture.c_str(), 0);
    StateSet button = StateSet::standard("minimize", -1);
    sdk::ListItem item = sdk::newListEntry();
    item.imageSetCount = 1;
    item.imageSet = icon.get();
    item.buttonSetCount = 1;
    item.buttonSet = button.get();
    item.position = position;
    item.parent = parent;
    item.folder = group ? 1 : 0;
    item.text = name.c_str();
    item.owner = owner;
    return addItem(item);
}

// Returns the new id without storing it in entry.barItem; that is left to the caller. A console
// becomes a top-level folder, while other windows go under a header, else under the console, else
// at top level if the group has no console.
int ChannelBarList::addEntry(ConnectionGroup& group, WindowEntry& entry) {
    const int connection = group.connectionId();
    // The two built-in groups get their folder only when a first window needs it, in the branch
    // below.
    if (entry.type == WindowType::Console && isBuiltIn(connection)) {
        return sdk::kNoEntry;
    }
    WindowEntry* console = entry.type == WindowType::Console ? nullptr : group.console();
    int parent = sdk::kNoEntry;
    if (console != nullptr) {
        if (console->barItem == sdk::kNoEntry && isBuiltIn(connection)) {
            const bool dcc = connection == kDccFolderConnection;
            console->barItem = addFolder(dcc ? "Dcc Folder" : "Multiple Recipients", dcc ? "dcc" : "multiple",
                                         sdk::kNoEntry, sdk::kPositionFolder, true, nullptr);
            console->removedFromBar = false;
        }
        // The console is the default parent. A header replaces it only for its own window type and
        // only if it exists, so a DCC chat stays directly under the console.
        parent = console->barItem;
        if (entry.type == WindowType::Channel && group.channelHeaderItem != sdk::kNoEntry) {
            parent = group.channelHeaderItem;
        } else if (entry.type == WindowType::Query && group.privateHeaderItem != sdk::kNoEntry) {
            parent = group.privateHeaderItem;
        }
    }
    StateSet icon = entry.type == WindowType::Console ? consoleStates(group.connected())
                                                      : StateSet::standard(imageOf(entry.type), 0);
    StateSet button = StateSet::standard("minimize", -1);
    sdk::ListItem item = sdk::newListEntry();
    item.imageSetCount = 1;
    item.imageSet = icon.get();
    item.buttonSetCount = 1;
    item.buttonSet = button.get();
    item.parent = parent;
    item.folder = entry.type == WindowType::Console ? 1 : 0;
    item.text = entry.name.c_str();
    const int id = addItem(item);

    // Headers are created along with the console, because they need its id as their parent. Their
    // ids go into the group, where later calls for channels and queries find them.
    if (entry.type == WindowType::Console && group.mediumId() == kEngineMedium && !isBuiltIn(connection)) {
        for (auto [text, image, header] : {std::tuple{"channel", "channelgroup", &group.channelHeaderItem},
                                           std::tuple{"privmsg", "privmsggroup", &group.privateHeaderItem}}) {
            StateSet headerIcon = StateSet::standard(image, 0);
            sdk::ListItem headerItem = sdk::newListEntry();
            headerItem.imageSetCount = 1;
            headerItem.imageSet = headerIcon.get();
            headerItem.parent = id;
            headerItem.folder = 1;
            headerItem.text = text;
            *header = addItem(headerItem);
        }
    }
    // An empty std::function throws when called, so expand_ is tested before it is asked.
    if (parent != sdk::kNoEntry && expand_ && expand_()) {
        expand(parent);
        // A window under a header sits two levels deep, so the console needs expanding as well as
        // the header.
        if (console != nullptr && parent != console->barItem) {
            expand(console->barItem);
        }
    }
    return id;
}

// The host receives the address of the id, not the id itself. Ids held in window entries or groups
// are not reset here.
void ChannelBarList::removeItem(int itemId) {
    std::int32_t id = itemId;
    send(sdk::ListOperation::remove, reinterpret_cast<std::intptr_t>(&id));
}

// The item starts zeroed and changeMask names the text alone, so the empty fields are not meant as
// changes.
void ChannelBarList::setText(int itemId, std::string_view text) {
    const std::string copy(text);
    sdk::ListItem item{};
    item.entryId = itemId;
    item.changeMask = sdk::kChangeText;
    item.text = copy.c_str();
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

void ChannelBarList::showConnectionState(ConnectionGroup& group) {
    WindowEntry* console = group.console();
    if (console == nullptr || console->barItem == sdk::kNoEntry) {
        return;
    }
    StateSet icon = consoleStates(group.connected());
    sdk::ListItem item{};
    item.entryId = console->barItem;
    item.imageSet = icon.get();
    // In this kind of update position carries a marker instead of a place in the list, and
    // changedSet tells which of the two state sets is replaced.
    item.position = sdk::kStateSetsChange;
    item.changedSet = sdk::kImageSetChanged;
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

// An entry that is not on the bar returns before anything is recorded, so a mention arriving then
// leaves no trace.
void ChannelBarList::glow(WindowEntry& entry, bool mention) {
    if (entry.barItem == sdk::kNoEntry) {
        return;
    }
    // A mention is sticky: after a plain line and then a mention, the glow is sent again as
    // "nickglow"; a further plain line keeps the flag true and sends nothing.
    entry.glowsForMention = entry.glowsForMention || mention;
    // Every line of a busy channel asks again: the bar hears only of a change.
    if (entry.glowingItem == entry.barItem && entry.glowingForMention == entry.glowsForMention) {
        return;
    }
    // The item id is remembered with the kind of glow, so a window that gets a new bar item has
    // its glow sent again.
    entry.glowingItem = entry.barItem;
    entry.glowingForMention = entry.glowsForMention;
    sdk::ListItem item{};
    item.entryId = entry.barItem;
    item.glow = 1;
    item.stateName = entry.glowsForMention ? "nickglow" : "textglow";
    item.glowForeName = entry.glowsForMention ? "nickglow-fore" : "textglow-fore";
    item.changeMask = sdk::kChangeGlow;
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

void ChannelBarList::unglow(WindowEntry& entry) {
    // The memory is cleared before the bar check, so a window off the bar also starts afresh, and
    // the next glow is not mistaken for a repeat.
    entry.glowsForMention = false;
    entry.glowingItem = -1;
    if (entry.barItem == sdk::kNoEntry) {
        return;
    }
    // Each part of the glow is cleared by its own request, with one mask per update.
    for (const std::int32_t mask : {sdk::kChangeGlow, sdk::kChangeGlowEnd, sdk::kChangeGlowEndState}) {
        sdk::ListItem item{};
        item.entryId = entry.barItem;
        item.glow = 0;
        item.minusOnes[1] = item.minusOnes[3] = item.minusOnes[5] = -1;
        item.changeMask = mask;
        send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
    }
}

void ChannelBarList::showMinimised(int itemId, bool minimised) {
    if (itemId == sdk::kNoEntry) {
        return;
    }
    // Shown state 0 marks the button; -1 is the value new entries start with, so it brings back
    // the unmarked look.
    StateSet button = StateSet::standard("minimize", minimised ? 0 : -1);
    sdk::ListItem item{};
    item.entryId = itemId;
    item.position = sdk::kStateSetsChange;
    item.changedSet = sdk::kButtonSetChanged;
    item.buttonSet = button.get();
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

void ChannelBarList::setMenu(int itemId, sdk::MenuNode* menu) {
    if (itemId == sdk::kNoEntry) {
        return;
    }
    sdk::ListItem item{};
    item.entryId = itemId;
    item.updateMask = sdk::kUpdateMenu;
    // Only the pointer is placed in the item; the menu is neither copied nor freed here.
    item.handler.menu = menu;
    send(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&item));
}

int ChannelBarList::countChildren(int itemId) {
    sdk::ListItem item{};
    item.entryId = itemId;
    // Bypasses send because that always uses the items code, while counting has a code of its own.
    // It therefore always asks about listId_.
    sdk::ListRequest request{listId_, sdk::kCountChildren, reinterpret_cast<std::intptr_t>(&item), 0};
    return static_cast<int>(port_.request(sdk::Component::list,
                                          static_cast<std::int32_t>(sdk::ListCode::countChildren),
                                          sdk::kHostInstance, &request));
}

// Takes the list id explicitly and leaves listId_ alone, so registering a list does not make it
// the target of the other methods; setListId does that. An id of -2 would be replaced by listId_
// in send.
void ChannelBarList::registerList(int listId, std::int32_t style, sdk::ListCallback callback) {
    sdk::ListItem item{};
    item.handler.callback = callback;
    item.style = style;
    item.glow = sdk::kRegisterFlag;
    if (style == sdk::kNickListStyle) {
        item.changeMask = 1;
    }
    send(sdk::ListOperation::registerList, reinterpret_cast<std::intptr_t>(&item), listId);
}

}  // namespace talk
