#include "irc/dialogs/menus/menu_tables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace irc::dialogs {
namespace {

/// A node's text, allocated as the menu model frees it.
char* nodeText(const char* text) {
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

constexpr MenuRow item(int command, const char* text, const char* icon,
                       MenuCondition condition = MenuCondition::Always) {
    return MenuRow{RowKind::Item, command, text, icon, {}, condition};
}
constexpr MenuRow separator(MenuCondition condition = MenuCondition::Always) {
    return MenuRow{RowKind::Separator, 0, nullptr, nullptr, {}, condition};
}
constexpr MenuRow submenu(const char* text, const char* icon, std::span<const MenuRow> children,
                          MenuCondition condition = MenuCondition::Always) {
    return MenuRow{RowKind::Submenu, 0, text, icon, children, condition};
}

constexpr MenuRow kSetStatus[] = {
    item(kCmdSetAway, "Set Away...", "irc-setaway"),
    item(kCmdSetBack, "Set Back", "irc-setback"),
};
constexpr MenuRow kDisplay[] = {
    item(kCmdListUsers, "List Users", "irc-list"),
    item(kCmdMotd, "Message of the Day", "irc-motd"),
    item(kCmdTime, "Time", "irc-time"),
};
constexpr MenuRow kMisc[] = {
    item(kCmdWhoisPrompt, "Whois...", "irc-whois"),
    item(kCmdQueryPrompt, "Query...", "irc-query"),
    item(kCmdChangeNick, "Change Nickname...", "irc-chnick"),
    item(kCmdListChannels, "List Channels", "irc-list"),
};
constexpr MenuRow kConsole[] = {
    item(kCmdDisconnect, "Disconnect", "irc-disconnect"),
    item(kCmdReconnect, "Reconnect", "irc-reconnect"),
    submenu("Set Status", "irc-setstatus", kSetStatus),
    item(kCmdJoinChannel, "Join Channel...", "irc-joinchannel"),
    submenu("Display", "irc-display", kDisplay),
    submenu("Misc", "irc-misc", kMisc),
};

/// The CTCP and DCC submenus of a query window and of a channel member, with their own commands.
constexpr std::array<MenuRow, 3> ctcpRows(int ping, int time, int version) {
    return {item(ping, "Ping", "irc-ping"), item(time, "Time", "irc-time"),
            item(version, "Version", "irc-version")};
}
constexpr std::array<MenuRow, 3> dccRows(int send, int chat, int echat) {
    return {item(send, "Send", "irc-dccsend"), item(chat, "Chat", "irc-dccchat"),
            item(echat, "Echat", "irc-dccechat")};
}

constexpr auto kQueryCtcp = ctcpRows(kCmdQueryPing, kCmdQueryTime, kCmdQueryVersion);
constexpr auto kQueryDcc = dccRows(kCmdQueryDccSend, kCmdQueryDccChat, kCmdQueryDccEchat);
constexpr MenuRow kQuery[] = {
    item(kCmdQueryWhois, "Whois", "irc-whois"),
    item(kCmdQueryIdleWhois, "Idle Whois", "irc-idlewhois"),
    item(kCmdQueryIgnore, "Ignore", "irc-ignore"),
    submenu("CTCP", "irc-ctcp", kQueryCtcp),
    submenu("DCC", "irc-dcc", kQueryDcc),
    separator(MenuCondition::NotOnNotifyList),
    item(kCmdQueryAddContact, "Add to Contact List...", "irc-addcontact", MenuCondition::NotOnNotifyList),
};

constexpr MenuRow kChannel[] = {
    item(kCmdChannelManager, "Channel Manager...", "irc-channelmanager"),
};

constexpr MenuRow kControl[] = {
    item(kCmdMemberIgnore, "Ignore", "irc-ignore"),
    item(kCmdMemberUnignore, "Unignore", "irc-unignore"),
    item(kCmdOp, "Op", "irc-op"),
    item(kCmdDeop, "Deop", "irc-deop"),
    item(kCmdVoice, "Voice", "irc-voice"),
    item(kCmdDevoice, "Devoice", "irc-devoice"),
    item(kCmdKick, "Kick", "irc-kick"),
    item(kCmdKickWhy, "Kick, (why)", "irc-kick"),
    item(kCmdBan, "Ban", "irc-ban"),
    item(kCmdBanKick, "Ban, Kick", "irc-ban"),
};
constexpr auto kMemberCtcp = ctcpRows(kCmdMemberPing, kCmdMemberTime, kCmdMemberVersion);
constexpr auto kMemberDcc = dccRows(kCmdMemberDccSend, kCmdMemberDccChat, kCmdMemberDccEchat);
constexpr MenuRow kMember[] = {
    item(kCmdMemberWhois, "Whois", "irc-whois"),
    item(kCmdMemberIdleWhois, "Idle Whois", "irc-idlewhois"),
    item(kCmdMemberQuery, "Query", "irc-query"),
    separator(),
    item(kCmdMemberAddContact, "Add to Contact List...", "irc-addcontact", MenuCondition::NotOnNotifyList),
    separator(MenuCondition::NotOnNotifyList),
    submenu("Control", "irc-control", kControl, MenuCondition::CanControl),
    submenu("CTCP", "irc-ctcp", kMemberCtcp),
    submenu("DCC", "irc-dcc", kMemberDcc),
};

constexpr MenuRow kContact[] = {
    item(kCmdSendMessage, "Send Message...", "irc-sendmessage"),
};

/// Kinds whose whole menu needs the connection (and, for members, the channel).
bool needsConnection(MenuKind kind) {
    return kind == MenuKind::Query || kind == MenuKind::QueryActions || kind == MenuKind::Member;
}

bool shown(MenuCondition condition, const MenuFacts& facts) {
    switch (condition) {
        case MenuCondition::Always:
            return true;
        case MenuCondition::NotOnNotifyList:
            return !facts.onNotifyList;
        case MenuCondition::CanControl:
            return facts.canControl;
    }
    return false;
}

sdk::MenuNode* buildRows(std::span<const MenuRow> rows, const MenuItemData& root, const MenuFacts& facts,
                         sdk::MenuCallback callback) {
    sdk::MenuNode* chain = nullptr;
    for (const MenuRow& row : rows) {
        if (!shown(row.condition, facts)) {
            continue;
        }
        switch (row.kind) {
            case RowKind::Separator:
                sdk::menuAddItem(&chain, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr,
                                 nullptr);
                break;
            case RowKind::Submenu: {
                sdk::MenuNode* node =
                    sdk::menuAddSubmenu(&chain, row.text, buildRows(row.children, root, facts, callback));
                node->icon = nodeText(row.icon);
                break;
            }
            case RowKind::Item: {
                auto* data = new MenuItemData(root);
                data->command = row.command;
                sdk::menuAddItem(&chain, sdk::MenuKind::item, row.icon, row.text, nullptr, true, data,
                                 callback);
                break;
            }
        }
    }
    return chain;
}

}  // namespace

bool targetsChannel(int command) {
    return (command >= kCmdOp && command <= kCmdKick) || (command >= kCmdKickWhy && command <= kCmdBanKick);
}

MenuCommand commandFromItem(const MenuItemData& data, void* ownerWindow) {
    return MenuCommand{.connectionId = data.connectionId,
                       .windowId = data.windowId,
                       .command = data.command,
                       .name = data.name,
                       .target = targetsChannel(data.command) ? data.extra : data.name,
                       .ownerWindow = ownerWindow};
}

bool contactTextHasMasks(const std::string& contactText) {
    return std::count(contactText.begin(), contactText.end(), ':') >= 2;
}

std::span<const MenuRow> menuRowsFor(MenuKind kind) {
    switch (kind) {
        case MenuKind::Console:
        case MenuKind::ServerItem:
            return kConsole;
        case MenuKind::Query:
        case MenuKind::QueryActions:
            return kQuery;
        case MenuKind::Channel:
            return kChannel;
        case MenuKind::Member:
            return kMember;
        case MenuKind::Contact:
            return kContact;
        case MenuKind::Detach:
            return {};
    }
    return {};
}

sdk::MenuNode* buildMenu(const MenuItemData& root, const MenuFacts& facts, sdk::MenuCallback callback) {
    if (needsConnection(root.kind) && !facts.available) {
        return nullptr;
    }
    if (root.kind == MenuKind::Contact && !contactTextHasMasks(root.name)) {
        return nullptr;
    }
    return buildRows(menuRowsFor(root.kind), root, facts, callback);
}

}  // namespace irc::dialogs
