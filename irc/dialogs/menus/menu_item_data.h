#pragma once
/// The data of every node of `irc`'s menus: which window or contact the menu belongs to and, in an
/// item's own copy, the command the item runs. Freed by the rule of sdk/menu_events.h.

#include "irc/engine/host_port.h"

#include <string>

namespace irc::dialogs {

/// The menu commands, 4000 to 4043.
enum MenuCommandId : int {
    kCmdDisconnect = 4000,
    kCmdReconnect = 4001,
    kCmdListUsers = 4002,
    kCmdMotd = 4003,
    kCmdTime = 4004,
    kCmdJoinChannel = 4005,
    kCmdSetAway = 4006,
    kCmdSetBack = 4007,
    kCmdWhoisPrompt = 4008,
    kCmdQueryPrompt = 4009,
    kCmdChangeNick = 4010,
    kCmdListChannels = 4011,
    kCmdChannelManager = 4012,
    kCmdQueryIgnore = 4013,
    kCmdMemberPing = 4014,
    kCmdMemberTime = 4015,
    kCmdMemberVersion = 4016,
    kCmdQueryWhois = 4017,
    kCmdOp = 4018,
    kCmdDeop = 4019,
    kCmdVoice = 4020,
    kCmdDevoice = 4021,
    kCmdKick = 4022,
    kCmdQueryPing = 4023,
    kCmdQueryTime = 4024,
    kCmdQueryVersion = 4025,
    kCmdMemberWhois = 4026,
    kCmdMemberQuery = 4027,
    kCmdSendMessage = 4028,
    kCmdMemberIdleWhois = 4029,
    kCmdQueryIdleWhois = 4030,
    kCmdMemberAddContact = 4031,
    kCmdMemberIgnore = 4032,
    kCmdMemberUnignore = 4033,
    kCmdKickWhy = 4034,
    kCmdBan = 4035,
    kCmdBanKick = 4036,
    kCmdQueryAddContact = 4037,
    kCmdQueryDccSend = 4038,
    kCmdQueryDccChat = 4039,
    kCmdQueryDccEchat = 4040,
    kCmdMemberDccSend = 4041,
    kCmdMemberDccChat = 4042,
    kCmdMemberDccEchat = 4043,
};

/// The connection id of a contact that belongs to no connection.
inline constexpr int kNoConnection = -1;

struct MenuItemData {
    int connectionId = kNoConnection;
    int windowId = -1;
    MenuKind kind = MenuKind::Console;
    /// Only in an item's copy.
    int command = 0;
    /// The window name, nick or contact text.
    std::string name;
    /// The channel of a member menu, "&Actions" for the query actions menu.
    std::string extra;
};

/// A chosen item, as the menu's select and the host's code 100 both give it.
struct MenuCommand {
    int connectionId = kNoConnection;
    int windowId = -1;
    int command = 0;
    std::string name;
    /// The channel for the member commands that act on it, the name otherwise.
    std::string target;
    void* ownerWindow = nullptr;
};

/// Whether a command's target is the channel (the member menu's extra text) rather than the name.
bool targetsChannel(int command);

/// The command an item's data and owner window make.
MenuCommand commandFromItem(const MenuItemData& data, void* ownerWindow);

}  // namespace irc::dialogs
