// Hooks, the ignore list, the flood gate, settings and the server list.

#include "irc/engine/config/profiles.h"
#include "irc/engine/config/settings.h"
#include "irc/engine/protocol/hook_registry.h"
#include "irc/engine/state/flood_gate.h"
#include "irc/engine/state/ignore_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace irc {
namespace {

/// No scripts, but the functions that hooks run are counted, and one of them may halt the event.
class CountingScripts final : public NoScripts {
public:
    HookRegistry* hooks = nullptr;
    std::vector<std::string> ran;
    std::string halting;
    /// What a function does to the hooks while it runs.
    std::map<std::string, std::function<void()>> actions;
    // Records the call before halting or running an action, so a function that halts is still
    // listed in ran.
    void runFunction(const std::string& function, const std::string&) override {
        ran.push_back(function);
        if (function == halting) {
            hooks->halt();
        }
        if (const auto action = actions.find(function); action != actions.end()) {
            action->second();
        }
    }
};

class Hooks : public ::testing::Test {
protected:
    Hooks() {
        scripts.hooks = &hooks;
        hooks.setScripts(&scripts);
        hooks.registerBuiltins();
    }
    HookRegistry hooks;
    CountingScripts scripts;
};

// Level 50 is the highest a script may take, and a taken level is refused even to another script.
// Level 0 is accepted, the raw parser's own level is not.
TEST_F(Hooks, RefuseTakenLevelsAndLevelsAboveFifty) {
    EXPECT_FALSE(hooks.addScript(HookList::Server, "PRIVMSG", 51, "f", "s"));
    EXPECT_TRUE(hooks.addScript(HookList::Server, "PRIVMSG", 50, "f", "s"));
    EXPECT_FALSE(hooks.addScript(HookList::Server, "PRIVMSG", 50, "g", "other"));
    EXPECT_FALSE(hooks.addScript(HookList::Raw, kRawHookName, kParserLevel, "f", "s"));
    EXPECT_TRUE(hooks.addScript(HookList::Server, "PRIVMSG", 0, "never", "s"));
    // The hook at 50 was added as PRIVMSG; the lower-case name finds nothing, since case counts in
    // hook names.
    EXPECT_FALSE(hooks.remove(HookList::Server, "privmsg", 50));
}

// Hooks run from low level to high, so the halt at 10 stops both the script hook at 30 and the
// built-in handler.
TEST_F(Hooks, ALowerHookCanHaltTheBuiltinHandler) {
    hooks.addScript(HookList::Server, "PRIVMSG", 10, "early", "s");
    hooks.addScript(HookList::Server, "PRIVMSG", 30, "late", "s");
    scripts.halting = "early";
    std::vector<BuiltinHook> builtins;
    hooks.dispatchServer("PRIVMSG", [&](BuiltinHook hook) { builtins.push_back(hook); });
    EXPECT_TRUE(builtins.empty());
    EXPECT_EQ(scripts.ran, (std::vector<std::string>{"early"}));
}

TEST_F(Hooks, AHaltLeftOverNeverDropsTheNextLine) {
    // A timer or alias called the halt outside any dispatch.
    hooks.halt();
    int parsed = 0;
    // Adds 1 when the callback is given the raw parser, so a total of 1 means the stale halt did
    // not stop the line.
    hooks.dispatchRaw([&](BuiltinHook hook) { parsed += hook == BuiltinHook::RawParser; });
    EXPECT_EQ(parsed, 1);
}

TEST_F(Hooks, WhatAHookChangesDuringADispatchTakesEffectAfterIt) {
    hooks.addScript(HookList::Server, "FOO", 10, "first", "s");
    hooks.addScript(HookList::Server, "FOO", 20, "removed", "s");
    hooks.addScript(HookList::Server, "FOO", 40, "replaced", "s");
    hooks.addScript(HookList::Server, "BAR", 11, "other name", "s");
    // Runs at level 10 with 20 and 40 still to come. It removes 20, adds 15 and swaps 40, then
    // takes away the remaining FOO hooks and leaves a single new one at 45. In this dispatch none
    // of them runs; the next one finds 45 alone.
    scripts.actions["first"] = [&] {
        hooks.remove(HookList::Server, "FOO", 20);
        hooks.addScript(HookList::Server, "FOO", 15, "added", "s");
        hooks.remove(HookList::Server, "FOO", 40);
        hooks.addScript(HookList::Server, "FOO", 40, "in its place", "s");
        hooks.removeScript("nothing of this name");
        // Its own name's entry goes with the last hook of it.
        hooks.remove(HookList::Server, "FOO", 10);
        hooks.remove(HookList::Server, "FOO", 15);
        hooks.remove(HookList::Server, "FOO", 40);
        hooks.addScript(HookList::Server, "FOO", 45, "late", "s");
    };
    hooks.dispatchServer("FOO", [](BuiltinHook) { ADD_FAILURE() << "FOO has no built-in hook"; });
    EXPECT_EQ(scripts.ran, (std::vector<std::string>{"first"}));
    scripts.ran.clear();
    hooks.dispatchServer("FOO", [](BuiltinHook) {});
    EXPECT_EQ(scripts.ran, (std::vector<std::string>{"late"}));
}

// The hook at 5 unloads its own script, so the one at 6 no longer runs, yet the result is true
// because a hook did run. The second dispatch finds no USERINFO hook left and returns false.
TEST_F(Hooks, AnUnloadDuringACtcpDispatchEndsItAndTheTypeIsStillHandled) {
    hooks.addScript(HookList::Ctcp, "USERINFO", 5, "unloads", "a");
    hooks.addScript(HookList::Ctcp, "USERINFO", 6, "same script", "a");
    hooks.addScript(HookList::Ctcp, "FINGER", 6, "other name", "b");
    scripts.actions["unloads"] = [&] { hooks.removeScript("a"); };
    EXPECT_TRUE(hooks.dispatchCtcp("USERINFO", [](BuiltinHook) {}));
    EXPECT_EQ(scripts.ran, (std::vector<std::string>{"unloads"}));
    EXPECT_FALSE(hooks.dispatchCtcp("USERINFO", [](BuiltinHook) {}));
}

// The halt is set in the server dispatch nested in the raw parser's callback and carries over to
// the outer raw dispatch, which skips its hook at 30. The halt is cleared by the time the outer
// dispatch returns.
TEST_F(Hooks, AHaltAtTheLastServerLevelAlsoStopsTheRawHooksAfterTheParser) {
    hooks.addScript(HookList::Server, "PRIVMSG", 50, "last", "s");
    hooks.addScript(HookList::Raw, kRawHookName, 30, "after parser", "s");
    scripts.halting = "last";
    hooks.dispatchRaw([&](BuiltinHook hook) {
        if (hook == BuiltinHook::RawParser) {
            hooks.dispatchServer("PRIVMSG", [](BuiltinHook) {});
        }
    });
    EXPECT_EQ(scripts.ran, (std::vector<std::string>{"last"}));
    EXPECT_FALSE(hooks.halted());
}

// VERSION counts as handled without any script hook. For FOO a script hook at 50 is not enough,
// unlike the USERINFO hook at 5 above.
TEST_F(Hooks, CtcpTypesWithoutHooksAreReportedUnhandled) {
    EXPECT_TRUE(hooks.dispatchCtcp("VERSION", [](BuiltinHook) {}));
    hooks.addScript(HookList::Ctcp, "FOO", 50, "never", "s");
    EXPECT_FALSE(hooks.dispatchCtcp("FOO", [](BuiltinHook) {}));
}

// A bare nick is completed to nick!*@*. The same mask is accepted again for another type, and
// find() compares masks with their case.
TEST(IgnoreList, ListsAMaskOncePerType) {
    IgnoreList list;
    EXPECT_TRUE(list.add("joe", static_cast<int>(IgnoreType::Msgs)));
    EXPECT_EQ(list.entries().front().mask, "joe!*@*");
    EXPECT_FALSE(list.add("joe", static_cast<int>(IgnoreType::Msgs)));
    EXPECT_TRUE(list.add("joe", static_cast<int>(IgnoreType::Ctcps)));
    EXPECT_TRUE(list.isIgnored("joe!x@y.z", IgnoreType::Msgs));
    EXPECT_FALSE(list.isIgnored("joe!x@y.z", IgnoreType::Public));
    EXPECT_EQ(list.find("JOE!*@*"), nullptr);
}

// Nine messages at 100 pass and the tenth, at 101, starts the mute. It ends at 101 + 15 = 116, so
// a message at 115 is still swallowed and one at 116 is delivered.
TEST(FloodGate, MutesTheTenthMessageWithinTwoSeconds) {
    FloodGate gate;
    const FloodLimits limits{.exclude = "ChanServ, NickServ"};
    const std::string bob = "bob";
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(gate.check(1, &bob, "me", std::nullopt, 100, limits).verdict, FloodGate::Verdict::Deliver);
    }
    const auto tenth = gate.check(1, &bob, "me", std::nullopt, 101, limits);
    EXPECT_EQ(tenth.verdict, FloodGate::Verdict::Swallow);
    EXPECT_EQ(tenth.status.value(), "*** Flood detected from bob. Ignoring for 15 seconds.\n");
    EXPECT_EQ(gate.check(1, &bob, "me", std::nullopt, 115, limits).verdict, FloodGate::Verdict::Swallow);
    EXPECT_EQ(gate.check(1, &bob, "me", std::nullopt, 116, limits).verdict, FloodGate::Verdict::Deliver);
    // Another connection counts apart.
    EXPECT_EQ(gate.check(2, &bob, "me", std::nullopt, 116, limits).verdict, FloodGate::Verdict::Deliver);
}

// Both senders reach ten messages in one second. The user's own nick, "@me" against "me", passes,
// and the excluded ChanServ is reported but not muted.
TEST(FloodGate, CountsOperatorsWithoutTheirPrefix) {
    FloodGate gate;
    const FloodLimits limits{.exclude = "ChanServ, NickServ"};
    const std::string own = "@me";
    const std::string chanserv = "@ChanServ";
    std::optional<std::string> last;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gate.check(1, &own, "me", "#a", 100, limits).verdict, FloodGate::Verdict::Deliver);
        const auto outcome = gate.check(1, &chanserv, "me", "#a", 100, limits);
        EXPECT_EQ(outcome.verdict, FloodGate::Verdict::Deliver);
        if (outcome.status) {
            last = outcome.status;
        }
    }
    EXPECT_EQ(last.value(), "*** Flood detected from ChanServ. NOT IGNORING due to EXCLUSION.");
    // Channel names are matched without case here, so #A drops what was counted for #a.
    gate.forgetChannel("#A");
    EXPECT_EQ(gate.size(), 0u);
}

// set() returns the error text, or nothing when it accepts the value. Numbers are read from their
// leading digits, so "12abc" stores 12 and "1x" counts as true.
TEST(Settings, RefuseValuesByType) {
    Settings settings;
    EXPECT_EQ(settings.set(Var::FloodCount, "0").value(),
              "*** Error: Non-zero value required! FLOOD_COUNT\n");
    EXPECT_EQ(settings.set(Var::FloodCount, "-3").value(), "*** Error: Positive value required!\n");
    EXPECT_FALSE(settings.set(Var::FloodCount, "12abc"));
    EXPECT_EQ(settings.getInt(Var::FloodCount), 12);
    // Zero is refused for FLOOD_COUNT but valid as a ban type: the check depends on the variable.
    EXPECT_FALSE(settings.set(Var::BanType, "0"));
    EXPECT_EQ(settings.getInt(Var::BanType), 0);
    EXPECT_EQ(settings.set(Var::AutoRejoin, "2").value(), "*** Error: True or false required!\n");
    EXPECT_FALSE(settings.set(Var::AutoRejoin, "1x"));
    EXPECT_TRUE(settings.getBool(Var::AutoRejoin));
    // Null unsets a string, and getString() then returns null, not an empty string.
    settings.set(Var::Nickname, nullptr);
    EXPECT_EQ(settings.getString(Var::Nickname), nullptr);
}

// The region is derived from the description, here "EU" to Europe. Group "1" becomes Random, a
// missing group Unknown, and "0" stays as given. A host already listed, compared without case,
// yields null.
TEST(ServerList, AddsEntriesWithDerivedFields) {
    ServerList servers;
    const std::string nick = "vellouser";
    ServerEntry* eu =
        servers.add(NewServer{.host = "a.example.net", .description = "Net: EU, Amsterdam"}, &nick);
    EXPECT_EQ(eu->region, "Europe");
    EXPECT_EQ(eu->group, "Unknown");
    EXPECT_EQ(eu->nick, "vellouser");
    ServerEntry* plain = servers.add(NewServer{.host = "b.example.net", .group = "1"}, &nick);
    EXPECT_EQ(plain->description, "User defined (b.example.net)");
    EXPECT_EQ(plain->group, "Random");
    EXPECT_EQ(servers.add(NewServer{.host = "B.example.net"}, &nick), nullptr);
    EXPECT_EQ(servers.add(NewServer{.host = "c", .group = "0"}, &nick)->group, "0");
}

TEST(Profiles, FoundIgnoringBlanksAndCaseAndKeptAliveByTheirUsers) {
    ProfileList profiles;
    auto profile = profiles.findOrAdd("irc.example.net");
    EXPECT_EQ(profiles.find(" IRC.example .net"), profile);
    // The list drops the profile, but the local pointer keeps it alive, so its fields can still be
    // read below.
    profiles.remove(profile);
    EXPECT_EQ(profiles.find("irc.example.net"), nullptr);
    EXPECT_EQ(profile->reconnectSeconds, 60);
}

// Blanks before a command are dropped, and each command gets a newline, even the last, which no
// semicolon follows.
TEST(Perform, SplitsAtSemicolons) {
    EXPECT_EQ(performLines("/join #a; /msg x hi;  /away"),
              (std::vector<std::string>{"/join #a\n", "/msg x hi\n", "/away"}));
}

}  // namespace
}  // namespace irc
