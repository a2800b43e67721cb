#pragma once
/// One shown menu, apart from how it is drawn: the entries of a chain with every menu root opened
/// in place through "menu-open", the choice reported by "menu-select", and the ending that hands
/// each datum back exactly once.
///
/// The chains a "menu-open" returns belong to the module that made them. When the menu closes,
/// each of their depth-0 entries is reported with "menu-destroy" through a copy of the node made
/// here, whose data word is then cleared; the module's own node keeps its data, so that
/// "menu-open-finish" can free the chain together with its items' data. Chains end innermost first,
/// so no report names a node or a datum that is already gone.

#include "sdk/menu_node.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace host {

class MenuSession {
public:
    MenuSession() = default;
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;
    ~MenuSession() { finish(); }

    /// The entries to show for a chain: a menu root is replaced in place by the chain its
    /// "menu-open" gives (nothing when it gives none).
    std::vector<sdk::MenuNode*> entries(sdk::MenuNode* chain);
    /// The command number of an item, given out once per item.
    std::uint32_t commandOf(sdk::MenuNode* item);
    /// Reports "menu-select" for the item of a command; unknown commands (0: dismissed) do nothing.
    /// An item without a callback is the caller's to run: the answer is its id word, else -1.
    int select(std::uint32_t command);
    /// Ends every opened chain; once only.
    void finish();

    static constexpr std::uint32_t kFirstCommand = 100;

private:
    void openInPlace(sdk::MenuNode* root, std::vector<sdk::MenuNode*>& out, int depth);
    static void reportDestroyed(sdk::MenuNode* chain);

    std::map<std::uint32_t, sdk::MenuNode*> commands_;
    std::vector<std::pair<sdk::MenuNode*, sdk::MenuNode*>> opened_;  ///< (root, its chain)
    std::uint32_t next_ = kFirstCommand;
};

}  // namespace host
