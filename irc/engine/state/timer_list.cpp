#include "irc/engine/state/timer_list.h"

#include <algorithm>

namespace irc {

std::vector<std::string> timerCommandLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t start = piece.find_first_not_of(' ');
        if (start != std::string_view::npos) {
            lines.emplace_back(piece.substr(start));
        }
    }
    return lines;
}

TimerEntry* TimerList::find(int id, int connectionId) {
    const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const TimerEntry& t) {
        return t.id == id && t.connectionId == connectionId;
    });
    return found == timers_.end() ? nullptr : &*found;
}

TimerEntry* TimerList::add(TimerRunner&, std::int64_t now, int id, int connectionId, int repetitions,
                           int interval, bool& created) {
    TimerEntry* timer = find(id, connectionId);
    created = timer == nullptr;
    if (created) {
        timer = &timers_.emplace_front(TimerEntry{.id = id, .connectionId = connectionId});
    }
    timer->repetitions = repetitions;
    timer->interval = interval;
    timer->runs = 0;
    timer->lastRun = now;
    timer->serial = nextSerial_++;
    timer->scriptName.clear();
    timer->functionName.clear();
    timer->commands.clear();
    return timer;
}

namespace {

void announceAdded(TimerRunner& runner, const TimerEntry& timer) {
    const std::string id = std::to_string(timer.id);
    runner.status(timer.connectionId, timer.repetitions != 0 ? "*** Timer #" + id + " added."
                                                             : "*** Infinite timer #" + id + " added.");
}

void announceUpdated(TimerRunner& runner, const TimerEntry& timer) {
    runner.status(timer.connectionId, "*** Timer " + std::to_string(timer.id) + " updated and reset.");
}

}  // namespace

TimerEntry* TimerList::addCommands(TimerRunner& runner, std::int64_t now, int id, int connectionId,
                                   int repetitions, int interval, std::string_view commands) {
    std::vector<std::string> lines = timerCommandLines(commands);
    if (lines.empty() && !find(id, connectionId)) {
        return nullptr;
    }
    bool created = false;
    TimerEntry* timer = add(runner, now, id, connectionId, repetitions, interval, created);
    timer->kind = TimerKind::Command;
    timer->commands = std::move(lines);
    if (created) {
        announceAdded(runner, *timer);
    } else if (!timer->commands.empty()) {
        announceUpdated(runner, *timer);
    }
    return timer;
}

TimerEntry* TimerList::addScript(TimerRunner& runner, std::int64_t now, int id, int connectionId,
                                 int repetitions, int interval, std::string_view functionName,
                                 std::string_view scriptName) {
    bool created = false;
    TimerEntry* timer = add(runner, now, id, connectionId, repetitions, interval, created);
    timer->kind = TimerKind::Script;
    timer->functionName = std::string(functionName);
    timer->scriptName = std::string(scriptName);
    if (created) {
        announceAdded(runner, *timer);
    } else {
        announceUpdated(runner, *timer);
    }
    return timer;
}

bool TimerList::remove(int id, int connectionId) {
    return std::erase_if(timers_, [&](const TimerEntry& t) {
               return t.id == id && t.connectionId == connectionId;
           }) > 0;
}

void TimerList::removeScript(std::string_view scriptName) {
    std::erase_if(timers_, [&](const TimerEntry& t) {
        return t.kind == TimerKind::Script && t.scriptName == scriptName;
    });
}

void TimerList::pass(TimerRunner& runner, std::int64_t now) {
    struct Key {
        int id;
        int connectionId;
        std::uint64_t serial;
    };
    std::vector<Key> keys;
    for (const TimerEntry& timer : timers_) {
        keys.push_back({timer.id, timer.connectionId, timer.serial});
    }
    for (const Key& key : keys) {
        TimerEntry* timer = find(key.id, key.connectionId);
        if (!timer || timer->serial != key.serial) {
            continue;  // removed or reset by a timer that ran before it
        }
        if (timer->expired() || !runner.connectionExists(timer->connectionId)) {
            remove(key.id, key.connectionId);
            continue;
        }
        if (now - timer->lastRun >= timer->interval) {
            runner.status(timer->connectionId, "*** Timer #" + std::to_string(timer->id) + " activated.");
            run(runner, *timer, now);
        }
    }
}

void TimerList::run(TimerRunner& runner, TimerEntry& timer, std::int64_t now) {
    // Copied: what runs may remove or reset the timer that runs it.
    const int id = timer.id;
    const int connectionId = timer.connectionId;
    const std::uint64_t serial = timer.serial;
    if (timer.kind == TimerKind::Command) {
        const std::vector<std::string> commands = timer.commands;
        for (const std::string& command : commands) {
            if (!runner.connectionExists(connectionId)) {
                return;  // not counted; the next pass removes the timer
            }
            runner.runCommand(connectionId, command);
        }
    } else {
        const std::string function = timer.functionName;
        const std::string script = timer.scriptName;
        runner.runScript(connectionId, function, script);
    }
    // A timer reset by what it ran starts its count afresh.
    if (TimerEntry* after = find(id, connectionId); after && after->serial == serial) {
        after->lastRun = now;
        ++after->runs;
    }
}

std::vector<std::string> TimerList::listing(std::int64_t now) const {
    std::vector<std::string> lines{"*** Timer    Seconds    Reps    Command"};
    for (const TimerEntry& timer : timers_) {
        const std::int64_t seconds = timer.lastRun + timer.interval - now;
        lines.push_back("*** " + std::to_string(timer.id) + "        " + std::to_string(seconds) + "    " +
                        std::to_string(timer.repetitions - timer.runs) + "    ");
        for (const std::string& command : timer.commands) {
            lines.push_back("                " + command);
        }
    }
    return lines;
}

}  // namespace irc
