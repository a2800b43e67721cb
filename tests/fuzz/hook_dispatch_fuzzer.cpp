// The hook lists and the timer list while the functions they call change them: the input is a
// program of operations (add, remove, unload a script, halt, dispatch, add or remove a timer, run
// the timers), and every script function that runs reads the next few operations of the same
// program and carries them out, nested dispatches among them. What runs is checked as it runs: a
// hook only while it is still registered, never one added after its dispatch began, each
// dispatch's levels in ascending order within their range; a timer only while it is still listed.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "irc/engine/protocol/hook_registry.h"
#include "irc/engine/state/timer_list.h"

namespace {

constexpr int kMaxDepth = 6;
constexpr std::string_view kNames[] = {"PRIVMSG", "FOO", "001", "USERINFO", "VERSION", "NONE"};
constexpr std::string_view kScripts[] = {"a.txt", "b.txt", "c.txt"};
constexpr int kConnections = 3;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class Program;

/// One dispatch in progress: which list and name, the first serial it may run, the last level run.
struct Frame {
    irc::HookList list;
    std::string name;
    int first;
    int last;
    unsigned addedBefore;
    int lastLevel;
};

/// The functions hooks and timers call: "h<serial>" for the hook of that serial, "t<serial>" for a
/// timer. Running one carries out the next operations of the program.
class Program final : public irc::NoScripts, public irc::TimerRunner {
public:
    explicit Program(std::string_view bytes) : bytes_(bytes) {
        hooks_.setScripts(this);
        // A few of the engine's own hooks, which the nested dispatches hang on; the full table
        // would cost more than the rest of a run.
        hooks_.addBuiltin(irc::HookList::Raw, irc::kRawHookName, irc::kParserLevel,
                          irc::BuiltinHook::RawParser);
        hooks_.addBuiltin(irc::HookList::Server, "PRIVMSG", irc::kBuiltinLevel, irc::BuiltinHook::Privmsg);
        hooks_.addBuiltin(irc::HookList::Server, "001", irc::kBuiltinLevel, irc::BuiltinHook::Numeric);
        hooks_.addBuiltin(irc::HookList::Ctcp, "VERSION", irc::kBuiltinLevel, irc::BuiltinHook::CtcpVersion);
    }

    void run() {
        while (at_ < bytes_.size()) {
            step();
        }
        // Whatever is left runs once more, without the program's help.
        for (std::string_view name : kNames) {
            dispatch(irc::HookList::Server, std::string(name));
        }
        pass();
    }

    // The hook dispatch calls these.
    void runFunction(const std::string& function, const std::string& script) override {
        check(!frames_.empty());
        Frame& frame = frames_.back();
        const HookCall call = parse(function);
        check(call.kind == 'h');
        check(call.serial < frame.addedBefore);
        check(call.level >= frame.first && call.level <= frame.last && call.level > frame.lastLevel);
        frame.lastLevel = call.level;
        const irc::HookEntry* entry = hooks_.find(frame.list, frame.name, call.level);
        check(entry != nullptr && entry->isScript && entry->function == function && entry->script == script);
        body();
    }

    // The timer list calls these.
    bool connectionExists(int connectionId) override { return (gone_ & (1u << connectionId)) == 0; }
    void status(int, std::string_view) override {}
    void runCommand(int, std::string_view) override { body(); }
    void runScript(int connectionId, const std::string& functionName,
                   const std::string& scriptName) override {
        const HookCall call = parse(functionName);
        check(call.kind == 't');
        check(!passes_.empty() && call.serial < passes_.back());
        bool listed = false;
        for (const irc::TimerEntry& timer : timers_.all()) {
            listed |= timer.connectionId == connectionId && timer.functionName == functionName &&
                      timer.scriptName == scriptName;
        }
        check(listed);
        body();
    }

private:
    struct HookCall {
        char kind = 0;
        unsigned serial = 0;
        int level = 0;
    };

    static HookCall parse(const std::string& function) {
        HookCall call;
        call.kind = function.empty() ? '\0' : function[0];
        const std::size_t slash = function.find('/');
        call.serial = static_cast<unsigned>(std::strtoul(function.c_str() + 1, nullptr, 10));
        if (slash != std::string::npos) {
            call.level = static_cast<int>(std::strtol(function.c_str() + slash + 1, nullptr, 10));
        }
        return call;
    }

    std::uint8_t next() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }

    /// A function's body: as many operations as the next byte says, up to three.
    void body() {
        if (depth_ >= kMaxDepth) {
            return;
        }
        ++depth_;
        for (int count = next() % 4; count > 0 && at_ < bytes_.size(); --count) {
            step();
        }
        --depth_;
    }

    irc::HookList list() {
        switch (next() % 4) {
            case 0:
                return irc::HookList::Server;
            case 1:
                return irc::HookList::Ctcp;
            case 2:
                return irc::HookList::Dcc;
            default:
                return irc::HookList::Raw;
        }
    }
    std::string name() { return std::string(kNames[next() % std::size(kNames)]); }
    std::string script() { return std::string(kScripts[next() % std::size(kScripts)]); }
    int level() { return static_cast<int>(next() % 56) - 3; }

    void dispatch(irc::HookList which, const std::string& hookName) {
        const bool server = which == irc::HookList::Server;
        const bool raw = which == irc::HookList::Raw;
        frames_.push_back({which, raw ? std::string(irc::kRawHookName) : hookName, server ? 1 : 0,
                           server ? irc::kMaxHookLevel : irc::kMaxHookLevel - 1, serial_, -1000});
        const auto builtin = [&](irc::BuiltinHook hook) {
            // The parser runs the server hooks of a line, whose PRIVMSG and NOTICE run CTCP's.
            if (hook == irc::BuiltinHook::RawParser) {
                dispatch(irc::HookList::Server, hookName);
            } else if (hook == irc::BuiltinHook::Privmsg && depth_ < kMaxDepth) {
                dispatch(irc::HookList::Ctcp, "VERSION");
            }
        };
        switch (which) {
            case irc::HookList::Server:
                hooks_.dispatchServer(hookName, builtin);
                break;
            case irc::HookList::Ctcp:
                hooks_.dispatchCtcp(hookName, builtin);
                break;
            case irc::HookList::Raw:
                hooks_.dispatchRaw(builtin);
                break;
            case irc::HookList::Dcc:
                break;
        }
        frames_.pop_back();
    }

    void pass() {
        passes_.push_back(serial_);
        timers_.pass(*this, ++now_);
        passes_.pop_back();
    }

    void step() {
        switch (next() % 12) {
            case 0:
            case 1: {
                const irc::HookList which = list();
                const std::string hookName = which == irc::HookList::Raw ? irc::kRawHookName : name();
                const int at = level();
                const std::string function = "h" + std::to_string(serial_++) + "/" + std::to_string(at);
                hooks_.addScript(which, hookName, at, function, script());
                break;
            }
            case 2: {
                const irc::HookList which = list();
                const std::string hookName = which == irc::HookList::Raw ? irc::kRawHookName : name();
                hooks_.remove(which, hookName, level());
                break;
            }
            case 3: {
                const std::string gone = script();
                hooks_.removeScript(gone);
                timers_.removeScript(gone);
                break;
            }
            case 4:
                hooks_.halt();
                break;
            case 5:
            case 6: {
                const irc::HookList which = list();
                dispatch(which, name());
                break;
            }
            case 7: {
                const int id = next() % 4;
                const int connection = next() % kConnections;
                const int repetitions = next() % 3;
                const int interval = next() % 3;
                timers_.addScript(*this, now_, id, connection, repetitions, interval,
                                  "t" + std::to_string(serial_++), script());
                break;
            }
            case 8: {
                const int id = next() % 4;
                const int connection = next() % kConnections;
                timers_.addCommands(*this, now_, id, connection, next() % 3, next() % 3, "/one\n/two");
                break;
            }
            case 9: {
                const int id = next() % 4;
                timers_.remove(id, next() % kConnections);
                break;
            }
            case 10:
                gone_ ^= 1u << (next() % kConnections);
                break;
            default:
                if (depth_ < kMaxDepth) {
                    ++depth_;
                    pass();
                    --depth_;
                }
                break;
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    int depth_ = 0;
    unsigned serial_ = 0;
    unsigned gone_ = 0;
    std::int64_t now_ = 1000;
    irc::HookRegistry hooks_;
    irc::TimerList timers_;
    std::vector<Frame> frames_;
    /// The first serial each timer pass in progress may not run.
    std::vector<unsigned> passes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Program program(std::string_view(reinterpret_cast<const char*>(data), size));
    program.run();
    return 0;
}
