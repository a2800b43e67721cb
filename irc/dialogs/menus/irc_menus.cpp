#include "irc/dialogs/menus/irc_menus.h"

#include "irc/dialogs/prompt/send_message.h"

namespace irc::dialogs {
namespace {

IrcMenus* activeMenus = nullptr;

}  // namespace

void setActiveMenus(IrcMenus* menus) {
    activeMenus = menus;
}

std::intptr_t SDK_CALL onIrcMenuEvent(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                                      void* data) {
    return sdk::handleMenuEvent<MenuItemData>(activeMenus, event, node, data);
}

MenuFacts IrcMenus::factsFor(EngineState& state, const MenuItemData& data) const {
    MenuFacts facts;
    Connection* connection = state.connections.find(data.connectionId);
    if (connection == nullptr) {
        return facts;
    }
    facts.available = true;
    facts.onNotifyList = followsNick(MenuCommandContext{state, port_, contacts_}, connection->id, data.name);
    if (data.kind == MenuKind::Member) {
        const ChannelRecord* record = state.channels.find(connection->id, data.extra);
        facts.available = record != nullptr;
        facts.canControl = connection->ircOperator || (record != nullptr && record->op);
    }
    return facts;
}

sdk::MenuNode* IrcMenus::openMenu(sdk::MenuNode&, MenuItemData& data) {
    const MenuFacts facts = engine_.withState([&](EngineState& state) { return factsFor(state, data); });
    return buildMenu(data, facts, onIrcMenuEvent);
}

void IrcMenus::selectItem(sdk::MenuNode& item, MenuItemData& data) {
    run(commandFromItem(data, item.ownerWindow));
}

void IrcMenus::run(const MenuCommand& command) {
    engine_.withState([&](EngineState& state) {
        runMenuCommand(MenuCommandContext{state, port_, contacts_}, command);
    });
}

void IrcMenus::sendMessageFrom(int connectionId, const std::string& nick) {
    engine_.withState([&](EngineState& state) {
        dialogs::sendMessageFrom(MenuCommandContext{state, port_, contacts_}, connectionId, nick);
    });
}

sdk::MenuNode* makeMenuRoot(const MenuAttach& request) {
    auto* data = new MenuItemData{.connectionId = request.connectionId,
                                  .windowId = -1,
                                  .kind = request.kind,
                                  .command = 0,
                                  .name = request.name,
                                  .extra = request.extra};
    sdk::MenuNode* root = nullptr;
    sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, nullptr, nullptr, true, data, onIrcMenuEvent);
    return root;
}

std::optional<MenuCommand> menuCommandFromRecord(const sdk::MenuCommandRecord& record) {
    if (record.mediumId != 0) {
        return std::nullopt;
    }
    return MenuCommand{.connectionId = record.connectionId,
                       .windowId = record.windowId,
                       .command = record.command,
                       .name = record.name ? record.name : "",
                       .target = record.target ? record.target : "",
                       .ownerWindow = record.ownerWindow};
}

}  // namespace irc::dialogs
