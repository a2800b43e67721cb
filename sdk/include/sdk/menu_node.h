#pragma once
/// The menu model both plug-ins hand to the host's toolkit: a menu is a chain of `MenuNode`s, and
/// the toolkit reports back through the callback stored in each node.
///
/// Depth decides who reports the end of a node's data: a chain a builder makes has depth 0; a copy
/// is one level deeper and shares the data words; freeing a node of depth exactly 1 that has a
/// callback reports "menu-destroy" for it. So a root handed to another module is kept there as a
/// depth-1 copy, and that copy's end is the root's "menu-destroy". What the owner then frees is
/// menu_events.h's rule.

#include <memory>

#include "sdk/layout.h"

namespace sdk {

enum class MenuKind : std::int32_t {
    item = 0,
    separator = 1,
    submenu = 2,
    root = 4,  ///< a node the toolkit opens with "menu-open": a menu-bar entry, a context menu
};

struct MenuNode;

/// (two words of the caller's, -1 and 0 from a plug-in; event name; node; the node's data).
using MenuCallback = std::intptr_t(SDK_CALL*)(std::intptr_t first, std::intptr_t second, const char* event,
                                              MenuNode* node, void* data);

/// One menu entry. The three texts and the children and next chains belong to the node.
struct MenuNode {
    std::int32_t reserved0 = 0;
    std::int32_t id = 0;  ///< -1 from `menuNodeNew`; the toolkit's
    std::int32_t reserved2 = 0;
    MenuKind kind = MenuKind::item;
    std::int32_t reserved4 = 0;
    std::int32_t disabled = 0;
    std::int32_t depth = 0;
    char* icon = nullptr;  ///< a skin icon name; "check" shows a check mark
    char* text = nullptr;  ///< "&" marks the access key
    char* secondText = nullptr;
    void* data = nullptr;                ///< handed back on every callback
    WindowHandle ownerWindow = nullptr;  ///< filled in by the menu's owner
    MenuNode* children = nullptr;        ///< a submenu's chain
    MenuNode* next = nullptr;
    MenuCallback callback = nullptr;
};
SDK_LAYOUT(MenuNode, 60);
SDK_OFFSET(MenuNode, id, 4);
SDK_OFFSET(MenuNode, kind, 12);
SDK_OFFSET(MenuNode, disabled, 20);
SDK_OFFSET(MenuNode, depth, 24);
SDK_OFFSET(MenuNode, icon, 28);
SDK_OFFSET(MenuNode, text, 32);
SDK_OFFSET(MenuNode, secondText, 36);
SDK_OFFSET(MenuNode, data, 40);
SDK_OFFSET(MenuNode, ownerWindow, 44);
SDK_OFFSET(MenuNode, children, 48);
SDK_OFFSET(MenuNode, next, 52);
SDK_OFFSET(MenuNode, callback, 56);

/// The event names of the callback protocol.
inline constexpr const char* kMenuOpen = "menu-open";
inline constexpr const char* kMenuOpenFinish = "menu-open-finish";
inline constexpr const char* kMenuSelect = "menu-select";
inline constexpr const char* kMenuDestroy = "menu-destroy";

/// A new node: all zero, id -1, kind item.
MenuNode* menuNodeNew();

/// Appends `node` and whatever follows it at the end of the chain; a null node changes nothing.
void menuAppendNode(MenuNode** head, MenuNode* node);

/// Appends a new node with copies of the texts (null stays null) at depth 0.
MenuNode* menuAddItem(MenuNode** head, MenuKind kind, const char* icon, const char* text,
                      const char* secondText, bool enabled, void* data, MenuCallback callback);

/// As `menuAddItem`; with `releasesData` the node has depth 1 and reports "menu-destroy" when freed.
MenuNode* menuAddItemAtDepth(MenuNode** head, MenuKind kind, const char* icon, const char* text,
                             const char* secondText, bool enabled, void* data, MenuCallback callback,
                             bool releasesData);

/// Appends a submenu node that takes over `children`.
MenuNode* menuAddSubmenu(MenuNode** head, const char* text, MenuNode* children);

/// Appends `menuCopy(source)`, first a separator when asked, the chain is not empty and there is
/// a source: a separator is never first.
void menuAppendCopy(MenuNode** head, const MenuNode* source, bool separator);

/// A deep copy, each node one level deeper than its source, sharing data and callback.
MenuNode* menuCopy(const MenuNode* chain);

/// Adds `amount` to the depth of every node of the chain and of its submenus.
void menuShiftDepth(MenuNode* chain, std::int32_t amount);

/// Frees a chain with its submenus and texts, reporting "menu-destroy" (to a node's callback, with
/// -1 and 0) for each node of depth exactly 1, children before their parent. Null does nothing.
void menuFree(MenuNode* chain);

/// Owns a whole chain and frees it with `menuFree`.
struct MenuFree {
    void operator()(MenuNode* chain) const { menuFree(chain); }
};
using MenuChain = std::unique_ptr<MenuNode, MenuFree>;

/// The number of nodes in a chain, submenus not counted.
std::size_t menuLength(const MenuNode* chain);

}  // namespace sdk
