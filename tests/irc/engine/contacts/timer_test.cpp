/*
 * Drives timers through typed /timer lines and direct calls, against a clock that the test moves
 * by hand. Typed text adds, lists, updates or removes entries in `timers`; a pass at a later time
 * then hands the commands of due timers to `runner`, which records them. Status lines are checked
 * in the order they appeared, so a test must consume or forget earlier ones before it checks for
 * silence.
 */
#include "command_fixture.h"

namespace irc::test {
namespace {

class Timers : public ContactCommands {
protected:
    // Seconds count from `start`, not from the previous pass: passAt(2) after passAt(1) moves the
    // clock on by one second.
    void passAt(std::int64_t seconds) {
        env.clock = start + seconds;
        timers.pass(runner, env.clock);
    }
    // Clears the record after comparing, so the next call sees just the commands run since this
    // one. The status text fits only a timer with key 1.
    void expectRun(const std::vector<std::string>& commands) {
        env.expectStatus("*** Timer #1 activated.");
        EXPECT_EQ(runner.commands, commands);
        runner.commands.clear();
    }

    std::int64_t start = env.clock;
};

TEST_F(Timers, RunTheirCommandsInOrderAsOftenAsAskedAndThenGo) {
    type("/timer 1 3 1 /msg #a one|/msg #a two");
    env.expectStatus("*** Timer #1 added.");
    passAt(0);
    EXPECT_TRUE(env.noStatus());
    for (int second = 1; second <= 3; ++second) {
        passAt(second);
        expectRun({"/msg #a one", "/msg #a two"});
    }
    passAt(10);
    EXPECT_TRUE(env.noStatus());
    EXPECT_TRUE(timers.empty());
    type("/timer");
    env.expectStatus("*** Timer    Seconds    Reps    Command");
    EXPECT_TRUE(env.noStatus());
}

TEST_F(Timers, AreListedUpdatedAndRemovedByTheirKey) {
    type("/timer 7 3 10 /echo hi");
    env.clock += 4;
    type("/timer");
    env.forget();
    type("/timer");
    env.expectStatus("*** Timer    Seconds    Reps    Command");
    // Four of the ten seconds have gone by, so 6 remain; no pass has run, so all 3 repetitions are
    // left.
    env.expectStatus("*** 7        6    3    ");
    env.expectStatus("                /echo hi");

    type("/timer 7 2 5 /echo again");
    env.expectStatus("*** Timer 7 updated and reset.");
    EXPECT_EQ(timers.all().size(), 1u);

    // With 2 as the second argument the removal finds nothing and stays silent; the timer is still
    // there for -07 below.
    type("/timer -7", 2);
    EXPECT_TRUE(env.noStatus());
    type("/timer -x");
    EXPECT_TRUE(env.noStatus());
    type("/timer -07");
    env.expectStatus("*** Timer 7 removed.");
    type("/timer -7");
    EXPECT_TRUE(env.noStatus());
}

TEST_F(Timers, RefuseCountsAndIntervalsBelowOne) {
    for (const char* line :
         {"/timer 1 0 10 /msg x hi", "/timer 1 -3 10 /msg x hi", "/timer 1 3 -1 /msg x hi", "/timer 1 3"}) {
        type(line);
        env.expectStatus("*** Syntax: TIMER [id] [reps] [interval] [command{|command...}]");
    }
    type("/timer 1 3 10 |  |");
    EXPECT_TRUE(env.noStatus());
    EXPECT_TRUE(timers.empty());
}

TEST_F(Timers, OutliveAReconnectButNotTheirConnection) {
    // Only scripts make timers without an end.
    timers.addCommands(runner, env.clock, 1, kConnection, 0, 1, "/echo forever");
    env.expectStatus("*** Infinite timer #1 added.");
    // A reconnect keeps the connection's id, and with it the timer.
    passAt(1);
    expectRun({"/echo forever"});
    env.dropConnection(kConnection);
    passAt(2);
    EXPECT_TRUE(env.noStatus());
    EXPECT_TRUE(timers.empty());
}

TEST_F(Timers, MayRemoveThemselvesWhileTheyRun) {
    // The timer is removed while its own command list is running, yet the second command must
    // still reach the runner.
    type("/timer 1 5 1 /timer -1|/echo after");
    env.forget();
    passAt(1);
    env.expectStatus("*** Timer #1 activated.");
    env.expectStatus("*** Timer 1 removed.");
    EXPECT_EQ(runner.commands, (std::vector<std::string>{"/timer -1", "/echo after"}));
    EXPECT_TRUE(timers.empty());
}

TEST_F(Timers, AResetFromWhatTheyRunStartsTheirCountAfresh) {
    // The command is itself a /timer line for key 1. The run that replaces the entry is not taken
    // off the new count, so the listing shows 2 repetitions, not 1.
    type("/timer 1 2 1 /timer 1 2 1 /echo again");
    passAt(1);
    env.forget();
    type("/timer");
    env.expectStatus("*** Timer    Seconds    Reps    Command");
    env.expectStatus("*** 1        1    2    ");
    env.expectStatus("                /echo again");
}

TEST_F(Timers, ScriptTimersGoWithTheirScript) {
    timers.addScript(runner, env.clock, 3, kConnection, 2, 1, "tick", "a.txt");
    timers.addScript(runner, env.clock, 4, kConnection, 2, 1, "tock", "b.txt");
    passAt(1);
    // Both are due in the same pass, and the one added last runs first.
    EXPECT_EQ(runner.commands, (std::vector<std::string>{"script tock", "script tick"}));
    timers.removeScript("a.txt");
    // One of two repetitions is used up, so "tick" went because of its file name, not because it
    // had run out.
    ASSERT_EQ(timers.all().size(), 1u);
    EXPECT_EQ(timers.all().front().functionName, "tock");
}

}  // namespace
}  // namespace irc::test
