#pragma once
/// The items of `irc`'s context menus, one table per window kind, and the builder that turns a
/// table into a chain of menu nodes for what the engine knows at the moment the menu opens.

#include "irc/dialogs/menus/menu_item_data.h"
#include "sdk/menu_node.h"

#include <span>

namespace irc::dialogs {

/// When a row is shown.
enum class MenuCondition {
    Always,
    /// The nick is not on the connection's notify list.
    NotOnNotifyList,
    /// The user is an IRC operator on the connection or an operator of the channel.
    CanControl,
};

enum class RowKind { Item, Separator, Submenu };

struct MenuRow {
    RowKind kind = RowKind::Item;
    int command = 0;
    const char* text = nullptr;
    const char* icon = nullptr;
    std::span<const MenuRow> children{};
    MenuCondition condition = MenuCondition::Always;
};

/// What decides which rows a menu shows, read under the engine lock.
struct MenuFacts {
    /// The connection exists (and, for a member menu, has the channel's record).
    bool available = false;
    bool onNotifyList = false;
    bool canControl = false;
};

/// The rows of a window kind; empty for kinds without items.
std::span<const MenuRow> menuRowsFor(MenuKind kind);

/// A contact's text holds at least two ":" (nick, mask count, masks).
bool contactTextHasMasks(const std::string& contactText);

/// A new chain (depth 0) for a root's data: each item carries `callback` and its own copy of the
/// data with its command id. Null when the menu is empty.
sdk::MenuNode* buildMenu(const MenuItemData& root, const MenuFacts& facts, sdk::MenuCallback callback);

}  // namespace irc::dialogs
