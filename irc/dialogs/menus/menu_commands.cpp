#include "irc/dialogs/menus/menu_commands.h"

#include "irc/dialogs/menus/ban_mask.h"
#include "irc/dialogs/prompt/send_message.h"
#include "irc/engine/commands/command_table.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/protocol/mask_match.h"

#include <string>

namespace irc::dialogs {
namespace {

/// One command being carried out on its connection.
struct Run {
    const MenuCommandContext& context;
    Connection& connection;
    const MenuCommand& command;

    EngineState& state() const { return context.state; }
    void send(const std::string& line) const { context.state.sendServer(connection, line + "\n"); }
    void command_(std::string_view name, const std::string& arguments) const {
        if (const CommandEntry* row = findCommand(name)) {
            row->handler(CommandCall{context.state, &connection, row->verb ? row->verb : name, arguments});
        }
    }
    void console(const std::string& line) const {
        processEngineInput(context.state, connection.id, "Console", line);
    }
    void prompt(PromptKind kind, std::string channel = {}, std::string nick = {}) const {
        const PromptRequest request{.kind = kind,
                                    .connectionId = connection.id,
                                    .channel = std::move(channel),
                                    .nick = std::move(nick),
                                    .ownerWindow = command.ownerWindow};
        afterUnlock(context, [request](DialogPort& port) { port.openPrompt(request); });
    }
    std::string kickMessage() const { return state().settings.stringOr(Var::KickMessage, ""); }
};

using MenuAction = void (*)(const Run&);

void addToContacts(const Run& run, const std::string& nick) {
    if (followsNick(run.context, run.connection.id, nick)) {
        afterUnlock(run.context, [](DialogPort& port) {
            port.messageBox("Add Contact Error: Contact Already Exists!", "Add Contact Error");
        });
        return;
    }
    afterUnlock(run.context, [nick](DialogPort& port) { port.addContact(nick, nick + ":1:*!*@*"); });
}

/// Sends the member's ban; false when there is no address to build it from.
bool ban(const Run& run) {
    const std::string& channel = run.command.target;
    ChannelRecord* record = run.state().channels.find(run.connection.id, channel);
    const ChannelMember* member = record ? record->members.find(run.command.name) : nullptr;
    if (member == nullptr || !member->userHost) {
        return false;
    }
    const auto mask = menuBanMask(*member->userHost);
    if (!mask) {
        return false;
    }
    run.send("MODE " + channel + " +b " + *mask);
    return true;
}

void unignore(const Run& run) {
    const std::string mask = run.command.name + "!*@*";
    std::vector<std::string> matching;
    for (const IgnoreEntry& entry : run.state().ignores.entries()) {
        if (entry.type == static_cast<int>(IgnoreType::All) && matchMask(entry.mask, mask)) {
            matching.push_back(entry.mask);
        }
    }
    for (const std::string& entry : matching) {
        run.state().ignores.remove(entry, static_cast<int>(IgnoreType::All));
    }
}

struct MenuCommandRow {
    int command;
    MenuAction action;
};

// clang-format off
constexpr MenuCommandRow kCommands[] = {
    {kCmdDisconnect, [](const Run& r) { r.command_("DISCONNECT", ""); }},
    {kCmdReconnect, [](const Run& r) { r.command_("SERVER", ""); }},
    {kCmdListUsers, [](const Run& r) { r.send("LUSERS"); }},
    {kCmdMotd, [](const Run& r) { r.send("MOTD"); }},
    {kCmdTime, [](const Run& r) { r.send("TIME"); }},
    {kCmdJoinChannel, [](const Run& r) { r.prompt(PromptKind::JoinChannel); }},
    {kCmdSetAway, [](const Run& r) { r.prompt(PromptKind::SetAway); }},
    {kCmdSetBack, [](const Run& r) { r.connection.awayAutomatic = false; r.send("AWAY"); }},
    {kCmdWhoisPrompt, [](const Run& r) { r.prompt(PromptKind::Whois); }},
    {kCmdQueryPrompt, [](const Run& r) { r.prompt(PromptKind::Query); }},
    {kCmdChangeNick, [](const Run& r) { r.prompt(PromptKind::ChangeNick); }},
    {kCmdListChannels, [](const Run& r) { afterUnlock(r.context, [](DialogPort& p) { p.openChannelList(); }); }},
    {kCmdChannelManager, [](const Run& r) {
        const int id = r.connection.id;
        const std::string channel = r.command.target;
        afterUnlock(r.context, [id, channel](DialogPort& p) { p.openChannelManager(id, channel); });
    }},
    {kCmdQueryIgnore, [](const Run& r) { r.command_("IGNORE", r.command.target + "!*@* ALL"); }},
    {kCmdMemberPing, [](const Run& r) { r.command_("PING", r.command.name); }},
    {kCmdQueryPing, [](const Run& r) { r.command_("PING", r.command.target); }},
    {kCmdMemberTime, [](const Run& r) { r.command_("CTCP", r.command.name + " TIME"); }},
    {kCmdMemberVersion, [](const Run& r) { r.command_("CTCP", r.command.name + " VERSION"); }},
    {kCmdQueryTime, [](const Run& r) { r.command_("CTCP", r.command.target + " TIME"); }},
    {kCmdQueryVersion, [](const Run& r) { r.command_("CTCP", r.command.target + " VERSION"); }},
    {kCmdQueryWhois, [](const Run& r) { r.send("WHOIS " + r.command.target); }},
    {kCmdMemberWhois, [](const Run& r) { r.send("WHOIS " + r.command.name); }},
    {kCmdMemberIdleWhois, [](const Run& r) { r.send("WHOIS " + r.command.name + " " + r.command.name); }},
    {kCmdQueryIdleWhois, [](const Run& r) { r.send("WHOIS " + r.command.target + " " + r.command.target); }},
    {kCmdOp, [](const Run& r) { r.send("MODE " + r.command.target + " +o " + r.command.name); }},
    {kCmdDeop, [](const Run& r) { r.send("MODE " + r.command.target + " -o " + r.command.name); }},
    {kCmdVoice, [](const Run& r) { r.send("MODE " + r.command.target + " +v " + r.command.name); }},
    {kCmdDevoice, [](const Run& r) { r.send("MODE " + r.command.target + " -v " + r.command.name); }},
    {kCmdKick, [](const Run& r) { r.send("KICK " + r.command.target + " " + r.command.name + " :" + r.kickMessage()); }},
    {kCmdMemberQuery, [](const Run& r) { r.command_("QUERY", r.command.name); }},
    {kCmdMemberAddContact, [](const Run& r) { addToContacts(r, r.command.name); }},
    {kCmdQueryAddContact, [](const Run& r) { addToContacts(r, r.command.target); }},
    {kCmdMemberIgnore, [](const Run& r) { r.command_("IGNORE", r.command.name + " ALL"); }},
    {kCmdMemberUnignore, unignore},
    {kCmdKickWhy, [](const Run& r) { r.prompt(PromptKind::KickReason, r.command.target, r.command.name); }},
    {kCmdBan, [](const Run& r) { ban(r); }},
    {kCmdBanKick, [](const Run& r) {
        if (ban(r)) {
            r.send("KICK " + r.command.target + " " + r.command.name + " :" + r.kickMessage());
        }
    }},
    {kCmdQueryDccSend, [](const Run& r) { r.console("/dcc send " + r.command.target); }},
    {kCmdQueryDccChat, [](const Run& r) { r.console("/dcc chat " + r.command.target); }},
    {kCmdQueryDccEchat, [](const Run& r) { r.console("/dcc echat " + r.command.target); }},
    {kCmdMemberDccSend, [](const Run& r) { r.console("/dcc send " + r.command.name); }},
    {kCmdMemberDccChat, [](const Run& r) { r.console("/dcc chat " + r.command.name); }},
    {kCmdMemberDccEchat, [](const Run& r) { r.console("/dcc echat " + r.command.name); }},
};
// clang-format on

bool anyConnected(EngineState& state) {
    for (const auto& connection : state.connections.all()) {
        if (connection->state == LinkState::Connected) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool followsNick(const MenuCommandContext& context, int connectionId, const std::string& nick) {
    if (context.contacts != nullptr) {
        return context.contacts->notify.findNotify(nick, connectionId) != nullptr;
    }
    return context.state.contacts.notifyContactText(connectionId, nick).has_value();
}

void runMenuCommand(const MenuCommandContext& context, const MenuCommand& command) {
    if (command.connectionId == kNoConnection) {
        if (command.command != kCmdSendMessage) {
            return;
        }
        if (!anyConnected(context.state)) {
            afterUnlock(context, [](DialogPort& port) {
                port.messageBox("User offline: You're not connected to IRC!", "User offline");
            });
            return;
        }
        sendMessageToContact(context, kNoConnection, command.name);
        return;
    }
    Connection* connection = context.state.connections.find(command.connectionId);
    if (connection == nullptr) {
        return;
    }
    if (command.command == kCmdSendMessage) {
        sendMessageToContact(context, connection->id, command.name);
        return;
    }
    for (const MenuCommandRow& row : kCommands) {
        if (row.command == command.command) {
            row.action(Run{context, *connection, command});
            return;
        }
    }
}

}  // namespace irc::dialogs
