#pragma once
/// The owner of every menu `irc` attaches to a window or contact: it answers the menu owner's
/// callback (open, select, the end of a chain and of a root) and runs chosen commands on the engine.
///
/// The callback is a plain function, so the plug-in registers its one `IrcMenus` with
/// `setActiveMenus` after start and clears it at unload; a callback that arrives without one still
/// frees what the menu model says it must.

#include "irc/dialogs/menus/menu_commands.h"
#include "irc/dialogs/menus/menu_tables.h"
#include "irc/engine/engine.h"
#include "sdk/medium_requests.h"
#include "sdk/menu_events.h"

#include <optional>

namespace irc::dialogs {

class IrcMenus final : public sdk::MenuOwner<MenuItemData> {
public:
    IrcMenus(Engine& engine, DialogPort& port, ContactBook* contacts)
        : engine_(engine), port_(port), contacts_(contacts) {}

    sdk::MenuNode* openMenu(sdk::MenuNode& root, MenuItemData& data) override;
    void selectItem(sdk::MenuNode& item, MenuItemData& data) override;

    /// A chosen command, from a menu of ours or from the host's code 100.
    void run(const MenuCommand& command);
    /// The choose-connection dialog's OK.
    void sendMessageFrom(int connectionId, const std::string& nick);

private:
    MenuFacts factsFor(EngineState& state, const MenuItemData& data) const;

    Engine& engine_;
    DialogPort& port_;
    ContactBook* contacts_;
};

void setActiveMenus(IrcMenus* menus);

/// The callback of every root and item `irc` makes.
std::intptr_t SDK_CALL onIrcMenuEvent(std::intptr_t first, std::intptr_t second, const char* event,
                                      sdk::MenuNode* node, void* data);

/// A root (kind 4) for an attach request, owning a `MenuItemData` with the window's connection,
/// kind, name and extra text. The sender frees the root itself once the request returns; the data
/// then stays with the menu's owner until its "menu-destroy".
sdk::MenuNode* makeMenuRoot(const MenuAttach& request);

/// The command of the host's code 100; nothing when its second word is not 0.
std::optional<MenuCommand> menuCommandFromRecord(const sdk::MenuCommandRecord& record);

}  // namespace irc::dialogs
