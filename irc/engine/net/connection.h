#pragma once
/// One IRC server link: its socket, state, own nick, server and registration progress, profile and
/// the lookups waiting for a USERHOST or WHOIS answer. `Connections` holds them, newest first.

#include "irc/engine/config/profiles.h"
#include "irc/engine/net/network.h"
#include "irc/engine/protocol/line_framer.h"
#include "irc/engine/state/channel_syntax.h"
#include "irc/engine/state/lookup_queue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

enum class LinkState {
    Idle = 0,
    Connected = 1,
    Connecting = 2,
    Reconnecting = 3,
    WaitingToReconnect = 4,
    Resolving = 5,
    ResolvingReconnect = 6,
};

/// The loop watches a connection in these states.
constexpr bool isBusy(LinkState state) {
    return state != LinkState::Idle;
}

enum class ProxyKind { None = 0, Http = 1, Socks4 = 4, Socks5 = 5 };
enum class ProxyStage { None = 0, FirstReply = 1, Done = 2, Socks5ConnectReply = 3, Socks5AuthReply = 4 };

/// Servers of this kind support WATCH.
inline constexpr int kWatchServerKind = 4;

struct Connection {
    int id = 0;
    SocketId socket = kNoSocket;
    Ipv4Address address;
    std::uint16_t port = 6667;
    /// Changes with every connection attempt, so that a resolution for an earlier one is dropped.
    std::uint64_t attempt = 0;
    /// The attempt's resolution under way is the proxy's host name, the server's address being known.
    bool resolvingProxy = false;
    /// When the attempt's resolution began (seconds since 1970).
    std::int64_t lookupStarted = 0;
    bool nickRetriesExhausted = false;
    int nickRetryStage = 0;
    bool ircOperator = false;
    bool away = false;
    bool awayAutomatic = true;
    int serverKind = 0;
    LinkState state = LinkState::Idle;
    bool registered = false;
    bool closeRequest = false;
    bool userQuit = false;
    bool abortRequest = false;
    int reconnectAttempts = 0;
    std::int64_t reconnectTime = 0;
    ProxyKind proxyKind = ProxyKind::None;
    ProxyStage proxyStage = ProxyStage::None;
    bool proxyAuthenticate = false;
    /// A proxy handshake step is running outside the lock.
    bool proxyStepRunning = false;
    /// The proxy handshake belongs to a reconnect try, which counts towards the profile's limit.
    bool proxyReconnect = false;
    /// When the proxy handshake began (seconds since 1970); it must end within its time.
    std::int64_t proxyStarted = 0;
    int lag = 0;
    std::string nick;
    std::string host;
    std::optional<std::string> serverName;
    std::optional<std::string> serverVersion;
    std::optional<std::string> password;
    std::string inputWindow;
    std::string portText;
    std::string lastHost;
    /// The port of `lastHost`, for a reconnection to the same server.
    std::uint16_t lastPort = 0;
    /// The password `lastHost` was reached with, given again on a reconnection to it.
    std::optional<std::string> lastPassword;
    /// The ranks and channel modes the server announced.
    ChannelSyntax channelSyntax;
    std::shared_ptr<Profile> profile;
    LookupQueue lookups;
    /// WHOIS replies the engine asked for itself and keeps from the windows, until their end.
    int hiddenWhois = 0;
    LineFramer framer;
    /// When the server was last heard from on this link (0 while it is not connected).
    std::int64_t lastHeard = 0;
};

class Connections {
public:
    Connection& create(int id, std::string_view host);
    Connection* find(int id);
    Connection* findByHost(std::string_view host);
    Connection* findByServerName(std::string_view name);
    void remove(int id);
    bool empty() const { return list_.empty(); }
    /// Newest first.
    const std::vector<std::unique_ptr<Connection>>& all() const { return list_; }
    std::vector<Connection*> snapshot() const;

    /// The id of the next new connection, taken.
    int takeId() { return nextId_++; }
    std::uint64_t newAttempt() { return ++attempts_; }

private:
    std::vector<std::unique_ptr<Connection>> list_;
    int nextId_ = 1;
    std::uint64_t attempts_ = 0;
};

/// The server kind from the 004 reply's version text: 4 marks WATCH servers.
int serverKindFromVersion(std::string_view version);

}  // namespace irc
