#include "irc/engine/engine_state.h"

namespace irc {

namespace {

void noneIfEmpty(std::optional<std::string>& text) {
    if (text && text->empty()) {
        text.reset();
    }
}

}  // namespace

EngineState::EngineState(Network& network, ScriptPort& scripts, ContactPolicy& contacts)
    : network(network), scripts(scripts), contacts(contacts) {
    hooks.setScripts(&scripts);
}

EngineState::EngineState(Network& network, ScriptPort& scripts)
    : network(network), scripts(scripts), contacts(book) {
    hooks.setScripts(&scripts);
}

HostEvent makeEvent(int connectionId, Event code) {
    HostEvent event;
    event.connectionId = connectionId;
    event.code = code;
    return event;
}

void EngineState::later(OutsideStep step) {
    if (outbox != nullptr) {
        outbox->push_back(std::move(step));
    }
}

namespace {

/// Enough for every complaint of a start; beyond it the oldest go.
constexpr std::size_t kMaxHeldStatus = 100;

}  // namespace

void EngineState::status(int connectionId, std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (connectionId == 0 && connections.find(0) == nullptr) {
        // Without the empty console, the first console that opened shows the line.
        if (!connections.empty()) {
            status(connections.all().back()->id, std::move(text));
            return;
        }
        if (heldStatus.size() == kMaxHeldStatus) {
            heldStatus.pop_front();
        }
        heldStatus.push_back(std::move(text));
        return;
    }
    HostEvent event = makeEvent(connectionId, Event::Status);
    event.windowKey = std::move(text);
    event.time = now();
    emit(std::move(event), Delivery::Post);
}

void EngineState::emit(HostEvent event, Delivery delivery) {
    if (hideCodedEvents && event.code != Event::Status) {
        return;
    }
    if (event.time == 0) {
        event.time = now();
    }
    // An engine event's empty window names none, so that no window is opened or found under an
    // empty name. A server reply's window is only shown, in the console, like every other field:
    // an empty one stays an empty text, which the window's line shows as nothing.
    // Below the engine's first code, the server's numerics.
    constexpr int kFirstEngineCode = static_cast<int>(Event::NoticeToUser);
    const int code = static_cast<int>(event.code);
    const bool serverReply = code > 0 && code < kFirstEngineCode;
    if (event.code != Event::Status && !serverReply) {
        noneIfEmpty(event.windowKey);
    }
    if (isFloodGated(event.code)) {
        std::optional<std::string_view> channel;
        if ((event.code == Event::ChannelNotice || event.code == Event::ChannelMessage ||
             event.code == Event::ChannelAction) &&
            event.windowKey) {
            channel = *event.windowKey;
        }
        if (!floodAdmits(event.connectionId, event.nick, channel, event.time)) {
            return;
        }
    }
    const bool newConsole = event.code == Event::NewConsole;
    const int connectionId = event.connectionId;
    auto record = std::make_shared<const HostEvent>(std::move(event));
    const int id = pending.add();
    later([record, id, delivery](Outside& outside) { outside.host.event(id, *record, delivery); });
    if (newConsole) {
        std::deque<std::string> held = std::move(heldStatus);
        heldStatus.clear();
        for (std::string& line : held) {
            HostEvent shown = makeEvent(connectionId, Event::Status);
            shown.windowKey = std::move(line);
            emit(std::move(shown), Delivery::Post);
        }
    }
}

bool EngineState::floodAdmits(int connectionId, const std::optional<std::string>& nick,
                              std::optional<std::string_view> channel, std::int64_t time) {
    const Connection* connection = connections.find(connectionId);
    if (connection == nullptr) {
        return false;
    }
    const FloodLimits limits{.count = settings.getInt(Var::FloodCount),
                             .seconds = settings.getInt(Var::FloodSec),
                             .wait = settings.getInt(Var::FloodWait),
                             .exclude = settings.stringOr(Var::FloodExclude, "")};
    const auto outcome =
        flood.check(connectionId, nick ? &*nick : nullptr, connection->nick, channel, time, limits);
    if (outcome.status) {
        status(connectionId, *outcome.status);
    }
    return outcome.verdict == FloodGate::Verdict::Deliver;
}

void EngineState::nickAdded(int connectionId, const std::string& channel, const std::string& nick) {
    auto change = std::make_shared<const NickListChange>(NickListChange{
        .connectionId = connectionId, .change = NickChange::Add, .channel = channel, .nick = nick});
    const int recordId = pending.add();
    const int headerId = pending.add();
    later([change, recordId, headerId](Outside& outside) {
        outside.host.nickList(headerId, recordId, *change, Delivery::Send);
    });
}

void EngineState::nickRemoved(int connectionId, const std::string& channel, const std::string& nick) {
    auto change = std::make_shared<const NickListChange>(NickListChange{
        .connectionId = connectionId, .change = NickChange::Remove, .channel = channel, .nick = nick});
    const int recordId = pending.add();
    const int headerId = pending.add();
    later([change, recordId, headerId](Outside& outside) {
        outside.host.nickList(headerId, recordId, *change, Delivery::Post);
    });
}

void EngineState::nickRenamed(int connectionId, const std::string& channel, const std::string& oldNick,
                              const std::string& newNick) {
    auto change = std::make_shared<const NickListChange>(NickListChange{.connectionId = connectionId,
                                                                        .change = NickChange::Rename,
                                                                        .channel = channel,
                                                                        .nick = oldNick,
                                                                        .newNick = newNick});
    const int recordId = pending.add();
    const int headerId = pending.add();
    later([change, recordId, headerId](Outside& outside) {
        outside.host.nickList(headerId, recordId, *change, Delivery::Send);
    });
}

void EngineState::attachMenu(MenuAttach request, bool toContactList) {
    later([request = std::move(request), toContactList](Outside& outside) {
        outside.host.attachMenu(request, toContactList);
    });
}

void EngineState::sendServer(Connection& connection, std::string text) {
    if (connection.socket == kNoSocket || text.empty()) {
        return;
    }
    const SocketId socket = connection.socket;
    const int id = connection.id;
    later([socket, id, text = std::move(text)](Outside& outside) {
        const std::size_t sent = outside.network.send(socket, text);
        if (sent == 0) {
            return;
        }
        outside.reenter([id, sent](EngineState& state) {
            HostEvent event = makeEvent(id, Event::BytesSent);
            event.nick = std::to_string(sent);
            state.post(std::move(event));
        });
    });
}

}  // namespace irc
