/*
 * Builds the request blocks that add or change rows in the contact list, and the menus and click
 * choice that go with a transfer's row. An add starts from a fresh item with an icon set, while an
 * update starts from a blank item with just the id and then names what changes. The items point
 * into state sets that travel with them in the same EntryItem, so the caller has to keep that
 * object until its request has returned.
 */
#include "talk/features/transfer/list_entry.h"

#include <cstring>

#include "sdk/menu_events.h"
#include "talk/features/transfer/transfer_session.h"

namespace talk::transfer {
namespace {

constexpr const char* kGroupIcon = "file_folder";
constexpr const char* kEntryIcon = "file_pending";
constexpr const char* kButtonIcon = "minimize";
constexpr std::int32_t kShownState = -1;
constexpr std::int32_t kHiddenState = 0;
constexpr std::int32_t kExpandOn = 1;

struct MenuRow {
    const char* icon;
    const char* text;
    TransferCommand command;
};
constexpr MenuRow kRunningMenu[] = {
    {"filetransfer-close", "Close File Transfer", kCommandClose},
};
constexpr MenuRow kDoneMenu[] = {
    {"filetransfer-execute", "Execute", kCommandExecute},
    {"filetransfer-openfolder", "Open Folder", kCommandOpenFolder},
    {"filetransfer-close", "Close File Transfer", kCommandClose},
};

// A row gets a cookie of its own, because the destroy event of an item deletes the cookie that
// came with it; one shared between rows would be freed twice. The returned chain takes over the
// nodes.
template <std::size_t N>
sdk::MenuChain buildMenu(const MenuRow (&rows)[N], TransferSession& session, sdk::MenuCallback callback) {
    sdk::MenuNode* head = nullptr;
    for (const MenuRow& row : rows) {
        sdk::menuAddItemAtDepth(&head, sdk::MenuKind::item, row.icon, row.text, nullptr, true,
                                sdk::newMenuCookie(&session, row.command), callback, true);
    }
    return sdk::MenuChain(head);
}

EntryItem addItem(const char* icon) {
    EntryItem entry{sdk::newListEntry(), std::make_unique<StateSet>(icon), nullptr};
    entry.item.imageSetCount = 1;
    // Points at the heap object, not into the EntryItem, so the address stays right when the entry
    // is moved.
    entry.item.imageSet = entry.image->get();
    return entry;
}

EntryItem updateOf(std::int32_t entry) {
    EntryItem update;
    update.item.entryId = entry;
    return update;
}

}  // namespace

// The set points into this object's own arrays, so a copy would point back into the original; that
// is why copying is deleted.
StateSet::StateSet(const char* icon, std::int32_t shownState) {
    icons_.fill(icon);
    set_.count = kStates;
    set_.zeroWords = zeros_.data();
    set_.zeroBlocks = blocks_.data();
    set_.shownState = shownState;
    set_.oneWords = ones_.data();
    set_.imageNames = icons_.data();
    set_.stateNames = sdk::kIconStates;
}

EntryItem groupAddItem() {
    EntryItem entry = addItem(kGroupIcon);
    entry.item.folder = 1;
    entry.item.text = kGroupText;
    entry.item.stateName = kGroupType;
    return entry;
}

EntryItem transferAddItem(TransferSession& session, std::int32_t groupEntry, const std::string& text) {
    EntryItem entry = addItem(kEntryIcon);
    entry.button = std::make_unique<StateSet>(kButtonIcon);
    entry.item.buttonSetCount = 1;
    entry.item.buttonSet = entry.button->get();
    entry.item.parent = groupEntry;
    entry.item.text = text.c_str();
    entry.item.owner = &session;
    entry.item.handler.menu = session.runningMenu.get();
    entry.item.stateName = kEntryType;
    return entry;
}

EntryItem percentUpdate(std::int32_t entry, const std::string& text) {
    EntryItem update = updateOf(entry);
    update.item.text = text.c_str();
    update.item.changeMask = sdk::kChangeText;
    return update;
}

EntryItem completeUpdate(std::int32_t entry, sdk::MenuNode* doneMenu) {
    EntryItem update = updateOf(entry);
    update.item.updateMask = sdk::kUpdateMenu;
    update.item.handler.menu = doneMenu;
    return update;
}

EntryItem windowShownUpdate(std::int32_t entry, bool shown) {
    EntryItem update = updateOf(entry);
    update.button = std::make_unique<StateSet>(nullptr, shown ? kShownState : kHiddenState);
    // Wipes the count and array pointers the constructor put in, so that the set carries nothing
    // but the shown state; that word is wiped too and therefore written again.
    std::memset(static_cast<void*>(update.button->get()), 0, sizeof(sdk::IconStateSet));
    update.button->get()->shownState = shown ? kShownState : kHiddenState;
    update.item.position = sdk::kStateSetsChange;
    update.item.changedSet = sdk::kButtonSetChanged;
    update.item.buttonSet = update.button->get();
    return update;
}

EntryItem groupExpandedUpdate(std::int32_t expandId) {
    EntryItem update = updateOf(expandId);
    update.item.updateMask = sdk::kUpdateExpanded;
    update.item.expanded = kExpandOn;
    return update;
}

// The cookies keep the session's address, so the session must already be where it will stay.
void buildTransferMenus(TransferSession& session, sdk::MenuCallback callback) {
    session.runningMenu = buildMenu(kRunningMenu, session, callback);
    session.doneMenu = buildMenu(kDoneMenu, session, callback);
}

// The order matters when several windows exist: an accept window wins over a send window, and
// either wins over the status window.
EntryClick entryClick(const TransferSession& session) {
    if (session.acceptWindow != kNoWindow) {
        return EntryClick::showAccept;
    }
    if (session.sendWindow != kNoWindow) {
        return EntryClick::showSend;
    }
    return session.statusWindow != kNoWindow ? EntryClick::toggleStatus : EntryClick::nothing;
}

}  // namespace talk::transfer
