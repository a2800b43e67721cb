/*
 * Stores hooks by name and level and runs those due for a message, in order of level. A script
 * hook runs through the script port, a built-in through the callback the dispatching caller
 * supplies, so the registry needs no knowledge of the handlers. One halt flag serves all lists and
 * nested dispatches, which is why dispatch is careful about when it clears it. Serial numbers let
 * a running dispatch notice that a hook was replaced under it.
 */
#include "irc/engine/protocol/hook_registry.h"

#include <array>
#include <cstdio>

namespace irc {

namespace {

struct BuiltinRow {
    HookList list;
    const char* name;
    BuiltinHook builtin;
};

// These all go in at kBuiltinLevel. PING and INVITE stand in two lists with different handlers:
// one for the server message, one for the CTCP request.
constexpr BuiltinRow kBuiltins[] = {
    {HookList::Server, "NOTICE", BuiltinHook::Notice},
    {HookList::Server, "PRIVMSG", BuiltinHook::Privmsg},
    {HookList::Server, "JOIN", BuiltinHook::Join},
    {HookList::Server, "PART", BuiltinHook::Part},
    {HookList::Server, "PING", BuiltinHook::Ping},
    {HookList::Server, "TOPIC", BuiltinHook::Topic},
    {HookList::Server, "INVITE", BuiltinHook::Invite},
    {HookList::Server, "NICK", BuiltinHook::Nick},
    {HookList::Server, "MODE", BuiltinHook::Mode},
    {HookList::Server, "KICK", BuiltinHook::Kick},
    {HookList::Server, "QUIT", BuiltinHook::Quit},
    {HookList::Server, "ERROR", BuiltinHook::Error},
    {HookList::Server, "WALLOPS", BuiltinHook::Wallops},
    {HookList::Server, "KILL", BuiltinHook::Kill},
    {HookList::Server, "PONG", BuiltinHook::Pong},
    {HookList::Ctcp, "PING", BuiltinHook::CtcpPing},
    {HookList::Ctcp, "VERSION", BuiltinHook::CtcpVersion},
    {HookList::Ctcp, "CHOPS", BuiltinHook::CtcpChops},
    {HookList::Ctcp, "INVITE", BuiltinHook::CtcpInvite},
    {HookList::Ctcp, "OP", BuiltinHook::CtcpOp},
    {HookList::Ctcp, "UNBAN", BuiltinHook::CtcpUnban},
    {HookList::Ctcp, "TIME", BuiltinHook::CtcpTime},
    {HookList::Ctcp, "VOICE", BuiltinHook::CtcpVoice},
};

constexpr int kHighestNumeric = 999;

}  // namespace

// Inserts a hook or returns null, leaving an existing hook at that level untouched. The returned
// pointer stays valid while other hooks come and go, since map nodes do not move, but not after
// this hook is removed.
const HookEntry* HookRegistry::add(HookList list, HookEntry entry) {
    if (entry.level > kMaxHookLevel) {
        return nullptr;
    }
    Table& names = table(list);
    auto found = names.find(entry.name);
    if (found == names.end()) {
        found = names.try_emplace(entry.name).first;
    }
    // A refused hook uses up a number too. Gaps do no harm, because serials are only compared for
    // equality.
    entry.serial = nextSerial_++;
    auto [it, inserted] = found->second.try_emplace(entry.level, std::move(entry));
    return inserted ? &it->second : nullptr;
}

const HookEntry* HookRegistry::addBuiltin(HookList list, std::string_view name, int level,
                                          BuiltinHook builtin) {
    return add(list, HookEntry{.name = std::string(name), .level = level, .builtin = builtin});
}

const HookEntry* HookRegistry::addScript(HookList list, std::string_view name, int level,
                                         std::string_view function, std::string_view script) {
    // The script's name is kept with the hook both to run the function and to let removeScript
    // find it.
    return add(list, HookEntry{.name = std::string(name),
                               .level = level,
                               .isScript = true,
                               .function = std::string(function),
                               .script = std::string(script)});
}

const HookEntry* HookRegistry::find(HookList list, std::string_view name, int level) const {
    const Table& names = table(list);
    const auto found = names.find(name);
    if (found == names.end()) {
        return nullptr;
    }
    const auto entry = found->second.find(level);
    return entry == found->second.end() ? nullptr : &entry->second;
}

bool HookRegistry::remove(HookList list, std::string_view name, int level) {
    Table& names = table(list);
    const auto found = names.find(name);
    if (found == names.end() || found->second.erase(level) == 0) {
        return false;
    }
    // A name goes with its last level, so names that are no longer hooked do not pile up in the
    // table.
    if (found->second.empty()) {
        names.erase(found);
    }
    return true;
}

// Goes through all the lists and leaves built-ins alone. It may run in the middle of a dispatch,
// since dispatch holds levels and serials across a hook's run, not iterators.
void HookRegistry::removeScript(std::string_view script) {
    for (Table& names : tables_) {
        for (auto it = names.begin(); it != names.end();) {
            std::erase_if(it->second, [&](const auto& level) {
                return level.second.isScript && level.second.script == script;
            });
            // Erasing returns the next position; stepping on from an erased iterator would be
            // invalid.
            it = it->second.empty() ? names.erase(it) : std::next(it);
        }
    }
}

// Runs the hooks of a name from level first to level last, both included, and returns whether
// there was one to run.
bool HookRegistry::dispatch(HookList list, std::string_view name, int first, int last,
                            const RunBuiltin& run) {
    // What is due is taken before anything runs, since a script hook may free the entries of its
    // own name; each is looked up again when its level comes and runs only if it is still there.
    struct Due {
        int level;
        std::uint64_t serial;
    };
    // Levels are distinct and the callers ask for 0 to 49 or 1 to 50, at most 50 entries, so the
    // array cannot overflow. A wider range would need a larger one.
    std::array<Due, kMaxHookLevel + 2> due;
    std::size_t count = 0;
    if (const auto found = table(list).find(name); found != table(list).end()) {
        // The map is sorted by level: with hooks at 0, 25 and 50, the range 0 to 49 takes 0 and
        // 25.
        for (auto it = found->second.lower_bound(first); it != found->second.end() && it->first <= last;
             ++it) {
            due[count++] = {it->first, it->second.serial};
        }
    }
    // A halt set before this dispatch began drops it whole and is used up by that. The result is
    // false even if hooks were due.
    if (halted_) {
        halted_ = false;
        return false;
    }
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        // If the hook at level 10 had serial 7 when collected and a script has since put another
        // there with serial 31, the new one waits for the next dispatch.
        const HookEntry* entry = find(list, name, due[i].level);
        if (entry == nullptr || entry->serial != due[i].serial) {
            continue;  // removed since the dispatch began
        }
        any = true;
        if (entry->isScript) {
            if (scripts_ != nullptr) {
                // Copies: the entry may go while its function runs.
                const std::string function = entry->function;
                const std::string script = entry->script;
                scripts_->runFunction(function, script);
            }
        } else {
            run(entry->builtin);
        }
        // A halt stops the levels above; one set at the last level is left for the enclosing
        // dispatch, which stops at its next level in turn.
        if (halted_) {
            // In a server dispatch, a halt at level 10 skips the rest and is cleared, so an
            // enclosing dispatch carries on. A halt at level 50 has nothing left to skip here and
            // stays set.
            if (due[i].level < last) {
                halted_ = false;
            }
            return any;
        }
    }
    return any;
}

// The range leaves out level 0, so a server hook added there is stored but not run; for CTCP and
// raw hooks the same holds for level 50.
void HookRegistry::dispatchServer(std::string_view name, const RunBuiltin& run) {
    dispatch(HookList::Server, name, 1, kMaxHookLevel, run);
}

bool HookRegistry::dispatchCtcp(std::string_view type, const RunBuiltin& run) {
    return dispatch(HookList::Ctcp, type, 0, kMaxHookLevel - 1, run);
}

void HookRegistry::dispatchRaw(const RunBuiltin& run) {
    halted_ = false;
    dispatch(HookList::Raw, kRawHookName, 0, kMaxHookLevel - 1, run);
}

// Fills the places that are still free; a pair already taken keeps its hook.
void HookRegistry::registerBuiltins() {
    for (int numeric = 1; numeric <= kHighestNumeric; ++numeric) {
        char name[8];
        // Names compare exactly, so the zeros matter: numeric 5 is hooked as "005".
        std::snprintf(name, sizeof name, "%03d", numeric);
        addBuiltin(HookList::Server, name, kBuiltinLevel, BuiltinHook::Numeric);
    }
    // The parser sits one level above the other built-ins, so raw script hooks up to level 25 see
    // a line before it is parsed and can halt it.
    addBuiltin(HookList::Raw, kRawHookName, kParserLevel, BuiltinHook::RawParser);
    for (const BuiltinRow& row : kBuiltins) {
        addBuiltin(row.list, row.name, kBuiltinLevel, row.builtin);
    }
}

}  // namespace irc
