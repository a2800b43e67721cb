#pragma once
/// The four hook lists. A hook is a built-in handler or a script function at a level; at most one
/// hook exists per (name, level) in a list, and names compare exactly. Dispatch walks the levels in
/// ascending order and runs the hook found at each; a script hook can stop the rest with the halt
/// flag. Lookup is by name, so it does not grow with the number of hooks.
///
/// A script hook may add, remove or unload hooks while a dispatch runs, its own name's among them:
/// a hook removed meanwhile does not run later in that dispatch, and one added does not run in it.

#include "irc/engine/protocol/script_port.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace irc {

enum class HookList { Server, Ctcp, Dcc, Raw };

/// Which built-in handler a hook stands for; the dispatcher's caller runs it.
enum class BuiltinHook {
    Numeric,
    RawParser,
    Notice,
    Privmsg,
    Join,
    Part,
    Ping,
    Topic,
    Invite,
    Nick,
    Mode,
    Kick,
    Quit,
    Error,
    Wallops,
    Kill,
    Pong,
    CtcpPing,
    CtcpVersion,
    CtcpChops,
    CtcpInvite,
    CtcpOp,
    CtcpUnban,
    CtcpTime,
    CtcpVoice,
};

struct HookEntry {
    std::string name;
    int level = 0;
    bool isScript = false;
    BuiltinHook builtin = BuiltinHook::Numeric;
    std::string function;
    std::string script;
    /// Tells this hook from one added later at the same name and level.
    std::uint64_t serial = 0;
};

inline constexpr int kMaxHookLevel = 50;
inline constexpr int kBuiltinLevel = 25;
inline constexpr int kParserLevel = 26;
inline constexpr const char* kRawHookName = "NONE";

class HookRegistry {
public:
    using RunBuiltin = std::function<void(BuiltinHook)>;

    /// Nothing when the level is above the highest or the (name, level) pair is taken.
    const HookEntry* addBuiltin(HookList list, std::string_view name, int level, BuiltinHook builtin);
    const HookEntry* addScript(HookList list, std::string_view name, int level, std::string_view function,
                               std::string_view script);
    const HookEntry* find(HookList list, std::string_view name, int level) const;
    bool remove(HookList list, std::string_view name, int level);
    /// Removes every hook a script added (the script is being unloaded).
    void removeScript(std::string_view script);

    /// Server-message hooks at levels 1 to 50.
    void dispatchServer(std::string_view name, const RunBuiltin& run);
    /// CTCP hooks at levels 0 to 49; true when any level had a hook.
    bool dispatchCtcp(std::string_view type, const RunBuiltin& run);
    /// Raw hooks at levels 0 to 49. The halt flag is cleared first, so a flag left over from an
    /// alias, a timer or an earlier line never drops this one.
    void dispatchRaw(const RunBuiltin& run);

    void halt() { halted_ = true; }
    bool halted() const { return halted_; }

    void setScripts(ScriptPort* scripts) { scripts_ = scripts; }
    /// Registers the engine's own handlers.
    void registerBuiltins();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Levels = std::map<int, HookEntry>;
    using Table = std::unordered_map<std::string, Levels, NameHash, std::equal_to<>>;

    const HookEntry* add(HookList list, HookEntry entry);
    bool dispatch(HookList list, std::string_view name, int first, int last, const RunBuiltin& run);
    Table& table(HookList list) { return tables_[static_cast<int>(list)]; }
    const Table& table(HookList list) const { return tables_[static_cast<int>(list)]; }

    Table tables_[4];
    bool halted_ = false;
    std::uint64_t nextSerial_ = 1;
    ScriptPort* scripts_ = nullptr;
};

}  // namespace irc
