#pragma once
/// The collaborators every handler and command works on, and the emitters through which they reach
/// the host and the servers. All of it is guarded by the engine lock; what must happen outside the
/// lock (host messages, socket writes, proxy steps) is queued in the outbox of the current call.

#include "irc/engine/config/profiles.h"
#include "irc/engine/config/settings.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/contacts/contact_policy.h"
#include "irc/engine/dcc/session_table.h"
#include "irc/engine/dialog_openers.h"
#include "irc/engine/events.h"
#include "irc/engine/host_port.h"
#include "irc/engine/net/connection.h"
#include "irc/engine/net/name_lookups.h"
#include "irc/engine/net/network.h"
#include "irc/engine/net/proxy_port.h"
#include "irc/engine/pending_records.h"
#include "irc/engine/protocol/hook_registry.h"
#include "irc/engine/protocol/script_port.h"
#include "irc/engine/protocol/server_line.h"
#include "irc/engine/services/ident_service.h"
#include "irc/engine/state/channel_list_feed.h"
#include "irc/engine/state/channel_table.h"
#include "irc/engine/state/ctcp_requests.h"
#include "irc/engine/state/editor_lookups.h"
#include "irc/engine/state/flood_gate.h"
#include "irc/engine/state/ignore_list.h"
#include "irc/engine/state/timer_list.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace irc {

class DccPort;
struct EngineState;

/// What a queued step may use while the lock is released.
struct Outside {
    HostPort& host;
    Network& network;
    ProxyPort* proxy;
    /// Runs `inside` under a fresh engine call.
    std::function<void(std::function<void(EngineState&)> inside)> reenter;
};

using OutsideStep = std::function<void(Outside&)>;

/// The connection a CTCP answer or status line of the current line goes to.
struct LineContext {
    Connection* connection = nullptr;
    const ServerLine* line = nullptr;
    int numeric = 0;
    /// The CTCP dispatch's sender mask, nick and argument text.
    std::string ctcpMask;
    std::string ctcpNick;
    std::string ctcpArguments;
};

struct EngineState {
    EngineState(Network& network, ScriptPort& scripts, ContactPolicy& contacts);
    /// The handlers ask the engine's own contact book.
    EngineState(Network& network, ScriptPort& scripts);

    Network& network;
    ScriptPort& scripts;
    ContactPolicy& contacts;
    ProxyPort* proxy = nullptr;

    Settings settings;
    ProfileList profiles;
    ServerList servers;
    Connections connections;
    ChannelTable channels;
    IgnoreList ignores;
    FloodGate flood;
    HookRegistry hooks;
    CtcpRequests ctcpRequests;
    QueryWindows queries;
    PendingRecords pending;
    NameLookups nameLookups;
    /// The friend, enemy and notify lists, the finger addresses and the list files.
    ContactBook book;
    TimerList timers;
    /// The DCC sessions; workers reach them through their own lock, not the engine's.
    dcc::SessionTable dccSessions;
    /// The DCC workers and transfers, when the plug-in has attached them.
    DccPort* dccPort = nullptr;
    /// The identd server, when the plug-in has one.
    IdentService* identd = nullptr;
    /// The channel list on its way to the List Channels dialog.
    ChannelListFeed channelList;
    /// The list editors' lookup dialogs, when the plug-in has them.
    EditorLookupSink* editorLookups = nullptr;
    /// The dialogs LIST, CHANNEL and FINGER open, when the plug-in has them.
    DialogOpener* dialogOpener = nullptr;

    int instanceNumber = 0;
    /// Set by the connection commands: a reconnect starts from the connection's own host.
    bool userChoseServer = false;
    LineContext current;
    /// A connection completed: irc.ini's last_server is to be written.
    bool lastServerChanged = false;
    /// While set, coded events are dropped; status lines still go out.
    bool hideCodedEvents = false;
    std::vector<OutsideStep>* outbox = nullptr;
    /// Status lines that no console could show yet, oldest first.
    std::deque<std::string> heldStatus;

    std::int64_t now() { return network.now(); }

    void later(OutsideStep step);

    /// A status line on a connection's console; only a trailing newline is cut. Lines for
    /// connection 0 without its empty console go to the oldest console, or, while there is none,
    /// are kept for the first that opens.
    void status(int connectionId, std::string text);
    void status(const Connection& connection, std::string text) { status(connection.id, std::move(text)); }
    void post(HostEvent event) { emit(std::move(event), Delivery::Post); }
    void send(HostEvent event) { emit(std::move(event), Delivery::Send); }
    /// Empty texts travel as none; flood-gated codes pass the gate first.
    void emit(HostEvent event, Delivery delivery);
    /// Counts a line of `nick` against the sender's flood record; false when it is to be
    /// swallowed. `channel` is the channel of a channel line.
    bool floodAdmits(int connectionId, const std::optional<std::string>& nick,
                     std::optional<std::string_view> channel, std::int64_t time);

    void nickAdded(int connectionId, const std::string& channel, const std::string& nick);
    void nickRemoved(int connectionId, const std::string& channel, const std::string& nick);
    void nickRenamed(int connectionId, const std::string& channel, const std::string& oldNick,
                     const std::string& newNick);
    void attachMenu(MenuAttach request, bool toContactList = false);

    /// Writes a line (or several) to the connection's server; the text must end in its line feed.
    /// Bytes sent are reported as a `BytesSent` event.
    void sendServer(Connection& connection, std::string text);
};

/// An event of a connection with the fields most handlers fill.
HostEvent makeEvent(int connectionId, Event code);

}  // namespace irc
