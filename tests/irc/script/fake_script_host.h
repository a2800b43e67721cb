#pragma once
/// The engine as the script tests see it: it records what scripts send and print, keeps hooks,
/// timers, channels and friends in plain containers, and lets a test decide what a command does.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "script/interpreter.h"
#include "script/script_host.h"

namespace script_test {

using script::ConnectionId;

struct Line {
    ConnectionId connection;
    std::string text;
    bool operator==(const Line&) const = default;
};

struct FakeMember {
    std::string nick;
    bool op = false;
    bool voice = false;
};

struct FakeHook {
    script::HookList list;
    std::string name;
    std::int32_t level;
    script::ScriptFunctionRef function;
};

class FakeScriptHost : public script::ScriptHost {
public:
    void printStatus(ConnectionId connection, std::string_view text) override {
        // The engine's status lines end at their last line feed.
        const std::size_t end = text.rfind('\n');
        status.push_back(
            {connection, std::string(end == std::string_view::npos ? text : text.substr(0, end))});
    }
    void sendRaw(ConnectionId connection, std::string_view bytes) override {
        if (live.count(connection)) {
            sent.push_back({connection, std::string(bytes)});
        }
    }
    void runCommand(ConnectionId connection, std::string_view line) override {
        commands.push_back({connection, std::string(line)});
        if (onCommand) {
            onCommand(connection, line);
        }
    }
    std::optional<std::string> channelMember(ConnectionId connection, std::string_view channel,
                                             script::MemberFilter filter, std::int32_t position) override {
        const auto members = filtered(connection, channel, filter);
        if (!members || position < 1 || static_cast<std::size_t>(position) > members->size()) {
            return std::nullopt;
        }
        return (*members)[static_cast<std::size_t>(position) - 1];
    }
    std::optional<std::int32_t> channelMemberCount(ConnectionId connection, std::string_view channel,
                                                   script::MemberFilter filter) override {
        const auto members = filtered(connection, channel, filter);
        if (!members) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(members->size());
    }
    bool isOnChannel(ConnectionId connection, std::string_view channel, std::string_view nick) override {
        const auto members = filtered(connection, channel, script::MemberFilter::All);
        return members && std::any_of(members->begin(), members->end(),
                                      [&](const std::string& m) { return base::equalsFolded(m, nick); });
    }
    std::optional<std::string> friendMatchingMask(std::string_view mask) override {
        const auto found = friendMasks.find(std::string(mask));
        if (found == friendMasks.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    script::FriendAccess friendChannelAccess(std::string_view nick, std::string_view channel) override {
        const auto found = friendChannels.find(std::string(nick));
        if (found == friendChannels.end()) {
            return {};
        }
        const auto entry = found->second.find(base::toAsciiLower(channel));
        if (entry == found->second.end()) {
            return {script::FriendAccess::Found::NoChannelEntry, 0};
        }
        return {script::FriendAccess::Found::ChannelEntry, entry->second};
    }
    bool addHook(script::HookList list, std::string_view name, std::int32_t level,
                 const script::ScriptFunctionRef& function) override {
        if (level > 50 || findHook(list, name, level) != hooks.end()) {
            return false;
        }
        hooks.push_back({list, std::string(name), level, function});
        return true;
    }
    bool removeHook(script::HookList list, std::string_view name, std::int32_t level) override {
        const auto found = findHook(list, name, level);
        if (found == hooks.end()) {
            return false;
        }
        hooks.erase(found);
        return true;
    }
    void removeScriptHooks(std::string_view scriptName) override {
        std::erase_if(hooks, [&](const FakeHook& hook) { return hook.function.scriptName == scriptName; });
    }
    void haltHooks() override { hooksHalted = true; }
    void addTimer(ConnectionId connection, const script::ScriptTimerRequest& timer) override {
        const auto key = std::make_pair(connection, timer.id);
        if (timers.count(key)) {
            printStatus(connection, "*** Timer " + std::to_string(timer.id) + " updated and reset.");
        } else if (timer.repetitions != 0) {
            printStatus(connection, "*** Timer #" + std::to_string(timer.id) + " added.");
        } else {
            printStatus(connection, "*** Infinite timer #" + std::to_string(timer.id) + " added.");
        }
        timers[key] = timer;
    }
    void removeTimer(ConnectionId connection, std::int32_t id) override { timers.erase({connection, id}); }
    void removeScriptTimers(std::string_view scriptName) override {
        std::erase_if(timers,
                      [&](const auto& entry) { return entry.second.function.scriptName == scriptName; });
    }
    std::int64_t now() override { return clock; }
    std::int64_t utcOffsetAt(std::int64_t) override { return utcOffset; }

    /// Runs the hooks of one list for an event as the engine's dispatch does: ascending levels,
    /// stopping after a level whose hook halted the rest.
    void dispatch(script::Interpreter& interpreter, ConnectionId connection, script::HookList list,
                  std::string_view name, const std::vector<std::string>& words) {
        std::vector<FakeHook> chain;
        for (const FakeHook& hook : hooks) {
            if (hook.list == list && hook.name == name && hook.level > 0) {
                chain.push_back(hook);
            }
        }
        std::sort(chain.begin(), chain.end(),
                  [](const FakeHook& a, const FakeHook& b) { return a.level < b.level; });
        hooksHalted = false;
        for (const FakeHook& hook : chain) {
            interpreter.runHook(connection, hook.function, words);
            if (hooksHalted) {
                break;
            }
        }
    }

    std::vector<std::string> statusTexts() const {
        std::vector<std::string> texts;
        for (const Line& line : status) {
            texts.push_back(line.text);
        }
        return texts;
    }

    std::vector<Line> status;
    std::vector<Line> sent;
    std::vector<Line> commands;
    std::function<void(ConnectionId, std::string_view)> onCommand;
    std::vector<FakeHook> hooks;
    bool hooksHalted = false;
    std::map<std::pair<ConnectionId, std::int32_t>, script::ScriptTimerRequest> timers;
    std::set<ConnectionId> live{0, 1, 2};
    /// Channels by connection and lower-case name.
    std::map<std::pair<ConnectionId, std::string>, std::vector<FakeMember>> channels;
    std::map<std::string, std::string> friendMasks;                              ///< mask to nick
    std::map<std::string, std::map<std::string, std::uint32_t>> friendChannels;  ///< nick to channel flags
    std::int64_t clock = 0;
    std::int64_t utcOffset = 0;

private:
    std::vector<FakeHook>::iterator findHook(script::HookList list, std::string_view name,
                                             std::int32_t level) {
        return std::find_if(hooks.begin(), hooks.end(), [&](const FakeHook& hook) {
            return hook.list == list && hook.name == name && hook.level == level;
        });
    }
    std::optional<std::vector<std::string>> filtered(ConnectionId connection, std::string_view channel,
                                                     script::MemberFilter filter) const {
        if (!live.count(connection)) {
            return std::nullopt;
        }
        const auto found = channels.find({connection, base::toAsciiLower(channel)});
        if (found == channels.end()) {
            return std::nullopt;
        }
        std::vector<std::string> nicks;
        for (const FakeMember& member : found->second) {
            using F = script::MemberFilter;
            const bool counted = filter == F::All || (filter == F::Operators && member.op) ||
                                 (filter == F::NonOperators && !member.op) ||
                                 (filter == F::Voiced && member.voice) ||
                                 (filter == F::NonVoiced && !member.voice);
            if (counted) {
                nicks.push_back(member.nick);
            }
        }
        return nicks;
    }
};

/// An interpreter on a fake engine, with shorthands for loading a script and reading its output.
class ScriptFixture {
public:
    ScriptFixture() { interpreter.setCurrentConnection(1); }

    /// Loads a script whose main holds `body`, and returns the status lines it wrote before the
    /// "loaded." line.
    std::vector<std::string> runMain(std::string_view body, std::string_view definitions = {}) {
        return load(std::string(definitions) + "\nmain() {\n" + std::string(body) + "\n}\n");
    }

    /// Loads a script text under a fresh name and returns its status lines, without "loaded.".
    std::vector<std::string> load(const std::string& text, std::string name = {}) {
        if (name.empty()) {
            name = "t" + std::to_string(++loads_) + ".txt";
        }
        host.status.clear();
        interpreter.loadText(1, name, text);
        std::vector<std::string> texts = host.statusTexts();
        const std::string loaded = "*** Script \"" + name + "\" loaded.";
        if (!texts.empty() && texts.back() == loaded) {
            texts.pop_back();
        }
        return texts;
    }

    FakeScriptHost host;
    script::Interpreter interpreter{host};

private:
    int loads_ = 0;
};

}  // namespace script_test
