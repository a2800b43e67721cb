/*
 * Keeps an entry for each pair of medium and profile, and builds the popup anew from these entries
 * after a change. A command id is computed from an entry's position, so rebuild, which hands the
 * ids out, and choice, which reads them back, must agree on the first id, the block size and the
 * limit. Removing an entry moves the later ones up and thereby changes their ids.
 */
#include "host/shell/account_menu.h"

#include "base/ascii.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

/// The list's commands: a block of three per profile, from here on.
constexpr int kFirstAccountCommand = 42000;
// With three commands each, 300 accounts take the ids 42000 to 42899, which fit the 16 bits that
// WM_COMMAND has for an id. Accounts beyond the limit stay in the list but get no submenu.
constexpr std::size_t kMaximumAccounts = 300;

/// What each account offers, by its offset in the account's block of commands.
struct AccountItem {
    const char* label;  ///< null for a separator
    sdk::ConnectCode code;
};
// The order is part of the numbering: an action's position here is its offset in the account's
// block, and kSeparatorBefore counts by it too.
constexpr AccountItem kAccountItems[] = {
    {"&Connect", sdk::ConnectCode::connectProfile},
    {"&Preferences...", sdk::ConnectCode::accountPreferences},
    {"&Delete...", sdk::ConnectCode::deleteProfile},
};
constexpr int kActions = static_cast<int>(std::size(kAccountItems));
/// The separator stands before this action.
constexpr int kSeparatorBefore = 2;

}  // namespace

void AccountMenu::attach(HMENU popup) {
    popup_ = popup;
    // Accounts reported before there was a popup are shown now.
    rebuild();
}

void AccountMenu::update(const sdk::MediumStatusRecord* chain) {
    // Either every profile or one that was just made.
    for (const auto* record = chain; record != nullptr; record = record->next) {
        // The strings are copied, so the chain need not outlive the call. A record without a
        // medium counts as "IRC" and matches an entry of that name.
        Account account{record->medium != nullptr ? record->medium : "IRC",
                        record->profile != nullptr ? record->profile : "",
                        record->status != nullptr ? record->status : ""};
        // Both names must match, so one profile name under two media makes two entries. A known
        // entry is overwritten in place, which keeps its command ids.
        const auto known = std::ranges::find_if(accounts_, [&](const Account& a) {
            return base::equalsFolded(a.medium, account.medium) &&
                   base::equalsFolded(a.profile, account.profile);
        });
        if (known != accounts_.end()) {
            *known = std::move(account);
        } else {
            accounts_.push_back(std::move(account));
        }
    }
    rebuild();
}

void AccountMenu::remove(const char* profile) {
    if (profile == nullptr) {
        return;
    }
    // The medium is not compared: entries of this profile name go whatever their medium.
    std::erase_if(accounts_, [&](const Account& a) { return base::equalsFolded(a.profile, profile); });
    rebuild();
}

std::optional<AccountMenu::Choice> AccountMenu::choice(int command) const {
    const int offset = command - kFirstAccountCommand;
    // This test must come before the division, which rounds toward zero: an offset of -1 would
    // give index 0 and pick the first account.
    if (offset < 0) {
        return std::nullopt;
    }
    // Command 42007 has offset 7: index 2 is the third account, and remainder 1 is its
    // preferences.
    const auto index = static_cast<std::size_t>(offset / kActions);
    if (index >= accounts_.size() || index >= kMaximumAccounts) {
        return std::nullopt;
    }
    const Account& account = accounts_[index];
    return Choice{account.medium, account.profile, kAccountItems[offset % kActions].code};
}

void AccountMenu::rebuild() {
    if (popup_ == nullptr) {
        return;
    }
    // DeleteMenu also destroys the submenu of the item it removes, so the old account submenus do
    // not pile up. The items behind it move up, hence position 0 each time.
    while (::GetMenuItemCount(popup_) > 0) {
        ::DeleteMenu(popup_, 0, MF_BYPOSITION);
    }
    // The placeholder's id 0 lies below the first account command, so choice returns nothing for
    // it.
    if (accounts_.empty()) {
        ::AppendMenuA(popup_, MF_STRING | MF_GRAYED, 0, "No accounts yet");
        return;
    }
    for (std::size_t i = 0; i < accounts_.size() && i < kMaximumAccounts; ++i) {
        const int first = kFirstAccountCommand + static_cast<int>(i) * kActions;
        HMENU actions = ::CreatePopupMenu();
        for (int action = 0; action < kActions; ++action) {
            // The separator takes no id of its own and leaves the numbering of the actions
            // unbroken.
            if (action == kSeparatorBefore) {
                ::AppendMenuA(actions, MF_SEPARATOR, 0, nullptr);
            }
            ::AppendMenuA(actions, MF_STRING, static_cast<UINT_PTR>(first + action),
                          kAccountItems[action].label);
        }
        // Each submenu belongs to the list from here on.
        const std::string label = accounts_[i].profile + "\t" + accounts_[i].status;
        ::AppendMenuA(popup_, MF_POPUP, reinterpret_cast<UINT_PTR>(actions), label.c_str());
    }
}

}  // namespace host
