#include "support/child_process.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

/// Whether a process is gone; a zombie waiting for its parent to collect it counts as gone.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    // pid (name) state ...: names here hold no spaces.
    return !(stat >> field >> field >> field) || field == "Z";
}

/// Starts a shell that leaves a long sleep in the background, and returns the sleep's process id.
pid_t startSleeper(support::ChildProcess& shell) {
    EXPECT_TRUE(shell.started()) << shell.startError();
    EXPECT_TRUE(shell.waitForOutput("\n"));
    return static_cast<pid_t>(std::stol(shell.standardOutput()));
}

const std::vector<std::string> kSleeper{"-c", "sleep 1000 & echo $!; wait"};

TEST(ChildProcess, CollectsBothStreamsTheExitStatusAndTheEnvironment) {
    support::ChildProcess child("sh", {"-c", "echo \"out $VELLORAN_PROBE\"; echo err >&2; exit 3"},
                                {.environment = {{"VELLORAN_PROBE", "set"}}});
    ASSERT_TRUE(child.started()) << child.startError();
    EXPECT_EQ(child.waitForExit(), 3);
    EXPECT_TRUE(child.waitForOutput("err\n"));
    EXPECT_EQ(child.standardOutput(), "out set\n");
    EXPECT_EQ(child.standardError(), "err\n");
}

TEST(ChildProcess, SaysWhenAProgramCannotStart) {
    support::ChildProcess missing("velloran-no-such-program", {});
    EXPECT_FALSE(missing.started());
    EXPECT_NE(missing.startError(), "");
    support::TempProfile folder;
    ASSERT_TRUE(folder.write("not-executable", "#!/bin/sh\n"));
    support::ChildProcess refused(folder.path("not-executable").string(), {});
    EXPECT_FALSE(refused.started());
    EXPECT_NE(refused.startError().find("Permission denied"), std::string::npos) << refused.startError();
}

TEST(ChildProcess, EndsItsWholeProcessGroup) {
    pid_t sleeper;
    {
        support::ChildProcess shell("sh", kSleeper);
        sleeper = startSleeper(shell);
        EXPECT_TRUE(shell.running());
    }
    EXPECT_TRUE(support::waitFor([&] { return gone(sleeper); }));
}

TEST(ChildProcessDeathTest, DiesWithTheTestProgram) {
    support::TempProfile folder;
    const std::string record = folder.path("pid").string();
    // The child test program starts a server-like process, notes its id and dies without cleaning up.
    EXPECT_EXIT(
        {
            support::ChildProcess survivor("sleep", {"1000"});
            std::ofstream(record) << survivor.pid();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const pid_t survivor = static_cast<pid_t>(std::stol(folder.read("pid")));
    EXPECT_TRUE(support::waitFor([&] { return gone(survivor); }));
}

}  // namespace
