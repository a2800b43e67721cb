#pragma once
/// A DCC worker's reach into the engine: each step is one engine call, so the worker holds the
/// engine lock only for the step and never across a socket wait or a request to the host.

#include "irc/engine/dcc/request_handler.h"
#include "irc/engine/engine.h"
#include "irc/engine/engine_dcc.h"
#include "irc/engine/net/proxy_port.h"
#include "irc/engine/net/win32_dcc_proxy.h"
#include "irc/engine/net/win32_dcc_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace irc {

class EngineReach {
public:
    /// `proxy`, when given, runs the host's proxy steps on sockets named by their system handle.
    EngineReach(Engine& engine, dcc::SessionPtr session, ProxyPort* proxy = nullptr)
        : engine_(engine), session_(std::move(session)), proxy_(proxy) {}

    void status(const std::string& line) {
        engine_.withState([&](EngineState& state) { state.status(session_->connectionId, line); });
    }
    void event(Event code, std::optional<std::string> text, std::optional<std::string> formattedText = {}) {
        engine_.withState([&](EngineState& state) {
            HostEvent event;
            event.connectionId = session_->connectionId;
            event.code = code;
            event.nick = session_->peerNick;
            event.text = std::move(text);
            event.formattedText = std::move(formattedText);
            state.post(std::move(event));
        });
    }
    /// Opens the chat's window in the DCC group and gives it a query window's context menus. The
    /// event is sent rather than posted, so that the window exists when its menus come: a plain
    /// and an encrypted chat with one peer have windows of the same name.
    void openChatWindow(Event code) {
        engine_.withState([&](EngineState& state) {
            HostEvent event;
            event.connectionId = session_->connectionId;
            event.code = code;
            event.nick = session_->peerNick;
            event.text = session_->numberText;
            state.send(std::move(event));
            constexpr int kDccGroup = -1;
            state.attachMenu(MenuAttach{.connectionId = session_->connectionId,
                                        .name = session_->peerNick,
                                        .kind = MenuKind::Query,
                                        .windowGroup = kDccGroup});
            state.attachMenu(MenuAttach{.connectionId = session_->connectionId,
                                        .name = session_->peerNick,
                                        .kind = MenuKind::QueryActions,
                                        .extra = "&Actions",
                                        .windowGroup = kDccGroup});
        });
    }
    bool sendServer(const std::string& text) {
        return engine_.withState([&](EngineState& state) {
            return EngineDccSide(state).sendServer(session_->connectionId, text);
        });
    }
    /// The local address of the server connection, host order; 0 when the connection is gone.
    std::uint32_t localAddress() {
        return addressOf(engine_.withState([&](EngineState& state) {
            const Connection* connection = state.connections.find(session_->connectionId);
            return connection != nullptr ? state.network.localAddress(connection->socket) : std::string();
        }));
    }
    /// The address an offer names, host order: the profile's IP address (typed, or found by its
    /// detection method) unless it is "Unknown" or no address, else the local address of the
    /// server connection. Behind a NAT only the first reaches us.
    std::uint32_t offeredAddress() {
        const std::string profileAddress = engine_.withState([&](EngineState& state) {
            const Connection* connection = state.connections.find(session_->connectionId);
            return connection != nullptr && connection->profile && connection->profile->ipAddress
                       ? *connection->profile->ipAddress
                       : std::string();
        });
        const std::uint32_t address = profileAddress == "Unknown" ? 0 : addressOf(profileAddress);
        return address != 0 ? address : localAddress();
    }
    /// A connection to the peer (host order), through the host's proxy when one is in use, as the
    /// server connection goes.
    std::optional<win32dcc::OwnedSocket> connectOut(std::uint32_t address, std::uint16_t port,
                                                    const win32dcc::StopSignal& stop, int& error) {
        const ProxySettings settings = proxy_ != nullptr ? proxy_->settings() : ProxySettings{};
        if (!settings.use || settings.type == ProxyType::None) {
            return win32dcc::connectPeer(address, port, stop, error);
        }
        win32dcc::ProxiedConnect connected =
            win32dcc::connectThroughProxy(*proxy_, settings, address, port, stop);
        error = connected.error;
        if (!connected.failureLine.empty()) {
            status(connected.failureLine);
        }
        return std::move(connected.socket);
    }
    std::pair<std::int64_t, std::int64_t> portRange() {
        return engine_.withState([](EngineState& state) {
            return std::pair<std::int64_t, std::int64_t>(state.settings.getInt(Var::DccPortFirst),
                                                         state.settings.getInt(Var::DccPortLast));
        });
    }
    bool setting(Var var) {
        return engine_.withState([var](EngineState& state) { return state.settings.getBool(var); });
    }
    void tearDown() {
        engine_.withState([&](EngineState& state) {
            EngineDccSide side(state);
            dcc::tearDown(state.dccSessions, side, *session_);
        });
    }
    void update(const std::function<void(dcc::Session&)>& change) {
        engine_.withState([&](EngineState& state) { state.dccSessions.update(*session_, change); });
    }
    /// A copy of the session's fields, taken under the lock.
    template <typename Read>
    auto read(Read reader) {
        return engine_.withState([&](EngineState& state) {
            decltype(reader(*session_)) value{};
            state.dccSessions.update(*session_, [&](dcc::Session& s) { value = reader(s); });
            return value;
        });
    }

    /// While the windows are behind with what the engine handed them, a chat reader waits, as the
    /// server connections do: the peer's lines wait in its socket instead of in the window queue,
    /// which would otherwise keep typing and quitting waiting behind them.
    void waitForRoom(const win32dcc::StopSignal& stop) {
        while (!stop.requested && engine_.hostBehind()) {
            ::WaitForSingleObject(stop.wake.handle(), kRoomPause);
        }
    }

    static constexpr DWORD kRoomPause = 10;

private:
    static std::uint32_t addressOf(const std::string& dotted) {
        in_addr address{};
        return inet_pton(AF_INET, dotted.c_str(), &address) == 1 ? ntohl(address.s_addr) : 0;
    }

    Engine& engine_;
    dcc::SessionPtr session_;
    ProxyPort* proxy_;
};

/// The dotted text of a host-order IPv4 address.
inline std::string dottedAddress(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace irc
