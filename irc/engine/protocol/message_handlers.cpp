#include "irc/engine/protocol/message_handlers.h"
#include "irc/engine/engine_dcc.h"

#include "irc/engine/net/link.h"
#include "irc/engine/protocol/ctcp.h"
#include "irc/engine/protocol/tokens.h"
#include "irc/engine/state/channel_changes.h"

#include <cstdlib>

namespace irc {

namespace {

constexpr char kCtcpDelimiter = '\1';

struct Line {
    EngineState& state;
    Connection& connection;
    const ServerLine& line;

    const std::string& param(std::size_t index) const { return line.params[index]; }
    std::optional<std::string> paramOr(std::size_t index) const {
        return index < line.params.size() ? std::optional<std::string>(line.params[index]) : std::nullopt;
    }
    bool fromSelf() const { return base::equalsFolded(line.sender, connection.nick); }
    bool isSelf(std::string_view nick) const { return base::equalsFolded(nick, connection.nick); }
    std::optional<std::string> mask() const { return line.fullMask(); }
    bool ignored(IgnoreType type) const {
        const auto full = line.fullMask();
        return full && state.ignores.isIgnored(*full, type);
    }
    HostEvent event(Event code) const {
        HostEvent result = makeEvent(connection.id, code);
        result.nick = line.sender;
        result.mask = line.userHost;
        return result;
    }
    void send(std::string text) const { state.sendServer(connection, std::move(text)); }
    /// The line came without a sender. A line about a user that names none, like one with an
    /// empty nick or channel where one is due, makes no sense and is dropped.
    bool namesNoUser() const { return line.sender.empty(); }
};

/// The console's window name: private lines whose window a flood held back are shown there.
constexpr const char* kConsoleWindow = "Console";

/// Opens the sender's query window for a private line, unless strangers have opened too many
/// lately: each window costs the user-interface thread (and the engine waits for it), and
/// Windows gives a process only so many. False when the line is to go to the console.
bool openSendersWindow(const Line& l) {
    if (l.state.queries.find(l.connection.id, l.line.sender) != nullptr) {
        return true;
    }
    switch (l.state.flood.takeWindow(l.connection.id, l.state.now())) {
        case RateBound::Verdict::Allow:
            openQueryWindow(l.state, l.connection, l.line.sender);
            return true;
        case RateBound::Verdict::RefuseFirst:
            l.state.status(l.connection,
                           "*** Flood detected: too many new query windows. "
                           "Messages from new senders are shown in the console.");
            return false;
        case RateBound::Verdict::Refuse:
            break;
    }
    return false;
}

void onPing(const Line& l) {
    if (l.state.settings.getBool(Var::ShowPingpong)) {
        l.state.status(l.connection, "*** PING [" + l.param(0) + "]");
    }
    l.send("PONG " + l.param(0) + "\n");
}

void onPong(const Line& l) {
    const long sent = l.line.params.size() > 1 ? std::atol(l.param(1).c_str()) : 0;
    if (sent != 0) {
        const int lag = static_cast<int>(l.state.now() - sent);
        HostEvent event = makeEvent(l.connection.id, Event::Pong);
        event.nick = std::to_string(lag);
        l.state.post(std::move(event));
        l.connection.lag = lag;
    }
    if (l.state.settings.getBool(Var::ShowPingpong)) {
        l.state.status(l.connection, "*** PONG!");
    }
}

void onTopic(const Line& l) {
    HostEvent event = l.event(Event::Topic);
    event.windowKey = l.param(0);
    event.text = l.param(1);
    l.state.post(std::move(event));
    if (ChannelRecord* record = l.state.channels.find(l.connection.id, l.param(0))) {
        record->topic = l.param(1);
    }
}

void onPart(const Line& l) {
    const std::string& channel = l.param(0);
    if (l.namesNoUser() || channel.empty()) {
        return;
    }
    if (l.fromSelf()) {
        HostEvent close = makeEvent(l.connection.id, Event::CloseChannel);
        close.windowKey = channel;
        l.state.post(std::move(close));
        HostEvent event = l.event(Event::OwnPart);
        event.windowKey = channel;
        l.state.post(std::move(event));
        if (ChannelRecord* record = l.state.channels.find(l.connection.id, channel)) {
            removeChannel(l.state, *record);
        }
        return;
    }
    HostEvent event = l.event(Event::Parted);
    event.windowKey = channel;
    l.state.post(std::move(event));
    if (ChannelRecord* record = l.state.channels.find(l.connection.id, channel)) {
        removeMember(l.state, *record, l.line.sender);
    }
}

void onKill(const Line& l) {
    HostEvent event = l.event(Event::Kill);
    if (l.line.sender.find('.') == std::string::npos) {
        event.windowKey = l.paramOr(1);
    }
    l.state.post(std::move(event));
    l.state.status(l.connection, "*** Use /server to reconnect.\n");
}

void onJoin(const Line& l) {
    const std::string& channel = l.param(0);
    if (l.namesNoUser() || channel.empty()) {
        return;
    }
    if (l.fromSelf()) {
        HostEvent event = l.event(Event::OwnJoin);
        event.windowKey = channel;
        l.state.send(std::move(event));
        ChannelRecord& record = l.state.channels.create(l.connection.id, channel, l.state.now());
        l.send("MODE " + channel + "\n");
        l.send("MODE " + channel + " b\n");
        if (l.connection.lag < 10) {
            l.send("WHO " + channel + "\n");
        } else {
            record.sync |= kSyncWho;
        }
        l.state.attachMenu(
            MenuAttach{.connectionId = l.connection.id, .name = channel, .kind = MenuKind::Channel});
    } else {
        HostEvent event = l.event(Event::Joined);
        event.windowKey = channel;
        event.text = l.line.userHost.value_or("");
        l.state.post(std::move(event));
    }
    ChannelRecord* record = l.state.channels.find(l.connection.id, channel);
    if (record == nullptr) {
        return;
    }
    if (ChannelMember* member = record->members.add(l.line.sender)) {
        member->userHost = l.line.userHost;
        l.state.nickAdded(l.connection.id, record->name, member->nick);
        l.state.attachMenu(MenuAttach{.connectionId = l.connection.id,
                                      .name = member->nick,
                                      .kind = MenuKind::Member,
                                      .extra = record->name});
    }
    if (!record->op) {
        return;
    }
    const auto full = l.mask();
    if (!full) {
        return;
    }
    if (const auto access = l.state.contacts.firstFriendWith(*full, channel, kAccessAutoOp | kAccessVoice)) {
        const char* letter = (*access & kAccessAutoOp) != 0 ? "+o" : "+v";
        l.send("MODE " + channel + " " + letter + " " + l.line.sender + "\n");
        return;
    }
    if (const auto enemy = l.state.contacts.enemyFor(*full, channel)) {
        if (enemy->level > 1 && enemy->hostMask) {
            l.send("MODE " + channel + " +b " + *enemy->hostMask + "\n");
        }
        l.send("KICK " + channel + " " + l.line.sender + " :enemy (" + enemy->reason + ")\n");
    }
}

/// Whether an invitation may open a channel window now: it draws on the same bound as the query
/// windows of strangers' lines.
bool joinAllowed(const Line& l) {
    switch (l.state.flood.takeWindow(l.connection.id, l.state.now())) {
        case RateBound::Verdict::Allow:
            return true;
        case RateBound::Verdict::RefuseFirst:
            l.state.status(l.connection,
                           "*** Flood detected: too many invitations. Not auto-joining for now.");
            return false;
        case RateBound::Verdict::Refuse:
            break;
    }
    return false;
}

void onInvite(const Line& l) {
    if (l.ignored(IgnoreType::Invites)) {
        return;
    }
    const std::string& channel = l.param(1);
    if (channel.empty()) {
        return;
    }
    HostEvent event = l.event(Event::Invite);
    event.text = channel;
    event.mask = l.line.userHost.value_or("");
    l.state.post(std::move(event));
    const auto full = l.mask();
    if (full && l.state.contacts.firstFriendWith(*full, channel, kAccessJoinOnInvite) && joinAllowed(l)) {
        l.state.status(l.connection,
                       "*** Auto-joining " + channel + " upon friend " + l.line.sender + "'s invite.\n");
        l.send("JOIN " + channel + "\n");
    }
}

void onKick(const Line& l) {
    const std::string& channel = l.param(0);
    const std::string& kicked = l.param(1);
    if (channel.empty() || kicked.empty()) {
        return;
    }
    const std::string reason = l.paramOr(2).value_or("");
    ChannelRecord* record = l.state.channels.find(l.connection.id, channel);
    if (l.isSelf(kicked)) {
        HostEvent event = l.event(Event::OwnKick);
        event.windowKey = channel;
        event.text = reason;
        l.state.post(std::move(event));
        // The window's closing line names the user, who left; the kicker is named by the kick line.
        HostEvent part = l.event(Event::OwnPart);
        part.nick = l.connection.nick;
        part.windowKey = channel;
        l.state.post(std::move(part));
        if (l.state.settings.getBool(Var::AutoRejoin)) {
            l.state.status(l.connection,
                           "*** Auto-rejoining " + channel + " on kick from " + l.line.sender + "\n");
            if (record != nullptr && record->key) {
                l.send("JOIN " + channel + " " + *record->key + "\n");
            } else {
                l.send("JOIN " + channel + "\n");
            }
        }
        if (record != nullptr) {
            removeChannel(l.state, *record);
        }
        return;
    }
    HostEvent event = l.event(Event::Kicked);
    event.windowKey = channel;
    event.text = reason;
    event.formattedText = kicked;
    l.state.post(std::move(event));
    if (record == nullptr) {
        return;
    }
    const ChannelMember* member = record->members.find(kicked);
    if (member == nullptr) {
        return;
    }
    if (member->userHost && !l.fromSelf() &&
        l.state.contacts.firstFriendWith(memberMask(*member), channel, kAccessProtect) && record->op) {
        const ChannelMember* kicker = record->members.find(l.line.sender);
        const bool kickerIsFriend = kicker != nullptr && kicker->userHost &&
                                    l.state.contacts.firstFriend(memberMask(*kicker), channel);
        if (!kickerIsFriend) {
            l.send("KICK " + channel + " " + l.line.sender + " :" + member->nick + " is protected.\n");
        }
    }
    removeMember(l.state, *record, kicked);
}

void onQuit(const Line& l) {
    if (l.namesNoUser()) {
        return;
    }
    const std::string message = l.paramOr(0).value_or("Leaving");
    HostEvent event = l.event(Event::Quit);
    event.windowKey = "console";
    event.text = message;
    l.state.post(std::move(event));
    for (ChannelRecord* record : l.state.channels.ofConnection(l.connection.id)) {
        if (record->members.find(l.line.sender) == nullptr) {
            continue;
        }
        HostEvent inChannel = makeEvent(l.connection.id, Event::Quit);
        inChannel.nick = l.line.sender;
        inChannel.windowKey = record->name;
        inChannel.text = message;
        l.state.post(std::move(inChannel));
        removeMember(l.state, *record, l.line.sender);
    }
}

void onNick(const Line& l) {
    const std::string& newNick = l.param(0);
    const std::string oldNick = l.line.sender;
    if (l.namesNoUser() || newNick.empty()) {
        return;
    }
    if (l.fromSelf()) {
        HostEvent event = l.event(Event::OwnNick);
        event.text = newNick;
        l.state.post(std::move(event));
        l.connection.nick = newNick;
        l.state.settings.setString(Var::Nickname, newNick);
        if (ServerEntry* entry = l.state.servers.find(l.connection.host)) {
            entry->nick = newNick;
        }
    }
    for (ChannelRecord* record : l.state.channels.ofConnection(l.connection.id)) {
        if (record->members.find(oldNick) == nullptr) {
            continue;
        }
        HostEvent event = makeEvent(l.connection.id, Event::NickChanged);
        event.nick = oldNick;
        event.windowKey = record->name;
        event.text = newNick;
        l.state.post(std::move(event));
        record->members.rename(oldNick, newNick);
        l.state.nickRenamed(l.connection.id, record->name, oldNick, newNick);
        l.state.attachMenu(MenuAttach{.connectionId = l.connection.id,
                                      .name = newNick,
                                      .kind = MenuKind::Member,
                                      .extra = record->name});
    }
}

void onNotice(const Line& l) {
    std::string_view target = l.param(0);
    if (base::equalsFolded(target, "AUTH")) {
        HostEvent event = l.event(Event::RegistrationNotice);
        event.formattedText = l.paramOr(1).value_or("");
        l.state.post(std::move(event));
        return;
    }
    if (l.ignored(IgnoreType::Notices)) {
        return;
    }
    const std::optional<std::string> text = l.paramOr(1);
    if (l.line.sender.find('.') != std::string::npos) {
        HostEvent event = l.event(Event::ServerNotice);
        event.text = text.value_or("");
        l.state.post(std::move(event));
        return;
    }
    if (const auto channel = l.connection.channelSyntax.statusTarget(target)) {
        target = *channel;
    }
    if (!text) {
        HostEvent event = l.event(Event::ServerNotice);
        event.text = std::string(target);
        l.state.post(std::move(event));
        return;
    }
    if (!text->empty() && text->front() == kCtcpDelimiter) {
        if (!l.ignored(IgnoreType::Ctcps)) {
            handleCtcp(l.state, l.connection, l.mask().value_or(""), l.line.sender, *text, target,
                       CtcpDirection::Reply);
        }
        return;
    }
    if (l.isSelf(target)) {
        HostEvent event = l.event(Event::NoticeToUser);
        event.text = text;
        l.state.post(std::move(event));
        return;
    }
    if (l.ignored(IgnoreType::Public)) {
        return;
    }
    HostEvent event = l.event(Event::ChannelNotice);
    event.windowKey = std::string(target);
    event.text = text;
    l.state.post(std::move(event));
}

/// A message to "@#chan" went to the channel's operators only: it is shown in the channel, its
/// sender written as "alice:@#chan", so that the reader can tell.
struct ChannelTarget {
    std::string window;
    std::optional<std::string> markedSender;
};
ChannelTarget channelTarget(const Line& l, const std::string& target) {
    if (const auto channel = l.connection.channelSyntax.statusTarget(target)) {
        return {std::string(*channel), l.line.sender + ":" + target};
    }
    return {target, std::nullopt};
}

void onPrivmsg(const Line& l) {
    if (l.ignored(IgnoreType::Msgs) || l.ignored(IgnoreType::Public)) {
        return;
    }
    const std::string& target = l.param(0);
    const std::string& text = l.param(1);
    if (text.starts_with("\1DCC")) {
        // An offer is answered and connected to: only a nick can make one.
        if (isValidNick(l.line.sender)) {
            handleDccRequest(l.state, l.connection, l.line.sender, text);
        }
        return;
    }
    if (text.starts_with("\1ACTION")) {
        if (text.size() < 8) {
            return;
        }
        std::string action = text.substr(std::min<std::size_t>(8, text.size()));
        if (!action.empty() && action.back() == kCtcpDelimiter) {
            action.pop_back();
        }
        const bool toUser = l.isSelf(target);
        if (toUser && l.namesNoUser()) {
            return;
        }
        const bool windowed = !toUser || openSendersWindow(l);
        // An action whose query window was held back shows in the console as a channel's would.
        HostEvent event = l.event(toUser && windowed ? Event::PrivateAction : Event::ChannelAction);
        event.windowKey = windowed ? target : kConsoleWindow;
        if (!toUser) {
            ChannelTarget shown = channelTarget(l, target);
            event.windowKey = std::move(shown.window);
            if (shown.markedSender) {
                event.nick = std::move(shown.markedSender);
            }
        }
        event.text = action;
        l.state.post(std::move(event));
        return;
    }
    if (!text.empty() && text.front() == kCtcpDelimiter) {
        if (l.ignored(IgnoreType::Ctcps)) {
            return;
        }
        // Requests count against their sender as private lines do, before anything is shown.
        if (!l.state.floodAdmits(l.connection.id, l.line.sender,
                                 l.isSelf(target) ? std::nullopt : std::optional<std::string_view>(target),
                                 l.state.now())) {
            return;
        }
        // Cloaking names the request of a stranger; a friend's goes on to the intake, which
        // answers nothing while cloaked.
        if (l.state.settings.getBool(Var::CloakingFlag) &&
            l.state.book.friends.firstMatching(l.mask().value_or("")) == nullptr) {
            std::string_view type = std::string_view(text).substr(1);
            type = type.substr(0, type.find_first_of(" \1"));
            if (!type.empty()) {
                l.state.status(l.connection, "*** CTCP CLOAK: Ignoring CTCP " + std::string(type) +
                                                 " request from " + l.line.sender + ".");
            }
            return;
        }
        handleCtcp(l.state, l.connection, l.mask().value_or(""), l.line.sender, text, target,
                   CtcpDirection::Request);
        return;
    }
    if (l.isSelf(target)) {
        // A query window needs a name: a private line without a sender goes nowhere.
        if (l.namesNoUser()) {
            return;
        }
        const bool windowed = openSendersWindow(l);
        HostEvent event = l.event(Event::PrivateMessage);
        event.windowKey = windowed ? l.line.sender : kConsoleWindow;
        event.text = text;
        l.state.post(std::move(event));
        return;
    }
    HostEvent event = l.event(Event::ChannelMessage);
    ChannelTarget shown = channelTarget(l, target);
    if (shown.markedSender) {
        event.nick = std::move(shown.markedSender);
    } else if (l.state.settings.getBool(Var::ShowOv)) {
        if (const ChannelRecord* record = l.state.channels.find(l.connection.id, target)) {
            if (const ChannelMember* member = record->members.find(l.line.sender)) {
                event.nick = (member->op ? "@" : member->voice ? "+" : "") + l.line.sender;
            }
        }
    }
    event.windowKey = std::move(shown.window);
    event.text = text;
    l.state.post(std::move(event));
}

void onMode(const Line& l) {
    const std::string& target = l.param(0);
    std::string modeText;
    for (std::size_t i = 1; i < l.line.params.size(); ++i) {
        modeText += (i > 1 ? " " : "") + l.param(i);
    }
    if (l.isSelf(target)) {
        HostEvent event = l.event(Event::UserMode);
        event.windowKey = target;
        event.formattedText = modeText;
        l.state.post(std::move(event));
        l.send("MODE " + l.connection.nick + "\n");
        return;
    }
    HostEvent event = l.event(Event::ChannelModes);
    event.windowKey = target;
    event.text = modeText;
    l.state.post(std::move(event));
    applyChannelMode(l.state, l.connection, target, modeText, l.line.sender);
    if (const ChannelRecord* record = l.state.channels.find(l.connection.id, target)) {
        HostEvent changed = l.event(Event::ChannelMode);
        changed.windowKey = target;
        changed.text = modeText;
        changed.formattedText = channelModesText(*record);
        l.state.post(std::move(changed));
    }
}

void onWallops(const Line& l) {
    const auto raw = l.line.rawMask();
    if (raw && l.state.ignores.isIgnored(*raw, IgnoreType::Wallops)) {
        return;
    }
    HostEvent event = l.event(Event::Wallops);
    event.text = l.paramOr(0).value_or("");
    l.state.post(std::move(event));
}

void onError(const Line& l) {
    HostEvent event = l.event(Event::ServerError);
    event.formattedText = l.paramOr(0).value_or("");
    l.state.post(std::move(event));
    l.state.status(l.connection, "*** Disconnected from " + l.connection.host + ".");
    l.state.send(makeEvent(l.connection.id, Event::Disconnected));
    connectionLost(l.state, l.connection);
}

struct MessageHandler {
    BuiltinHook hook;
    std::size_t minParams;
    void (*run)(const Line&);
};

constexpr MessageHandler kHandlers[] = {
    {BuiltinHook::Ping, 1, onPing},     {BuiltinHook::Pong, 0, onPong},
    {BuiltinHook::Topic, 2, onTopic},   {BuiltinHook::Part, 1, onPart},
    {BuiltinHook::Kill, 0, onKill},     {BuiltinHook::Join, 1, onJoin},
    {BuiltinHook::Invite, 2, onInvite}, {BuiltinHook::Kick, 2, onKick},
    {BuiltinHook::Quit, 0, onQuit},     {BuiltinHook::Nick, 1, onNick},
    {BuiltinHook::Notice, 1, onNotice}, {BuiltinHook::Privmsg, 2, onPrivmsg},
    {BuiltinHook::Mode, 1, onMode},     {BuiltinHook::Wallops, 0, onWallops},
    {BuiltinHook::Error, 0, onError},
};

}  // namespace

void runMessageHandler(EngineState& state, BuiltinHook hook, Connection& connection, const ServerLine& line) {
    for (const MessageHandler& handler : kHandlers) {
        if (handler.hook == hook) {
            if (line.params.size() >= handler.minParams) {
                handler.run(Line{state, connection, line});
            }
            return;
        }
    }
}

void openQueryWindow(EngineState& state, Connection& connection, const std::string& nick, int openMode) {
    if (state.queries.find(connection.id, nick) != nullptr) {
        return;
    }
    state.queries.add(connection.id, nick, -1);
    QueryWindowOpen request{.connectionId = connection.id,
                            .nick = nick,
                            .contactText = state.contacts.notifyContactText(connection.id, nick).value_or(""),
                            .ownNick = connection.nick,
                            .openMode = openMode};
    const int id = connection.id;
    state.later([request, id, nick](Outside& outside) {
        const int windowId = outside.host.openQueryWindow(request);
        outside.reenter([id, nick, windowId](EngineState& inside) {
            if (QueryWindow* window = inside.queries.find(id, nick)) {
                window->windowId = windowId;
            }
            inside.attachMenu(MenuAttach{.connectionId = id, .name = nick, .kind = MenuKind::Query});
            inside.attachMenu(MenuAttach{
                .connectionId = id, .name = nick, .kind = MenuKind::QueryActions, .extra = "&Actions"});
        });
    });
}

}  // namespace irc
