#pragma once
/// The life of a server link: starting an attempt, the loop's steps for resolved names, completed
/// and failed connects and proxy replies, registration, loss of the link, reconnection and reset.

#include "irc/engine/engine_state.h"

namespace irc {

/// Opens a socket and starts resolving the connection's host (state 5, or 6 for a reconnect).
/// False when no socket could be made.
bool startAttempt(EngineState& state, Connection& connection, bool reconnect);

void onResolved(EngineState& state, Connection& connection, std::optional<Ipv4Address> address);
void onConnected(EngineState& state, Connection& connection);
void onConnectFailed(EngineState& state, Connection& connection);
/// The next proxy handshake reply is due: runs the host's step outside the lock.
void stepProxy(EngineState& state, Connection& connection);

/// How long a name lookup may take, and a proxy the whole handshake, from the connect to its last
/// reply.
inline constexpr std::int64_t kLookupSeconds = 30;
inline constexpr std::int64_t kProxyHandshakeSeconds = 30;
/// Fails a name lookup that has taken longer than `kLookupSeconds` as an unknown name, and a proxy
/// handshake that has taken longer than `kProxyHandshakeSeconds` with the lines of the reply it
/// waits for.
void checkDeadlines(EngineState& state, Connection& connection);

void registerConnection(EngineState& state, Connection& connection);
/// The link is gone (read failure or ERROR): after its status line and event.
void connectionLost(EngineState& state, Connection& connection);
void tryReconnect(EngineState& state, Connection& connection);

/// A socket call saw the link fail (`error` the system's code): "*** Disconnected", then the loss.
void linkFailed(EngineState& state, Connection& connection, int error);
/// Ends every connected link from which nothing at all has come for longer than `silence` seconds,
/// the engine's PINGs included, as a failure of its own; a reset that no socket call reported ends
/// here at the latest.
void endSilentLinks(EngineState& state, std::int64_t silence);

/// The first half of a reset: channels, timers and notify entries of the connection go.
void closeConnectionState(EngineState& state, Connection& connection);
/// A full reset; the connection id and the last host stay.
void dropConnection(EngineState& state, Connection& connection);
/// Closes the socket once and forgets it.
void closeSocket(EngineState& state, Connection& connection);

/// Makes a connection for `host` with a new id (the console of a new server).
Connection& newConnection(EngineState& state, int id, std::string_view host);

}  // namespace irc
