#pragma once
/// What the toolkit's menu events mean to the module that made a menu, in one place for both
/// plug-ins. Each datum is freed exactly once:
///
/// - an item's data goes with its chain: the chain that "menu-open" returned is freed at
///   "menu-open-finish" together with the data of its own items (those of depth 0);
/// - "menu-destroy" frees only a root's data: a root travels to another module, which keeps a
///   depth-1 copy, and the end of that copy is the end of the root's data.
///
/// The toolkit's own copies of a returned chain report "menu-destroy" for each entry; those reports
/// are ignored, so that no datum is freed twice and no freed datum is read.

#include <string_view>

#include "sdk/menu_node.h"

namespace sdk {

enum class MenuEvent {
    open,
    openFinish,
    select,
    destroy,
    other,
};

/// The event an event name means; names compare without regard to case.
MenuEvent menuEventNamed(const char* name);

/// The item data of `talk`'s own menus: the object the menu belongs to and the command chosen.
struct MenuCookie {
    void* context = nullptr;
    std::int32_t command = 0;
};

/// A new cookie, freed by the rule above.
MenuCookie* newMenuCookie(void* context, std::int32_t command);

/// Frees a chain this module built, and the data of its own items: nodes of depth 0 that are not
/// roots. Copies within the chain (deeper nodes) and roots keep their data.
template <class Data>
void menuFreeWithItemData(MenuNode* chain) {
    for (MenuNode* node = chain; node != nullptr; node = node->next) {
        menuFreeWithItemData<Data>(node->children);
        node->children = nullptr;
        if (node->depth == 0 && node->kind != MenuKind::root && node->data != nullptr) {
            delete static_cast<Data*>(node->data);
            node->data = nullptr;
        }
    }
    menuFree(chain);
}

/// The owner of a menu, found by the plug-in from the node's data (and checked against its live
/// objects) before `handleMenuEvent` is called.
template <class Data>
class MenuOwner {
public:
    virtual ~MenuOwner() = default;
    /// A new chain (depth 0) for the opened root, or null when there is nothing to show.
    virtual MenuNode* openMenu(MenuNode& root, Data& data) = 0;
    /// Runs the chosen item.
    virtual void selectItem(MenuNode& item, Data& data) = 0;
};

/// The whole callback protocol for an owner; `owner` may be null when the object is gone, and the
/// data is still freed by the rule above. A call without data answers 0 at once.
template <class Data>
std::intptr_t handleMenuEvent(MenuOwner<Data>* owner, const char* event, MenuNode* node, void* data) {
    if (data == nullptr && menuEventNamed(event) != MenuEvent::openFinish) {
        return 0;
    }
    switch (menuEventNamed(event)) {
        case MenuEvent::open:
            if (owner != nullptr && node != nullptr) {
                return reinterpret_cast<std::intptr_t>(owner->openMenu(*node, *static_cast<Data*>(data)));
            }
            return 0;
        case MenuEvent::openFinish:
            menuFreeWithItemData<Data>(node);
            return 0;
        case MenuEvent::select:
            if (owner != nullptr && node != nullptr) {
                owner->selectItem(*node, *static_cast<Data*>(data));
            }
            return 0;
        case MenuEvent::destroy:
            if (node != nullptr && node->kind == MenuKind::root) {
                delete static_cast<Data*>(data);
            }
            return 0;
        case MenuEvent::other:
            return 0;
    }
    return 0;
}

}  // namespace sdk
