/*
 * Runs the engine's work as passes over its connections. A Call holds the engine lock for one
 * piece of work and collects steps for the outside, which run after the lock is released and may
 * come back in through a new Call. A pass first closes, times out and reconnects links and lists
 * the sockets to watch, then waits without the lock, then handles lookups, reads and finished
 * connects. Records returned by the host pass through a separate lock and help decide whether
 * sockets are read at all. Configuration is saved only once it has been loaded.
 */
#include "irc/engine/engine.h"

#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/commands/status_actions.h"
#include "irc/engine/engine_contacts.h"
#include "irc/engine/net/link.h"
#include "irc/engine/protocol/line_dispatch.h"
#include "irc/engine/script_runtime.h"

#include "base/civil_time.h"

#include <algorithm>

namespace irc {

namespace {

constexpr std::int64_t kPingInterval = 60;
/// A link that answers neither data nor two of the engine's PINGs in this time is lost.
constexpr std::int64_t kSilenceLimit = 2 * kPingInterval;
constexpr std::int64_t kPollInterval = 10;
/// How often files that could not be written are tried again.
constexpr std::int64_t kConfigRetryInterval = 30;

}  // namespace

// The state has a single outbox pointer, so Calls must not nest on one thread: the inner one would
// leave the outer without an outbox.
Engine::Call::Call(Engine& engine) : engine_(engine), lock_(engine.mutex_) {
    engine_.state_.outbox = &outbox_;
}

// The order matters: the pointer is cleared while the lock is still held, and the steps run only
// after the unlock, so they can call the host or open a Call of their own.
Engine::Call::~Call() {
    engine_.state_.outbox = nullptr;
    lock_.unlock();
    engine_.deliver(outbox_);
}

Engine::Engine(HostPort& host, Network& network, ScriptPort& scripts, ContactPolicy& contacts,
               ProxyPort* proxy)
    : host_(host), network_(network), proxy_(proxy), state_(network, scripts, contacts) {
    state_.proxy = proxy;
}

// Members initialise in declaration order, so runtime_ has to be declared before state_, whose
// initialiser dereferences it. The runtime is given the state only in the body, once both exist.
Engine::Engine(HostPort& host, Network& network, ProxyPort* proxy)
    : host_(host),
      network_(network),
      proxy_(proxy),
      runtime_(std::make_unique<ScriptRuntime>()),
      state_(network, *runtime_) {
    state_.proxy = proxy;
    runtime_->attach(state_);
}

Engine::~Engine() = default;

void Engine::deliver(std::vector<OutsideStep>& steps) {
    // A step returns to the state through this callback. What it queues there is delivered when
    // that Call ends, so it runs before the remaining steps of the current list.
    Outside outside{host_, network_, proxy_, [this](std::function<void(EngineState&)> inside) {
                        Call call(*this);
                        inside(state_);
                    }};
    for (OutsideStep& step : steps) {
        step(outside);
    }
}

namespace {

ConfigParts configParts(EngineState& state) {
    return ConfigParts{state.settings, state.servers, state.profiles, state.ignores, state.book};
}

}  // namespace

void Engine::start() {
    Call call(*this);
    state_.hooks.registerBuiltins();
    // Defaults come before the load, so that values from the files replace them and not the
    // reverse.
    state_.settings.setDefaults();
    if (config_) {
        for (std::string& refused : config_->load(configParts(state_))) {
            state_.status(0, std::move(refused));
        }
        // From here on the files may be written; without this flag a save could replace them with
        // settings that were never loaded.
        configLoaded_ = true;
    }
    lastPing_ = lastPoll_ = state_.now();
}

void Engine::startUp(int instanceNumber) {
    Call call(*this);
    EngineState& state = state_;
    state.instanceNumber = instanceNumber;
    lastPing_ = lastPoll_ = state.now();
    if (state.settings.getInt(Var::OpenConsole) != 0 && state.connections.find(0) == nullptr) {
        Connection& console = state.connections.create(0, "Console");
        console.state = LinkState::Idle;
        console.port = 0;
        console.nick = state.settings.stringOr(Var::Nickname, "");
        console.profile = state.profiles.findOrAdd("Console");
        HostEvent opened = makeEvent(0, Event::NewConsole);
        opened.nick = "Console";
        opened.windowKey = "Not Connected";
        opened.text = std::to_string(instanceNumber);
        state.send(std::move(opened));
        state.attachMenu(MenuAttach{.connectionId = 0, .name = "Console", .kind = MenuKind::Console});
        state.attachMenu(MenuAttach{.connectionId = 0, .name = "Empty Console", .kind = MenuKind::ServerItem},
                         true);
    }
    if (state.settings.getBool(Var::IdentServer)) {
        startIdentd(state);
    }
    // Names are collected first, so the walk over the profiles is finished before a command can
    // add to them.
    std::vector<std::string> automatic;
    for (const auto& profile : state.profiles.entries()) {
        if (profile->autoConnect == 1) {
            automatic.push_back(profile->name);
        }
    }
    for (const std::string& name : automatic) {
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", name});
    }
}

void Engine::statusAction(std::string_view medium, std::string_view label, std::string_view awayText,
                          bool automatic) {
    Call call(*this);
    applyStatusAction(state_, medium, label, awayText, automatic);
}

void Engine::setConfigFiles(TextFiles& files, ConfigPaths paths) {
    Call call(*this);
    config_ = std::make_unique<ConfigFiles>(files, std::move(paths));
}

bool Engine::saveConfig() {
    Call call(*this);
    // The result is also false when no files were set or they were not loaded; the save is then
    // not tried.
    const bool saved = config_ && configLoaded_ && config_->save(configParts(state_));
    tellConfigFailures();
    return saved;
}

// Opens no Call of its own: the caller must hold one, since the lists and the status lines belong
// to the locked state.
void Engine::keepLists() {
    if (config_ && configLoaded_) {
        config_->saveListsIfChanged(configParts(state_));
        tellConfigFailures();
    }
}

void Engine::retryConfig(std::int64_t now) {
    if (!config_ || !configLoaded_) {
        return;
    }
    tellConfigFailures();  // the last server is written outside the lock
    // Retries only while a write is failing, and at most once in 30 seconds. Failure lines from
    // this save are picked up by a later call, since the telling above has already been done.
    if (config_->failing() && now - lastConfigRetry_ >= kConfigRetryInterval) {
        lastConfigRetry_ = now;
        config_->save(configParts(state_));
    }
}

void Engine::tellConfigFailures() {
    if (!config_) {
        return;
    }
    // On the oldest console, the one the user has had longest.
    const auto& connections = state_.connections.all();
    const int console = connections.empty() ? 0 : connections.back()->id;
    for (std::string& line : config_->takeFailureLines()) {
        state_.status(console, std::move(line));
    }
}

bool Engine::closeConfigWithoutWaiting() {
    // Stays false when the callable does not get to run. When it does run, clearing configLoaded_
    // blocks later saves through the same check.
    bool saved = false;
    tryWithState([&](EngineState& state) {
        saved = config_ && configLoaded_ && config_->save(configParts(state));
        configLoaded_ = false;
    });
    return saved;
}

bool Engine::closeConfig() {
    const bool saved = saveConfig();
    Call call(*this);
    configLoaded_ = false;
    return saved;
}

void Engine::sendToEngine(int connectionId, std::string_view target, std::string_view text) {
    Call call(*this);
    processEngineInput(state_, connectionId, target, text);
    keepLists();
}

// Takes only releaseMutex_, not the engine lock, so the caller does not wait for a running pass.
// The id is queued here and leaves the pending records later, in applyReleases.
void Engine::fmmTrap(int recordId) {
    bool resume = false;
    {
        const std::lock_guard lock(releaseMutex_);
        released_.push_back(recordId);
        if (readingHeld_) {
            // The count stops at zero. If the limit were 100 records, reading would resume when
            // the count falls to 50; readingHeld_ is then cleared, so later returns do not wake
            // the network again.
            heldPending_ -= heldPending_ > 0 ? 1 : 0;
            // Half the room is free again: reading goes on now instead of at the pass's time-out.
            resume = heldPending_ <= kMaxPendingRecords / 2;
            readingHeld_ = !resume;
        }
    }
    if (resume) {
        network_.wake();
    }
}

// Call this with the engine lock held. The swap keeps releaseMutex_ only briefly, so fmmTrap is
// not held up while the records are released.
void Engine::applyReleases() {
    std::vector<int> ids;
    {
        const std::lock_guard lock(releaseMutex_);
        ids.swap(released_);
    }
    for (const int id : ids) {
        state_.pending.release(id);
    }
}

bool Engine::hostBehind() {
    Call call(*this);
    applyReleases();
    return state_.pending.full() || host_.congested();
}

void Engine::signOff() {
    Call call(*this);
    for (Connection* connection : state_.connections.snapshot()) {
        if (connection->state == LinkState::Connected) {
            state_.sendServer(*connection, "QUIT :" + state_.settings.stringOr(Var::Signoff, "") + "\n");
        }
    }
}

void Engine::prepare(std::vector<Watch>& watches) {
    EngineState& state = state_;
    const std::int64_t now = state.now();
    // A snapshot is walked because the remove below changes the list. Everything that needs the
    // connection or its id comes before the remove, and the continue keeps the rest of the loop
    // from using a connection that is gone.
    for (Connection* connection : state.connections.snapshot()) {
        if (connection->closeRequest) {
            state.attachMenu(
                MenuAttach{
                    .connectionId = connection->id, .name = connection->host, .kind = MenuKind::Detach},
                true);
            closeSocket(state, *connection);
            EngineContacts contacts(state);
            state.book.notify.dropConnection(contacts, connection->id);
            state.nameLookups.dropConnection(connection->id);
            state.connections.remove(connection->id);
            continue;
        }
        if (connection->abortRequest) {
            // Closed once; the request is done with.
            closeSocket(state, *connection);
            connection->state = LinkState::Idle;
            connection->abortRequest = false;
        }
        checkDeadlines(state, *connection);
        if (connection->state == LinkState::WaitingToReconnect) {
            const int wait = connection->profile ? connection->profile->reconnectSeconds : 60;
            // A wait of 60 is over from the 61st second on; a reconnectTime of 0 tries at once.
            if (now - connection->reconnectTime > wait || connection->reconnectTime == 0) {
                tryReconnect(state, *connection);
            }
        }
    }
    // Registered links are pinged together from one timer; the others get no PING.
    if (now - lastPing_ > kPingInterval) {
        for (Connection* connection : state.connections.snapshot()) {
            if (connection->registered) {
                state.sendServer(*connection, "PING " + std::to_string(now) + "\n");
            }
        }
        lastPing_ = now;
    }
    endSilentLinks(state, kSilenceLimit);
    retryConfig(now);
    // Timers and the notify poll run while some connection is busy and not waiting to reconnect.
    const auto connections = state.connections.snapshot();
    const bool active = std::any_of(connections.begin(), connections.end(), [](const Connection* c) {
        return isBusy(c->state) && c->state != LinkState::WaitingToReconnect;
    });
    if (active) {
        EngineTimers timers(state);
        state.timers.pass(timers, now);
    }
    if (now - lastPoll_ > kPollInterval) {
        state.ctcpRequests.expire(now);
        if (active) {
            pollNotify(state);
        }
        lastPoll_ = now;
    }
    // While too many records wait for the host, nothing more is read: the burst waits in the socket.
    applyReleases();
    const bool reading = !state.pending.full() && !host_.congested();
    {
        const std::lock_guard lock(releaseMutex_);
        readingHeld_ = !reading;
        // Ids that came back since the releases above are out no more.
        heldPending_ = state.pending.size() - std::min(state.pending.size(), released_.size());
    }
    for (Connection* connection : state.connections.snapshot()) {
        if (connection->socket == kNoSocket) {
            continue;
        }
        // Holding back affects reads only; a connect in progress is still watched. A link whose
        // proxy step is running is not watched for reading either.
        if (connection->state == LinkState::Connected && reading && !connection->proxyStepRunning) {
            watches.push_back(Watch{connection->socket, Interest::Read});
        } else if (connection->state == LinkState::Connecting ||
                   connection->state == LinkState::Reconnecting) {
            watches.push_back(Watch{connection->socket, Interest::Connect});
        }
    }
}

void Engine::readFrom(Connection& connection) {
    EngineState& state = state_;
    // While a proxy reply is awaited, the bytes belong to stepProxy and must not reach the line
    // framer.
    if (connection.proxyStage == ProxyStage::FirstReply ||
        connection.proxyStage == ProxyStage::Socks5ConnectReply ||
        connection.proxyStage == ProxyStage::Socks5AuthReply) {
        stepProxy(state, connection);
        return;
    }
    ReceiveOutcome received = network_.receive(connection.socket);
    switch (received.status) {
        case ReceiveStatus::WouldBlock:
            return;
        case ReceiveStatus::Closed:
        case ReceiveStatus::Error:
            linkFailed(state, connection, received.error);
            return;
        case ReceiveStatus::Data:
            break;
    }
    connection.lastHeard = state.now();
    HostEvent bytes = makeEvent(connection.id, Event::BytesReceived);
    bytes.nick = std::to_string(received.bytes.size());
    state.post(std::move(bytes));
    connection.framer.feed(received.bytes);
    // The script constants of the connection whose lines are about to run.
    state.scripts.setConstant(script::ScriptConstant::MyNick, std::optional<std::string>(connection.nick));
    state.scripts.setConstant(script::ScriptConstant::MyIp,
                              std::optional<std::string>(network_.localAddress(connection.socket)));
    state.scripts.setConstant(script::ScriptConstant::Date,
                              std::optional<std::string>(base::formatCtime(
                                  base::civilFromUnix(state.now(), network_.localOffset()))));
    state.scripts.setConstant(script::ScriptConstant::Version,
                              std::optional<std::string>(kScriptVersionText));
    state.scripts.setConstant(script::ScriptConstant::Away, connection.away ? 1 : 0);
    state.scripts.setConstant(script::ScriptConstant::CTime, state.now());
    dispatchLines(state, connection);
}

void Engine::handle(const std::vector<Ready>& ready) {
    EngineState& state = state_;
    for (const LookedUp& answer : network_.takeLookedUp()) {
        onLookedUp(state, answer);
    }
    for (const Resolved& resolved : network_.takeResolved()) {
        for (Connection* connection : state.connections.snapshot()) {
            // The ticket and the state must both match, so an answer for an attempt since given up
            // or replaced is ignored.
            if (connection->attempt == resolved.ticket &&
                (connection->state == LinkState::Resolving ||
                 connection->state == LinkState::ResolvingReconnect)) {
                onResolved(state, *connection, resolved.address);
            }
        }
    }
    for (const Ready& event : ready) {
        Connection* connection = nullptr;
        // Sockets are matched afresh instead of keeping pointers from prepare: the lock was
        // released during the wait, and handling an earlier event may also have changed the
        // connections.
        for (Connection* candidate : state.connections.snapshot()) {
            if (candidate->socket == event.socket) {
                connection = candidate;
            }
        }
        if (connection == nullptr) {
            continue;
        }
        switch (event.readiness) {
            case Readiness::Readable:
                if (connection->state == LinkState::Connected) {
                    readFrom(*connection);
                }
                break;
            case Readiness::Connected:
                if (connection->state == LinkState::Connecting ||
                    connection->state == LinkState::Reconnecting) {
                    onConnected(state, *connection);
                }
                break;
            case Readiness::ConnectFailed:
                if (connection->state == LinkState::Connecting ||
                    connection->state == LinkState::Reconnecting) {
                    onConnectFailed(state, *connection);
                }
                break;
        }
    }
    if (state.lastServerChanged) {
        state.lastServerChanged = false;
        // The one key, written beside the rest of the file once the lock is released.
        if (ConfigFiles* config = configLoaded_ ? config_.get() : nullptr) {
            // The host name is copied into the step now, because the settings belong to the locked
            // state and the step runs without the lock.
            state.later([config, host = state.settings.stringOr(Var::LastServer, "")](Outside&) {
                config->writeLastServer(host);
            });
        }
    }
}

void Engine::runPass(std::chrono::milliseconds timeout) {
    std::vector<Watch> watches;
    {
        // This scope must end before the wait: that releases the lock, so other threads can enter
        // while the network blocks, and delivers what prepare queued.
        Call call(*this);
        prepare(watches);
    }
    const std::vector<Ready> ready = network_.wait(watches, timeout);
    Call call(*this);
    handle(ready);
}

}  // namespace irc
