// Scripts in the running engine: loading and unloading, aliases, hooks, timers, where output goes,
// and the guards that keep a script from pulling its own records away or the stack from overflowing.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/ascii.h"
#include "fake_script_host.h"

namespace {

using script::HookList;
using script_test::Line;
using script_test::ScriptFixture;
using Lines = std::vector<std::string>;

// Closes the loop between interpreter and host. A command run by a script reaches the fake host,
// whose onCommand feeds it back as an alias, a load or an unload, so tests can reach nested and
// self-referring runs. Direct loads here use connection 1.
class Scripts : public ::testing::Test {
protected:
    Scripts() {
        // Commands that scripts run come back in as typed lines: aliases first, then /load and /unload.
        host.onCommand = [this](script::ConnectionId connection, std::string_view line) {
            std::string text(line);
            if (text.empty() || text[0] != '/') {
                return;
            }
            const std::size_t blank = text.find(' ');
            // For "/unload t.txt" the blank is at 7, so substr(1, 6) gives "unload"; with no
            // blank, npos takes the rest of the line. The word is upper-cased because runAlias
            // matches names exactly.
            const std::string word =
                base::toAsciiUpper(text.substr(1, blank == std::string::npos ? blank : blank - 1));
            const std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
            if (interpreter.runAlias(connection, word, rest)) {
                return;
            }
            if (word == "LO" || word == "LOAD") {
                interpreter.load(connection, rest);
            } else if (word == "UNLOAD") {
                interpreter.unload(connection, rest);
            }
        };
    }

    // Clears the status before loading, so the result holds this load's lines only. It does not
    // clear afterwards, so tests call take() before checking what comes next.
    Lines load(const std::string& name, const std::string& text) {
        host.status.clear();
        interpreter.loadText(1, name, text);
        return host.statusTexts();
    }
    Lines take() {
        Lines lines = host.statusTexts();
        host.status.clear();
        return lines;
    }

    // Must stay ahead of the two references, since members are initialised in declaration order
    // and both bind to parts of it.
    ScriptFixture fixture;
    script_test::FakeScriptHost& host = fixture.host;
    script::Interpreter& interpreter = fixture.interpreter;
};

TEST_F(Scripts, LoadRunsMainAndAliasesAnswerTypedCommands) {
    const std::string text = R"(
        void hello() { print(ArgList[1]-); }
        main() { print(duration(90061)); print(7 / 0); print(mid("abcdef", 1, 2)); add_alias("hello", hello); }
    )";
    // 90061 seconds is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(load("t.txt", text),
              (Lines{"1 days, 1 hours, 1 minutes and 1 seconds", "*** Error: divide by zero (7 / 0))", "-1",
                     "cd", "*** Alias \"HELLO\" added.", "*** Script \"t.txt\" loaded."}));
    EXPECT_EQ(load("t.txt", text), (Lines{"*** Script \"t.txt\" already loaded.  Remove it first."}));
    take();

    // The line ending is stripped before the words are split, and ArgList[1]- joins everything
    // from word 1 on, which gives "b c".
    EXPECT_TRUE(interpreter.runAlias(1, "HELLO", "a b c\r\n"));
    EXPECT_EQ(take(), (Lines{"b c"}));
    // Names are stored in upper case and looked up as given, so the caller has to convert the
    // typed word first.
    EXPECT_FALSE(interpreter.runAlias(1, "hello", "a"));
    EXPECT_EQ(interpreter.findAlias("HELLO")->functionName, "hello");

    load("u.txt", "void other() { print(0); } main() { add_alias(\"Hello\", other); }");
    EXPECT_EQ(host.status.front(), (Line{1, "*** Alias \"HELLO\" already exists."}));
}

TEST_F(Scripts, AliasWordsSplitAtBlanksIntoTenAtMost) {
    load("t.txt",
         "void w() { print(ArgList[0], ArgList[9], ArgList[1][1]); if (ArgList[10] == NULL) print(0); }"
         "main() { add_alias(\"w\", w); }");
    take();
    interpreter.runAlias(1, "W", "a  bc\tc 4 5 6 7 8 9 ten eleven twelve");
    // Only blanks separate words. The tab stays inside word 1, "bc\tc", so "ten" is word 8 and
    // word 9 takes the whole remainder, "eleven twelve". The doubled blank makes no empty word,
    // and index 10 reads as NULL.
    EXPECT_EQ(take(), (Lines{"a", "eleven twelve", "c", "0"}));
}

TEST_F(Scripts, HooksAnswerOnTheEventsConnectionAndTimersRun) {
    load("t.txt", R"(
        void pong() { raw_print("PRIVMSG ", CONST_FROM, " :pong ", ArgList[1], "\n"); halt_hooks(); }
        void later() { raw_print("PING ", 7, '\n'); }
        main() { add_hook("privmsg", 10, pong); add_hook("privmsg", 51, pong); add_timer(1, 2, 1, later); }
    )");
    EXPECT_EQ(host.statusTexts(), (Lines{"*** Timer #1 added.", "*** Script \"t.txt\" loaded."}));
    // The second add_hook, at 51, leaves no entry and prints no line. The name of the first was
    // upper-cased on the way in.
    ASSERT_EQ(host.hooks.size(), 1u);
    EXPECT_EQ(host.hooks[0].name, "PRIVMSG");
    EXPECT_EQ(host.hooks[0].function.functionName, "pong");
    interpreter.setConstant(script::ScriptConstant::From, "bob");

    // The script was loaded on connection 1 but the event is on 2, and raw_print must answer on 2.
    // It joins its arguments into one send, where print gives each its own line.
    host.dispatch(interpreter, 2, HookList::Server, "PRIVMSG", {"me", "ping"});
    EXPECT_EQ(host.sent, (std::vector<Line>{{2, "PRIVMSG bob :pong ping\n"}}));
    EXPECT_TRUE(host.hooksHalted);

    // Timers are keyed by connection and number. The fake host only stores them, so the test runs
    // the function itself.
    const auto& timer = host.timers.at({1, 1});
    EXPECT_EQ(timer.repetitions, 2);
    interpreter.runTimer(1, timer.function);
    EXPECT_EQ(host.sent.back(), (Line{1, "PING 7\n"}));

    take();
    interpreter.unload(1, "t.txt");
    EXPECT_EQ(take(), (Lines{"*** \"t.txt\" unloaded."}));
    EXPECT_TRUE(host.hooks.empty());
    EXPECT_TRUE(host.timers.empty());
    interpreter.unload(1, "t.txt");
    EXPECT_EQ(take(), (Lines{"*** err: script t.txt has not been loaded."}));
}

TEST_F(Scripts, HookRegistrationFollowsTheLists) {
    load("t.txt", R"(
        void f() { print(ArgList[0]); print(ArgList[0]-); }
        main() {
            add_ctcp_hook("version", 5, f); add_raw_hook(5, f); add_dcc_hook("chat", 5, f);
            print(remove_hook("PRIVMSG", 10)); add_hook("privmsg", 10, f);
            print(remove_hook("privmsg", 10), remove_hook("PRIVMSG", 10), remove_hook("PRIVMSG", 10));
            print(remove_dcc_hook("CHAT", 5), remove_raw_hook(6));
        }
    )");
    // add_hook upper-cases the name but remove_hook compares it as written. So "privmsg" gives -1,
    // "PRIVMSG" then gives 1, and a repeat gives -1 because the hook has gone. The raw hook was
    // added at 5, so removing 6 fails.
    EXPECT_EQ(host.statusTexts(), (Lines{"-1", "-1", "1", "-1", "1", "-1", "*** Script \"t.txt\" loaded."}));
    take();
    host.dispatch(interpreter, 1, HookList::Ctcp, "VERSION", script::splitWords("a b"));
    host.dispatch(interpreter, 1, HookList::Raw, "NONE", {});
    // A raw hook sees no words.
    EXPECT_EQ(take(), (Lines{"a", "a b"}));
}

TEST_F(Scripts, AnUndeclaredReadHaltsEveryScriptUntilTheNextLoad) {
    load("a.txt", "void hook() { print(x); } main() { add_hook(\"PRIVMSG\", 10, hook); }");
    load("b.txt", "void other() { print(1); } main() { add_hook(\"PRIVMSG\", 20, other); }");
    take();
    host.dispatch(interpreter, 1, HookList::Server, "PRIVMSG", {"#c", "hi"});
    EXPECT_EQ(take(),
              (Lines{"*** Symbol x undeclared.  Script execution halted.", "*** \"a.txt\" unloaded."}));
    // Only the script that made the bad read is unloaded. b.txt keeps its hook, and it is the
    // halted flag that silences it below.
    EXPECT_EQ(interpreter.loadedScripts(), (Lines{"b.txt"}));
    EXPECT_TRUE(interpreter.halted());

    host.dispatch(interpreter, 1, HookList::Server, "PRIVMSG", {"#c", "hi"});
    EXPECT_TRUE(take().empty());

    // Any successful load clears the flag, after which the hook of b.txt answers again without
    // being reloaded.
    load("c.txt", "main() { print(0); }");
    EXPECT_FALSE(interpreter.halted());
    take();
    host.dispatch(interpreter, 1, HookList::Server, "PRIVMSG", {"#c", "hi"});
    EXPECT_EQ(take(), (Lines{"1"}));
}

TEST_F(Scripts, AHaltDuringLoadLeavesNoLoadedLine) {
    EXPECT_EQ(load("t.txt", "main() { print(nothing); }"),
              (Lines{"*** Symbol nothing undeclared.  Script execution halted.", "*** \"t.txt\" unloaded."}));
    EXPECT_TRUE(interpreter.loadedScripts().empty());
}

TEST_F(Scripts, MainIsTakenFromTheLoadingScriptOnly) {
    load("a.txt", "main() { print(1); }");
    // a.txt still has a main registered. Were main looked up by name alone, it would run here and
    // print 1.
    EXPECT_EQ(load("b.txt", "void f() { print(0); }"),
              (Lines{"*** No reference to function main.", "*** \"b.txt\" unloaded."}));
}

TEST_F(Scripts, TheVariablesOfMainGoWhenItEnds) {
    load("a.txt", "main() { int i = 5; }");
    // If the i of a.txt had survived its main, this declaration would report that the integer
    // already exists.
    EXPECT_EQ(load("b.txt", "main() { int i = 7; print(i); }"), (Lines{"7", "*** Script \"b.txt\" loaded."}));
}

TEST_F(Scripts, GlobalsShadowAndReappear) {
    load("a.txt", "int g = 1; main() { g++; }");
    load("b.txt", "int g = 2; void show() { print(g); } main() { add_alias(\"show\", show); }");
    take();
    interpreter.runAlias(1, "SHOW", "");
    interpreter.unload(1, "b.txt");
    load("c.txt", "main() { print(g); }");
    // load() cleared the alias output, so this 2 is printed by c.txt. It is the g of a.txt, raised
    // from 1 by its main and visible again now that the g of b.txt is gone.
    EXPECT_EQ(host.statusTexts(), (Lines{"2", "*** Script \"c.txt\" loaded."}));
}

TEST_F(Scripts, AScriptThatUnloadsItselfGoesWhenItsEvaluationEnds) {
    // The unload is only noted while main runs, so kept is still there to print. It takes effect
    // when the evaluation ends, and no "loaded" line follows.
    EXPECT_EQ(load("t.txt", R"(int kept = 3; main() { parse_command("/unload t.txt"); print(kept); })"),
              (Lines{"3", "*** \"t.txt\" unloaded."}));
    EXPECT_TRUE(interpreter.loadedScripts().empty());

    load("h.txt", R"(
        string said = "still here";
        void bye() { parse_command("/unload h.txt"); print(said); print(CONST_FROM); }
        main() { add_hook("PRIVMSG", 10, bye); add_timer(3, 0, 5, bye); }
    )");
    take();
    host.dispatch(interpreter, 1, HookList::Server, "PRIVMSG", {});
    // CONST_FROM was never set here, so it is NULL and prints no line. The hook and the timer go
    // together with the script, after bye has finished.
    EXPECT_EQ(take(), (Lines{"still here", "*** \"h.txt\" unloaded."}));
    EXPECT_TRUE(host.hooks.empty());
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(Scripts, AnAliasRunThroughItselfIsAbandonedInsteadOfOverflowing) {
    load("t.txt", R"(void j() { parse_command("/join #x"); } main() { add_alias("JOIN", j); })");
    take();
    interpreter.runAlias(1, "JOIN", "#x");
    EXPECT_EQ(take(), (Lines{"*** Script calls nested too deeply.  Evaluation abandoned."}));
    // Each level sends one /join, which the alias catches again, so the host sees 200 commands
    // before the guard ends the run. The guard has to count across command round trips, not just
    // direct calls.
    EXPECT_EQ(host.commands.size(), 200u);
}

TEST_F(Scripts, ALoadFromAScriptCommandIsRefusedHoweverItIsSpelt) {
    // The stream is a temporary, so it closes at the end of this statement and the file is
    // complete before anything loads it.
    std::ofstream((std::filesystem::temp_directory_path() / "velloran-nested.txt").string())
        << "main() { print(0); }\n";
    const std::string path = (std::filesystem::temp_directory_path() / "velloran-nested.txt").string();
    EXPECT_EQ(load("t.txt",
                   "main() { parse_command(\"/lo " + path + "\"); parse_command(\"/LOAD " + path + "\"); }"),
              (Lines{"*** Nested /load commands are not allowed.",
                     "*** Nested /load commands are not allowed.", "*** Script \"t.txt\" loaded."}));
    take();
    // The same path loads once no script is running, so the refusal above came from the nesting
    // and not from the file.
    interpreter.load(1, path);
    EXPECT_EQ(take(), (Lines{"0", "*** Script \"" + path + "\" loaded."}));
    std::filesystem::remove(path);
}

TEST_F(Scripts, LoadRefusals) {
    EXPECT_EQ(load("internal_VelloranVariable", "main() { }"),
              (Lines{"*** Invalid filename.  Please rename your script."}));
    take();
    interpreter.load(1, "no-such-script-file.txt");
    EXPECT_EQ(take(), (Lines{"*** No such filename \"no-such-script-file.txt\""}));
}

TEST_F(Scripts, AnAliasRunFromAFunctionLeavesTheFunctionsContextAlone) {
    load("t.txt", R"(
        void inner() { print(ArgList[0]); }
        void outer() { int mine = 4; parse_command("/inner x"); print(mine, ArgList[0]); }
        main() { add_alias("inner", inner); add_alias("outer", outer); }
    )");
    take();
    interpreter.runAlias(1, "OUTER", "y");
    // "/inner x" runs in the middle of outer with words of its own. Afterwards outer must still
    // see its local 4 and its own word "y", so the word list is restored when the nested alias
    // ends.
    EXPECT_EQ(take(), (Lines{"x", "4", "y"}));
    EXPECT_EQ(interpreter.loadedScripts(), (Lines{"t.txt"}));
}

TEST_F(Scripts, StatusLinesGoToTheTypedConnectionWhileActsGoToTheEvents) {
    host.channels[{2, "#two"}] = {{"zed"}};
    load("t.txt", R"(
        void tick() { print(nick("#two", 1)); raw_print("X\n"); parse_command("/who"); remove_timer(4); add_timer(5, 1, 1, tick); }
        main() { add_timer(4, 0, 9, tick); }
    )");
    take();
    interpreter.setCurrentConnection(1);
    interpreter.runTimer(2, {"t.txt", "tick"});
    // The timer runs on connection 2 while 1 is current. print goes to 1, but nick reads the
    // channels of 2, and the timer message, the raw send and the command all go to 2.
    EXPECT_EQ(host.status, (std::vector<Line>{{1, "zed"}, {2, "*** Timer #5 added."}}));
    EXPECT_EQ(host.sent, (std::vector<Line>{{2, "X\n"}}));
    EXPECT_EQ(host.commands, (std::vector<Line>{{2, "/who"}}));
    EXPECT_EQ(host.timers.count({1, 4}), 1u);  // the timer of connection 1 stays
}

TEST_F(Scripts, SendsToAGoneConnectionDoNothing) {
    host.live.erase(2);
    load("t.txt",
         R"(void f() { raw_print("X\n"); print(c_nick("#a") == NULL); } main() { add_hook("JOIN", 5, f); })");
    take();
    host.dispatch(interpreter, 2, HookList::Server, "JOIN", {});
    EXPECT_TRUE(host.sent.empty());
    // The 1 is the comparison with NULL coming out true: a query on the missing connection gives
    // NULL and the script carries on.
    EXPECT_EQ(take(), (Lines{"1"}));
}

TEST_F(Scripts, ConstantsReadLikeGlobals) {
    interpreter.setConstant(script::ScriptConstant::FullMask, "bob!b@host");
    interpreter.setConstant(script::ScriptConstant::CTime, 1234);
    // Unset constants differ by type: CONST_AWAY prints 0, while CONST_MYNICK is NULL, which the
    // second "0" confirms.
    EXPECT_EQ(
        load(
            "t.txt",
            "main() { print(CONST_FULLMASK, CONST_CTIME, CONST_AWAY); if (CONST_MYNICK == NULL) print(0); }"),
        (Lines{"bob!b@host", "1234", "0", "0", "*** Script \"t.txt\" loaded."}));
}

}  // namespace
