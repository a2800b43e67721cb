#pragma once
/// Timers that run something for a connection every so many seconds, a given number of times or
/// for ever: command timers run their lines as if typed, script timers call a script function.
/// A timer is known by its id and its connection, so it can still be found after a reconnect.
/// The clock is passed in.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

enum class TimerKind { Command = 1, Script = 2 };

struct TimerEntry {
    int id = 0;
    int connectionId = 0;
    TimerKind kind = TimerKind::Command;
    int interval = 0;
    /// 0 runs for ever.
    int repetitions = 0;
    int runs = 0;
    std::string functionName;
    std::string scriptName;
    std::vector<std::string> commands;
    std::int64_t lastRun = 0;
    /// Changes whenever the timer is added or reset, so that a pass can tell it from the one it
    /// found at its start.
    std::uint64_t serial = 0;

    bool expired() const { return repetitions != 0 && runs >= repetitions; }
};

/// What a timer pass needs of the engine.
class TimerRunner {
public:
    virtual ~TimerRunner() = default;
    virtual bool connectionExists(int connectionId) = 0;
    virtual void status(int connectionId, std::string_view text) = 0;
    /// Runs a line as typed on the connection, with no window.
    virtual void runCommand(int connectionId, std::string_view line) = 0;
    virtual void runScript(int connectionId, const std::string& functionName,
                           const std::string& scriptName) = 0;
};

class TimerList {
public:
    TimerEntry* find(int id, int connectionId);

    /// A command timer from lines separated by line feeds, or resets the timer of that key;
    /// nothing when the text holds no line. The added or updated line goes to `runner`.
    TimerEntry* addCommands(TimerRunner& runner, std::int64_t now, int id, int connectionId, int repetitions,
                            int interval, std::string_view commands);
    /// A script timer, or resets the timer of that key.
    TimerEntry* addScript(TimerRunner& runner, std::int64_t now, int id, int connectionId, int repetitions,
                          int interval, std::string_view functionName, std::string_view scriptName);
    bool remove(int id, int connectionId);
    /// Every script timer the script added.
    void removeScript(std::string_view scriptName);

    /// Removes expired timers and those whose connection has gone, and runs every timer that is
    /// due. What a timer runs may add, remove or reset timers, its own among them: a timer added or
    /// reset meanwhile waits for the next pass, and one removed does not run.
    void pass(TimerRunner& runner, std::int64_t now);

    /// The lines of /TIMER without arguments.
    std::vector<std::string> listing(std::int64_t now) const;

    /// Newest first.
    const std::list<TimerEntry>& all() const { return timers_; }
    bool empty() const { return timers_.empty(); }
    void clear() { timers_.clear(); }

private:
    TimerEntry* add(TimerRunner& runner, std::int64_t now, int id, int connectionId, int repetitions,
                    int interval, bool& created);
    void run(TimerRunner& runner, TimerEntry& timer, std::int64_t now);

    std::list<TimerEntry> timers_;
    std::uint64_t nextSerial_ = 1;
};

/// The lines of a command text: cut at each line feed, leading blanks skipped, empty ones dropped.
std::vector<std::string> timerCommandLines(std::string_view text);

}  // namespace irc
