/*
 * Carries an IRC link from name lookup through connect, an optional proxy handshake and
 * registration to its loss and the next try. Connection.state says which step is under way, and
 * its reconnect variants tell a retry from a first try. startAttempt opens the socket and asks for
 * the lookup; onResolved, onConnected or onConnectFailed take the link on, and stepProxy works
 * through the handshake until registerConnection can sign on. Lookups, socket closes and proxy
 * traffic are queued with state.later, and proxy results come back through reenter, which looks
 * the connection up again. checkDeadlines and endSilentLinks end what stays silent.
 */
#include "irc/engine/net/link.h"

#include "irc/engine/engine_contacts.h"
#include "irc/engine/state/channel_changes.h"

#include <utility>

namespace irc {

namespace {

// The id and host are copied into the queued call because the connection may change before it
// runs: dropConnection reports first and clears the host a few lines later.
void reportStatus(EngineState& state, const Connection& connection, BuddyStatus status) {
    state.later([id = connection.id, host = connection.host, status](Outside& outside) {
        outside.host.connectionStatus(id, host, status);
    });
}

// Without a proxy port `settings` is left untouched. Otherwise it is filled even when the proxy is
// switched off, so the return value decides whether the contents apply.
bool proxyInUse(EngineState& state, ProxySettings* settings = nullptr) {
    if (state.proxy == nullptr) {
        return false;
    }
    const ProxySettings read = state.proxy->settings();
    if (settings != nullptr) {
        *settings = read;
    }
    return read.use;
}

int reconnectLimit(const Connection& connection) {
    return connection.profile ? connection.profile->reconnectAttempts : 10;
}

// userQuit is what tells a wanted end from a lost link, and dropConnection clears it, so this has
// to be asked before the drop. A connection without a profile is not retried.
bool wantsReconnect(const Connection& connection) {
    return connection.profile && connection.profile->reconnect != 0 && !connection.userQuit;
}

/// A failed try on the reconnect road: counts once and gives up past the profile's limit.
void reconnectTryFailed(EngineState& state, Connection& connection) {
    // The count goes up before the comparison, so the limit is the number of failed tries: with a
    // limit of 3, the third failure raises 2 to 3, gives up and goes Idle, while the first two go
    // back to waiting. A limit of 0 or 1 gives up at the first failure.
    connection.reconnectAttempts += 1;
    connection.reconnectTime = state.now();
    if (connection.reconnectAttempts >= reconnectLimit(connection)) {
        state.status(connection, "*** Maximum connection attempts (" +
                                     std::to_string(reconnectLimit(connection)) + ") reached; giving up.");
        reportStatus(state, connection, BuddyStatus::Offline);
        connection.state = LinkState::Idle;
        connection.reconnectAttempts = 0;
        closeSocket(state, connection);
        return;
    }
    connection.state = LinkState::WaitingToReconnect;
}

const char* proxyName(ProxyKind kind) {
    return kind == ProxyKind::Socks4 ? "SOCKS4" : kind == ProxyKind::Socks5 ? "SOCKS5" : "HTTP";
}

/// The proxy's first reply did not come or was not understood: the user's proxy settings are at
/// fault, so the connection is not tried again.
void proxyReplyFailed(EngineState& state, Connection& connection) {
    const ProxyKind kind = connection.proxyKind;
    state.status(connection, std::string("*** ") + proxyName(kind) +
                                 " transmission unsuccessful while trying to connect to " + connection.host +
                                 ".");
    state.status(connection, kind == ProxyKind::Http
                                 ? "*** Please check your HTTP proxy settings and try again."
                                 : "*** Please check your SOCKS proxy settings and try again.");
    // The messages above use the host and the proxy kind, both of which dropConnection clears, so
    // the drop comes last.
    state.post(makeEvent(connection.id, Event::Disconnected));
    dropConnection(state, connection);
}

/// The proxy answered but did not reach the server: a failed try like any other.
void proxyTryFailed(EngineState& state, Connection& connection) {
    state.status(connection, "*** Connection to " + connection.host + " failed.");
    state.post(makeEvent(connection.id, Event::Disconnected));
    closeSocket(state, connection);
    // Three ways on: a reconnect try counts towards the limit, a first connection whose profile
    // wants reconnecting waits without being counted, and anything else is dropped. The socket is
    // closed beforehand because the two waiting roads do not close it themselves.
    if (connection.proxyReconnect) {
        reconnectTryFailed(state, connection);
    } else if (wantsReconnect(connection)) {
        connection.state = LinkState::WaitingToReconnect;
    } else {
        dropConnection(state, connection);
    }
}

/// Starts a lookup of `name` for the connection's attempt. The resolver works on its own copy of the
/// name; its answer is matched by the attempt.
void resolve(EngineState& state, Connection& connection, std::string name) {
    // Each lookup gets its own number and start time. A proxy name looked up after the server name
    // therefore has the full kLookupSeconds again, and an answer to the earlier lookup no longer
    // matches.
    connection.attempt = state.connections.newAttempt();
    connection.lookupStarted = state.now();
    state.later([ticket = connection.attempt, name = std::move(name)](Outside& outside) {
        outside.network.resolve(ticket, name);
    });
}

}  // namespace

Connection& newConnection(EngineState& state, int id, std::string_view host) {
    Connection& connection = state.connections.create(id, host);
    connection.nick = state.settings.stringOr(Var::Nickname, "");
    return connection;
}

void closeSocket(EngineState& state, Connection& connection) {
    if (connection.socket == kNoSocket) {
        return;
    }
    // The handle is copied and the field emptied at once, so a second call before the queued close
    // runs returns early and the socket is closed once. Resetting the framer keeps half a line of
    // the old link from joining the first line of the next.
    const SocketId socket = connection.socket;
    connection.socket = kNoSocket;
    connection.framer.reset();
    state.later([socket](Outside& outside) { outside.network.close(socket); });
}

bool startAttempt(EngineState& state, Connection& connection, bool reconnect) {
    // The socket is opened before the name is known and kept through the lookup; onResolved
    // connects it later. True means that a lookup is under way, and false that the failure was
    // already reported and the state set.
    closeSocket(state, connection);
    const SocketId socket = state.network.openTcp();
    if (socket == kNoSocket) {
        state.status(connection, "*** Connection to " + connection.host + " failed.");
        state.post(makeEvent(connection.id, Event::Disconnected));
        if (reconnect) {
            reconnectTryFailed(state, connection);
        } else {
            connection.state = LinkState::Idle;
        }
        return false;
    }
    connection.socket = socket;
    connection.state = reconnect ? LinkState::ResolvingReconnect : LinkState::Resolving;
    connection.resolvingProxy = false;
    resolve(state, connection, connection.host);
    return true;
}

void onResolved(EngineState& state, Connection& connection, std::optional<Ipv4Address> address) {
    // Both flags are read before anything changes them. This runs once for the server name and,
    // when the proxy is given by name, a second time for that; resolvingProxy tells the two
    // answers apart, and the exchange clears it for the next attempt.
    const bool reconnect = connection.state == LinkState::ResolvingReconnect;
    const bool forProxy = std::exchange(connection.resolvingProxy, false);
    if (!address && !forProxy) {
        state.status(connection,
                     "*** Connection to " + connection.host + " failed (couldn't resolve hostname).");
        state.post(makeEvent(connection.id, Event::Disconnected));
        closeSocket(state, connection);
        if (reconnect) {
            reconnectTryFailed(state, connection);
        } else {
            connection.state = wantsReconnect(connection) ? LinkState::WaitingToReconnect : LinkState::Idle;
        }
        return;
    }
    // A proxy's answer must not overwrite connection.address: the proxy is asked later to reach
    // the server at that address, while the socket itself goes to `target`.
    if (!forProxy) {
        connection.address = *address;
    }
    ProxySettings proxy;
    Ipv4Address target = connection.address;
    std::uint16_t port = connection.port;
    if (proxyInUse(state, &proxy)) {
        // A dotted proxy address is used at once. For a name, the state stays Resolving or
        // ResolvingReconnect during the second lookup, so checkDeadlines still covers it and the
        // reconnect distinction survives.
        const auto proxyAddress = forProxy ? address : parseDottedAddress(proxy.host);
        if (!proxyAddress && !forProxy) {
            // A proxy given by name is looked up like a server before it is connected to.
            connection.resolvingProxy = true;
            resolve(state, connection, proxy.host);
            return;
        }
        const char* kind = proxy.type == ProxyType::Socks5   ? "SOCKS5"
                           : proxy.type == ProxyType::Socks4 ? "SOCKS4"
                                                             : "HTTP";
        // Reached when the lookup of the proxy's name gave no address. The link goes Idle without
        // a retry, unlike an unknown server name, which may lead to waiting.
        if (!proxyAddress) {
            state.status(0, std::string("Unable to resolve ") +
                                (proxy.type == ProxyType::Http ? "HTTP" : "SOCKS") +
                                " proxy host address: " + proxy.host);
            state.post(makeEvent(connection.id, Event::Disconnected));
            connection.state = LinkState::Idle;
            closeSocket(state, connection);
            return;
        }
        state.status(connection, std::string("*** Trying to connect to ") + kind + " server...");
        target = *proxyAddress;
        port = static_cast<std::uint16_t>(std::atoi(proxy.port.c_str()));
    }
    const ConnectOutcome outcome = state.network.connect(connection.socket, target, port);
    if (outcome.start == ConnectStart::Failed) {
        state.status(connection, proxyInUse(state) ? "*** Connection to proxy server failed (" +
                                                         std::to_string(outcome.error) + ")"
                                                   : "*** Connection to " + connection.host + " failed (" +
                                                         std::to_string(outcome.error) + ").");
        state.post(makeEvent(connection.id, Event::Disconnected));
        reportStatus(state, connection, BuddyStatus::Offline);
        connection.state = LinkState::Idle;
        closeSocket(state, connection);
        return;
    }
    // The state set here is the record of which road the link is on: onConnected and
    // onConnectFailed read it to tell a retry from a first connection.
    connection.state = reconnect ? LinkState::Reconnecting : LinkState::Connecting;
}

void onConnected(EngineState& state, Connection& connection) {
    const bool reconnect = connection.state == LinkState::Reconnecting;
    ProxySettings proxy;
    // Without a proxy the server itself has answered, so the count of tries can start afresh and
    // registration goes out now. With a proxy both wait until the handshake is done.
    if (!proxyInUse(state, &proxy)) {
        connection.state = LinkState::Connected;
        connection.reconnectAttempts = 0;
        connection.reconnectTime = reconnect ? state.now() : 0;
        registerConnection(state, connection);
        // An abort asked for while connecting ends the link before it is remembered, so LastServer
        // and the last host, which tryReconnect starts from, still name the previous server.
        if (connection.abortRequest) {
            dropConnection(state, connection);
            return;
        }
        state.settings.setString(Var::LastServer, connection.host);
        connection.lastHost = connection.host;
        connection.lastPort = connection.port;
        connection.lastPassword = connection.password;
        if (connection.profile &&
            connection.profile->ipDetection == static_cast<int>(IpDetection::LocalAddress)) {
            connection.profile->ipAddress = state.network.localAddress(connection.socket);
        }
        state.lastServerChanged = true;
        return;
    }
    connection.proxyAuthenticate = proxy.authenticate;
    // Connected here means the link to the proxy, not yet to the server. proxyStage holds the
    // difference: checkDeadlines limits the link while a reply is due, and endSilentLinks leaves
    // it out until the stage is Done.
    connection.state = LinkState::Connected;
    // The tries are counted until the proxy has reached the server too.
    connection.proxyReconnect = reconnect;
    connection.reconnectTime = 0;
    connection.proxyStage = ProxyStage::FirstReply;
    // Set once for the whole handshake; later stages do not renew it, so greeting, login and
    // connect reply share one kProxyHandshakeSeconds.
    connection.proxyStarted = state.now();
    switch (proxy.type) {
        case ProxyType::Socks4:
            state.status(connection, "*** Connected to SOCKS4 server.");
            connection.proxyKind = ProxyKind::Socks4;
            break;
        case ProxyType::Socks5:
            state.status(connection,
                         reconnect ? "*** Connected to SOCKS5 server." : "*** Connected to SOCKS server.");
            connection.proxyKind = ProxyKind::Socks5;
            break;
        case ProxyType::Http:
            state.status(connection, "*** Connected to HTTP server.");
            connection.proxyKind = ProxyKind::Http;
            break;
        case ProxyType::None:
            connection.proxyStage = ProxyStage::None;
            registerConnection(state, connection);
            return;
    }
    // The first request goes out, then its reply is awaited like any other step.
    const int id = connection.id;
    const SocketId socket = connection.socket;
    const Ipv4Address server = connection.address;
    const std::uint16_t port = connection.port;
    const ProxyKind kind = connection.proxyKind;
    // Keeps stepProxy from looking for a reply before the request has gone out. The flag is
    // cleared when the result comes back under the engine's state.
    connection.proxyStepRunning = true;
    state.later([=](Outside& outside) {
        bool sent = false;
        if (outside.proxy != nullptr) {
            sent = kind == ProxyKind::Socks4   ? outside.proxy->socks4Request(socket, server, port)
                   : kind == ProxyKind::Socks5 ? outside.proxy->socks5Greeting(socket)
                                               : outside.proxy->httpConnectRequest(socket, server, port);
        }
        outside.reenter([=](EngineState& inside) {
            Connection* live = inside.connections.find(id);
            // The connection may have been removed, dropped or given a new socket while the
            // request was being sent. The id and the socket must both still match, or the result
            // belongs to an earlier link and is ignored.
            if (live == nullptr || live->socket != socket) {
                return;
            }
            live->proxyStepRunning = false;
            // A request that could not be sent ends the link without a retry, even on the
            // reconnect road.
            if (!sent) {
                inside.post(makeEvent(id, Event::Disconnected));
                dropConnection(inside, *live);
            }
        });
    });
}

void onConnectFailed(EngineState& state, Connection& connection) {
    state.status(connection,
                 proxyInUse(state)
                     ? "*** Connection to " + connection.host +
                           " failed (couldn't connect to proxy server!  Check your settings and try again.)"
                     : "*** Connection to " + connection.host + " failed.");
    state.post(makeEvent(connection.id, Event::Disconnected));
    // The socket is closed once here and forgotten.
    closeSocket(state, connection);
    // closeSocket leaves the state alone, so it still tells the road. A first connection goes to
    // waiting uncounted if its profile wants that; a failed reconnect goes through
    // reconnectTryFailed and its limit.
    if (connection.state == LinkState::Connecting) {
        if (wantsReconnect(connection)) {
            connection.state = LinkState::WaitingToReconnect;
        } else {
            dropConnection(state, connection);
        }
        return;
    }
    reconnectTryFailed(state, connection);
}

void stepProxy(EngineState& state, Connection& connection) {
    // One step runs at a time, since each reads from or writes to the same socket outside the
    // lock. Call this while a reply is due: for the stages None and Done no branch below applies,
    // `next` stays Failed and the link is treated as a failed try.
    if (connection.proxyStepRunning || state.proxy == nullptr) {
        return;
    }
    connection.proxyStepRunning = true;
    const int id = connection.id;
    const SocketId socket = connection.socket;
    const Ipv4Address server = connection.address;
    const std::uint16_t port = connection.port;
    const ProxyKind kind = connection.proxyKind;
    const ProxyStage stage = connection.proxyStage;
    const bool authenticate = connection.proxyAuthenticate;
    state.later([=](Outside& outside) {
        ProxyPort& proxy = *outside.proxy;
        // What the step found: 0 failed, 1 done, 2 wait for more, 3 SOCKS5 connect reply due, 4 auth reply
        // due.
        enum Next { Failed, Done, Again, ConnectReplyDue, AuthReplyDue, FirstReplyFailed, LoginRefused };
        Next next = Failed;
        if (stage == ProxyStage::FirstReply && kind == ProxyKind::Socks4) {
            next = proxy.socks4Reply(socket) ? Done : FirstReplyFailed;
        } else if (stage == ProxyStage::FirstReply && kind == ProxyKind::Http) {
            next = proxy.httpConnectReply(socket) ? Done : FirstReplyFailed;
        } else if (stage == ProxyStage::FirstReply && kind == ProxyKind::Socks5) {
            // A SOCKS5 handshake takes several calls: the greeting's reply leads either to the
            // login request and the stage Socks5AuthReply, or straight to the connect request and
            // the stage Socks5ConnectReply. Only a Connected answer to the latter gives Done.
            const int method = proxy.socks5GreetingReply(socket);
            if (method == 0) {
                next = FirstReplyFailed;
            } else if (authenticate && method == kSocks5UserPassword) {
                next = proxy.socks5AuthRequest(socket, server, port) ? AuthReplyDue : Failed;
            } else {
                next = proxy.socks5ConnectRequest(socket, server, port) ? ConnectReplyDue : Failed;
            }
        } else if (stage == ProxyStage::Socks5ConnectReply) {
            const Socks5Reply reply = proxy.socks5ConnectReply(socket);
            // NotYet keeps the stage as it is, so a later call reads again. The waiting is bounded
            // by proxyStarted.
            next = reply == Socks5Reply::Connected ? Done : reply == Socks5Reply::NotYet ? Again : Failed;
        } else if (stage == ProxyStage::Socks5AuthReply) {
            // An accepted login sends the connect request within the same step. The two failures
            // differ on purpose of retrying: a refused login ends the link, while a request that
            // could not be sent counts as an ordinary failed try.
            next = !proxy.socks5AuthReply(socket)                     ? LoginRefused
                   : proxy.socks5ConnectRequest(socket, server, port) ? ConnectReplyDue
                                                                      : Failed;
        }
        outside.reenter([=](EngineState& inside) {
            Connection* live = inside.connections.find(id);
            if (live == nullptr || live->socket != socket) {
                return;
            }
            live->proxyStepRunning = false;
            switch (next) {
                case FirstReplyFailed:
                    proxyReplyFailed(inside, *live);
                    return;
                case LoginRefused:
                    // The same user and password would be refused again: no retry.
                    inside.status(*live,
                                  "*** The SOCKS5 proxy refused the login while trying to connect to " +
                                      live->host + ".");
                    inside.status(*live, "*** Please check your SOCKS proxy settings and try again.");
                    inside.post(makeEvent(id, Event::Disconnected));
                    dropConnection(inside, *live);
                    return;
                case Failed:
                    proxyTryFailed(inside, *live);
                    return;
                case Again:
                    return;
                case ConnectReplyDue:
                    live->proxyStage = ProxyStage::Socks5ConnectReply;
                    return;
                case AuthReplyDue:
                    live->proxyStage = ProxyStage::Socks5AuthReply;
                    return;
                case Done:
                    // The proxy has now reached the server, so this does what onConnected does for
                    // a direct link: the count starts afresh, the server is remembered for a
                    // reconnection, and registration follows.
                    live->reconnectAttempts = 0;
                    inside.settings.setString(Var::LastServer, live->host);
                    live->lastHost = live->host;
                    live->lastPort = live->port;
                    live->lastPassword = live->password;
                    live->proxyStage = ProxyStage::Done;
                    registerConnection(inside, *live);
                    return;
            }
        });
    });
}

void checkDeadlines(EngineState& state, Connection& connection) {
    if ((connection.state == LinkState::Resolving || connection.state == LinkState::ResolvingReconnect) &&
        state.now() - connection.lookupStarted >= kLookupSeconds) {
        // As if the name server had said the name is unknown; a late answer finds the attempt gone.
        onResolved(state, connection, std::nullopt);
        return;
    }
    const bool awaiting = connection.proxyStage == ProxyStage::FirstReply ||
                          connection.proxyStage == ProxyStage::Socks5ConnectReply ||
                          connection.proxyStage == ProxyStage::Socks5AuthReply;
    // A running step is left to finish even past the limit; its result clears the flag, and a
    // later check applies the deadline if a reply is still due.
    if (connection.state != LinkState::Connected || !awaiting || connection.proxyStepRunning ||
        state.now() - connection.proxyStarted < kProxyHandshakeSeconds) {
        return;
    }
    // Silence after the first request points at the proxy settings and is not retried. Silence at
    // a later stage means that the proxy did answer, so it is handled as a failed try.
    if (connection.proxyStage == ProxyStage::FirstReply) {
        proxyReplyFailed(state, connection);
    } else {
        proxyTryFailed(state, connection);
    }
}

void registerConnection(EngineState& state, Connection& connection) {
    // A server typed in by hand is added to the list on its first registration, so tryReconnect
    // can find it there by host. One already listed keeps its entry.
    if (state.servers.find(connection.host) == nullptr) {
        state.servers.add(NewServer{.host = connection.host,
                                    .ports = connection.portText.empty() ? std::nullopt
                                                                         : std::optional(connection.portText),
                                    .password = connection.password,
                                    .group = "User defined",
                                    .description = connection.host,
                                    .region = "Unknown",
                                    .userDefined = true},
                          state.settings.getString(Var::Nickname));
    }
    const std::string user = state.settings.stringOr(Var::Username, "");
    const std::string gecos = state.settings.stringOr(Var::Gecos, "");
    std::string text;
    // IRC wants PASS before USER and NICK, so it leads the text. With user ann, host h, real name
    // Ann Lee and nick annie, the rest is USER ann "" "h" :Ann Lee, then NICK annie; the colon
    // lets the real name hold spaces.
    if (connection.password) {
        text = "PASS " + *connection.password + "\n";
    }
    text +=
        "USER " + user + " \"\" \"" + connection.host + "\" :" + gecos + "\nNICK " + connection.nick + "\n";
    state.sendServer(connection, std::move(text));
    state.book.notify.copyGlobals(connection.id);
}

// Ends what belonged to the server session but keeps host, nick, password and profile, which a
// reconnection still needs. It runs twice when connectionLost goes on to dropConnection, so
// whatever is added here must bear repeating.
void closeConnectionState(EngineState& state, Connection& connection) {
    state.later([id = connection.id](Outside& outside) { outside.host.awayState(id, true); });
    // Attempt numbers start at 1, so 0 matches no lookup.
    connection.attempt = 0;  // a resolution still running for this attempt is dropped
    connection.state = LinkState::Idle;
    connection.registered = false;
    connection.awayAutomatic = true;
    connection.hiddenWhois = 0;
    connection.channelSyntax = {};
    for (ChannelRecord* record : state.channels.ofConnection(connection.id)) {
        removeChannel(state, *record);
    }
    // The contacts followed on this server are offline with it; registration follows them again.
    EngineContacts contacts(state);
    state.book.notify.dropConnection(contacts, connection.id);
    connection.lookups.clear();
}

void connectionLost(EngineState& state, Connection& connection) {
    closeConnectionState(state, connection);
    // Asked before dropConnection clears userQuit. On the waiting road the state is set after
    // closeConnectionState, which has just made it Idle; the loss itself is not counted as a
    // failed try.
    if (!wantsReconnect(connection)) {
        dropConnection(state, connection);
        return;
    }
    closeSocket(state, connection);
    connection.state = LinkState::WaitingToReconnect;
    connection.reconnectTime = state.now();
}

void linkFailed(EngineState& state, Connection& connection, int error) {
    // The host has to be read here, since connectionLost may drop the connection and clear it.
    state.status(connection, "*** Disconnected from " + connection.host + " " + std::to_string(error));
    state.send(makeEvent(connection.id, Event::Disconnected));
    connectionLost(state, connection);
}

void endSilentLinks(EngineState& state, std::int64_t silence) {
    // The system's code for a connection that timed out, as a socket call would report it.
    constexpr int kTimedOut = 10060;
    const std::int64_t now = state.now();
    for (Connection* connection : state.connections.snapshot()) {
        const bool handshaking =
            connection->proxyStage != ProxyStage::None && connection->proxyStage != ProxyStage::Done;
        if (connection->state != LinkState::Connected || connection->socket == kNoSocket || handshaking) {
            // Zero means that no silence is being measured. Resetting it for idle, connecting and
            // handshaking links makes the next established link start its own count instead of
            // inheriting an old time.
            connection->lastHeard = 0;
            continue;
        }
        if (connection->lastHeard == 0) {
            connection->lastHeard = now;  // connected since the last pass
        } else if (now - connection->lastHeard > silence) {
            linkFailed(state, *connection, kTimedOut);
        }
    }
}

void dropConnection(EngineState& state, Connection& connection) {
    // Reported first, while the host name is still there. The rest blanks the record for reuse
    // under the same id; the profile, the count of tries and the last host, port and password stay
    // for tryReconnect.
    reportStatus(state, connection, BuddyStatus::Offline);
    closeConnectionState(state, connection);
    connection.port = 0xFFFF;
    connection.nickRetriesExhausted = false;
    connection.nickRetryStage = 0;
    connection.serverKind = 0;
    connection.closeRequest = false;
    connection.away = false;
    connection.userQuit = false;
    connection.abortRequest = false;
    connection.ircOperator = false;
    connection.proxyKind = ProxyKind::None;
    connection.proxyStage = ProxyStage::None;
    connection.proxyStepRunning = false;
    connection.lag = 0;
    connection.nick.clear();
    connection.host.clear();
    connection.serverName.reset();
    connection.serverVersion.reset();
    connection.password.reset();
    connection.portText.clear();
    // Emptying the socket field also makes a proxy step still running harmless: its result no
    // longer matches on return and is ignored.
    closeSocket(state, connection);
    connection.address = {};
}

void tryReconnect(EngineState& state, Connection& connection) {
    if (state.servers.empty()) {
        connection.state = LinkState::Idle;
        return;
    }
    const std::string lastServer = state.settings.stringOr(Var::LastServer, "default");
    // Starts from the stored LastServer until userChoseServer is set. After that, or when the
    // setting names no server, the connection's own host is used, or lastHost if a drop has
    // cleared it.
    const std::string start = state.userChoseServer || lastServer == "default" || lastServer == "0"
                                  ? (connection.host.empty() ? connection.lastHost : connection.host)
                                  : lastServer;
    auto& entries = state.servers.entries();
    ServerEntry* entry = state.servers.find(start);
    if (entry == nullptr) {
        entry = entries.front().get();
    } else if (!state.userChoseServer) {
        // The first retry goes to the last server itself. Setting the flag makes later calls take
        // the branch below, which may move on through the list; the flag belongs to the engine
        // state, not to this connection.
        state.userChoseServer = true;
    } else if (connection.profile && connection.profile->tryNext != 0) {
        std::size_t index = 0;
        while (entries[index].get() != entry) {
            ++index;
        }
        // Walks the list in a circle from the entry after the current one. With three entries and
        // index 1, the steps visit 2, 0 and then 1 again, so a server alone in its group is tried
        // once more and the search cannot end empty-handed.
        for (std::size_t step = 1; step <= entries.size(); ++step) {
            ServerEntry* candidate = entries[(index + step) % entries.size()].get();
            if (connection.profile->stayInGroup == 0 || base::equalsFolded(candidate->group, entry->group)) {
                entry = candidate;
                break;
            }
        }
    }
    const int attempts = connection.reconnectAttempts;
    const std::shared_ptr<Profile> profile = connection.profile;
    // The entry must be chosen before this, because the choice reads connection.host, which the
    // drop clears. The drop also reports Offline, so the Online report below has to follow it.
    dropConnection(state, connection);
    connection.profile = profile;
    connection.state = LinkState::Reconnecting;
    connection.reconnectAttempts = attempts;
    connection.reconnectTime = state.now();
    connection.host = entry->host;
    connection.port = static_cast<std::uint16_t>(entry->port());
    HostEvent connecting = makeEvent(connection.id, Event::Connecting);
    connecting.nick = connection.host;
    connecting.windowKey = state.settings.stringOr(Var::Nickname, "");
    state.send(std::move(connecting));
    reportStatus(state, connection, BuddyStatus::Online);
    state.status(connection, "*** Connecting to port " + std::to_string(connection.port) + " of server " +
                                 connection.host);
    connection.nick = state.settings.stringOr(Var::Nickname, "");
    // The drop has cleared the password, so a different server whose entry has none is sent no
    // PASS line. A password in the list takes precedence over the remembered one.
    if (entry->password) {
        connection.password = entry->password;
    } else if (base::equalsFolded(entry->host, connection.lastHost)) {
        // The server the link was lost to is given the password it was reached with, though its
        // entry in the list has none.
        connection.password = connection.lastPassword;
    }
    connection.portText = entry->ports;
    // The result can be ignored: on failure startAttempt has already counted the try and set the
    // state to waiting or Idle.
    startAttempt(state, connection, true);
}

}  // namespace irc
