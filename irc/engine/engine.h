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
#include <vector>

namespace irc {

class ScriptRuntime;

class Engine {
public:
    Engine(HostPort& host, Network& network, ScriptPort& scripts, ContactPolicy& contacts,
           ProxyPort* proxy = nullptr);
    /// The engine with its own contact lists and script language.
    Engine(HostPort& host, Network& network, ProxyPort* proxy = nullptr);
    ~Engine();

    /// The identd server that IDENT_SERVER starts with the engine thread and the commands start and
    /// stop; without one they do nothing.
    void setIdentService(IdentService& identd) { state_.identd = &identd; }
    /// Registers the built-in hooks, sets the settings to their defaults and reads the ini files.
    void start();
    /// The engine thread's first steps before its loop: the empty console when OPEN_CONSOLE is
    /// set, then every profile marked for automatic connection, in list order.
    void startUp(int instanceNumber);
    /// Where the ini files are; without it `start` leaves the settings at their defaults.
    void setConfigFiles(TextFiles& files, ConfigPaths paths);
    /// Writes irc.ini and lists.ini, only while the settings are loaded (after `start`, before
    /// `closeConfig`); false when nothing was written.
    bool saveConfig();
    /// The shutdown's save; after it nothing is saved again.
    bool closeConfig();
    /// As `closeConfig`, but only when the lock is free at once and without reaching the host: for
    /// library detach, and for a shutdown after the engine thread had to be ended.
    bool closeConfigWithoutWaiting();
    /// A line typed in a window (or a host command with connection id -1).
    void sendToEngine(int connectionId, std::string_view target, std::string_view text);
    /// The host is done with a record. The id is only noted, without the engine lock, which a pass
    /// holds while it handles a whole block of lines: the host's thread never waits for that. The
    /// next pass frees the records. Once the host has caught up with a burst that held reading back,
    /// the loop is woken to read again at once.
    void fmmTrap(int recordId);
    /// Too many records wait for the host: readers hold back until it has caught up.
    bool hostBehind();
    /// One pass of the loop: moves connections through their states, waits for the sockets (at most
    /// `timeout`) and reads and dispatches what arrived.
    void runPass(std::chrono::milliseconds timeout);
    /// Sends the sign-off to every connected server.
    void signOff();
    /// One of the host's status actions ("Away", "Back", "Do Nothing") for `medium`.
    void statusAction(std::string_view medium, std::string_view label, std::string_view awayText,
                      bool automatic);

    /// Runs `work` on the state under the lock, as one engine call.
    template <class Work>
    auto withState(Work&& work) {
        Call call(*this);
        return work(state_);
    }

    /// As `withState`, but only when the lock is free at once, and what the work queues for the host
    /// is dropped: for library detach, where no window may be reached and a thread that held the
    /// lock may have been ended.
    template <class Work>
    bool tryWithState(Work&& work) {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        if (!lock) {
            return false;
        }
        std::vector<OutsideStep> dropped;
        state_.outbox = &dropped;
        work(state_);
        state_.outbox = nullptr;
        return true;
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
    /// Frees the records whose ids came back since the last call; the engine lock is held.
    void applyReleases();
    /// After a command: lists.ini is written when a list changed, so no crash loses the change.
    void keepLists();
    /// Files that could not be written are tried again every little while.
    void retryConfig(std::int64_t now);
    /// Each file that could not be written is told once on the console.
    void tellConfigFailures();

    HostPort& host_;
    Network& network_;
    ProxyPort* proxy_;
    std::mutex mutex_;
    /// Made before the state, which keeps it as its script port; none with a port of the caller's.
    std::unique_ptr<ScriptRuntime> runtime_;
    EngineState state_;
    std::unique_ptr<ConfigFiles> config_;
    bool configLoaded_ = false;
    std::mutex releaseMutex_;  ///< guards the three below, and is taken inside the engine lock
    std::vector<int> released_;
    bool readingHeld_ = false;     ///< the last pass left the servers unread for the host to catch up
    std::size_t heldPending_ = 0;  ///< the records still out since then
    std::int64_t lastPing_ = 0;
    std::int64_t lastPoll_ = 0;
    std::int64_t lastConfigRetry_ = 0;
};

}  // namespace irc
