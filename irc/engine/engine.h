#pragma once
/// The IRC engine: a thin owner of the engine lock and the collaborators in `EngineState`.
/// Every entry point is one engine call: it takes the lock, does its work, releases the lock and
/// only then hands the host and the sockets what the work produced, so the lock is never held
/// across a sent window message or a blocking socket call.

#include "irc/engine/config/config_files.h"
#include "irc/engine/engine_state.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace irc {

class ScriptRuntime;

class Engine {
public:
    Engine(HostPort& host, Network& network, ScriptPort& scripts, ContactPolicy& contacts,
           ProxyPort* proxy = nullptr);
    /// The engine with its own contact lists and script language.
    Engine(HostPort& host, Network& network, ProxyPort* proxy = nullptr);
    ~Engine();

    /// Registers the built-in hooks, sets the settings to their defaults and reads the ini files.
    void start();
    /// Where the ini files are; without it `start` leaves the settings at their defaults.
    void setConfigFiles(TextFiles& files, ConfigPaths paths);
    /// Writes irc.ini and lists.ini, only while the settings are loaded (after `start`, before
    /// `closeConfig`); false when nothing was written.
    bool saveConfig();
    /// The shutdown's save; after it nothing is saved again.
    bool closeConfig();
    /// A line typed in a window (or a host command with connection id -1).
    void sendToEngine(int connectionId, std::string_view target, std::string_view text);
    /// The host is done with a record.
    void fmmTrap(int recordId);
    /// One pass of the loop: moves connections through their states, waits for the sockets (at most
    /// `timeout`) and reads and dispatches what arrived.
    void runPass(std::chrono::milliseconds timeout);
    /// Sends the sign-off to every connected server.
    void signOff();

    /// Runs `work` on the state under the lock, as one engine call.
    template <class Work>
    auto withState(Work&& work) {
        Call call(*this);
        return work(state_);
    }

private:
    class Call {
    public:
        explicit Call(Engine& engine);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Engine& engine_;
        std::unique_lock<std::mutex> lock_;
        std::vector<OutsideStep> outbox_;
    };

    void deliver(std::vector<OutsideStep>& steps);
    void prepare(std::vector<Watch>& watches);
    void handle(const std::vector<Ready>& ready);
    void readFrom(Connection& connection);

    HostPort& host_;
    Network& network_;
    ProxyPort* proxy_;
    std::mutex mutex_;
    /// Made before the state, which keeps it as its script port; none with a port of the caller's.
    std::unique_ptr<ScriptRuntime> runtime_;
    EngineState state_;
    std::unique_ptr<ConfigFiles> config_;
    bool configLoaded_ = false;
    std::int64_t lastPing_ = 0;
    std::int64_t lastPoll_ = 0;
};

}  // namespace irc
