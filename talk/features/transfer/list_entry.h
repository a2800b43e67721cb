#pragma once
/// The "File Transfers" group of the host's contact list and one entry per transfer: what each
/// entry shows, its context menus, and what a click on it opens.

#include <array>
#include <memory>
#include <string>

#include "sdk/list_protocol.h"
#include "sdk/menu_node.h"

namespace talk::transfer {

class TransferSession;

/// A 44-byte state set and the arrays it points to; alive while its request is made.
class StateSet {
public:
    /// Three states showing `icon`; `shownState` is the set's shown-state word.
    explicit StateSet(const char* icon, std::int32_t shownState = 0);
    StateSet(const StateSet&) = delete;
    StateSet& operator=(const StateSet&) = delete;
    sdk::IconStateSet* get() { return &set_; }

private:
    static constexpr std::size_t kStates = 3;
    static constexpr std::size_t kBlockSize = 16;
    sdk::IconStateSet set_{};
    std::array<std::int32_t, kStates> zeros_{};
    std::array<std::array<char, kBlockSize>, kStates> blocks_{};
    std::array<std::int32_t, kStates> ones_{1, 1, 1};
    std::array<const char*, kStates> icons_{};
};

/// A list item with the state sets it points to.
struct EntryItem {
    sdk::ListItem item{};
    std::unique_ptr<StateSet> image;
    std::unique_ptr<StateSet> button;
};

inline constexpr const char* kGroupText = "File Transfers";
inline constexpr const char* kGroupType = "FileTransferGroup";
inline constexpr const char* kEntryType = "FileTransfer";

EntryItem groupAddItem();
/// The transfer's entry under the group, showing `text` and the running menu.
EntryItem transferAddItem(TransferSession& session, std::int32_t groupEntry, const std::string& text);
/// The update of a new entry text.
EntryItem percentUpdate(std::int32_t entry, const std::string& text);
/// The update that gives a complete transfer the done menu.
EntryItem completeUpdate(std::int32_t entry, sdk::MenuNode* doneMenu);
/// The update of the status window shown (shown-state -1) or hidden (0).
EntryItem windowShownUpdate(std::int32_t entry, bool shown);
/// The update that expands the group, when the host gave its expand id.
EntryItem groupExpandedUpdate(std::int32_t expandId);

/// The two context menus of a transfer; each item carries a `MenuCookie` {the session, command}
/// and reports "menu-destroy" when the chain is freed.
void buildTransferMenus(TransferSession& session, sdk::MenuCallback callback);

/// What a click on a transfer's entry does (and the task menu's item alike).
enum class EntryClick { showAccept, showSend, toggleStatus, nothing };
EntryClick entryClick(const TransferSession& session);

}  // namespace talk::transfer
