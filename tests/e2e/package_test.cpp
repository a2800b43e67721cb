// The 32-bit package as a user unpacks it: velloran.exe with its plug-ins beside it, under 32-bit
// Wine, against a real ngIRCd. It starts, registers, joins, logs a line and quits.

#include "program_under_wine.h"
#include "support/child_process.h"
#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the packaged program from outside: the typist delivers input to its windows, while the
// results are read from the server's log, a second IRC client, the log file in the profile and the
// exit status. A typist run that succeeds says only that the input was delivered, so the effects
// are waited for separately.
const fs::path kPackage = VELLORAN_PACKAGE_DIR;
const fs::path kTypist = fs::path(VELLORAN_WIN32_BUILD) / "tests" / "e2e" / "typist.exe";

TEST(Package, StartsRegistersJoinsLogsAndQuits) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "the program's windows need an X display";
    }
    for (const char* file : {"velloran.exe", "talk.dll", "irc.dll", "servers.ini", "skin/skin.xml"}) {
        if (!fs::exists(kPackage / file)) {
            GTEST_SKIP() << kPackage / file << " is missing (run tools/package)";
        }
    }
    // A missing package skips the test, but with the package in place a missing typist fails it.
    ASSERT_TRUE(fs::exists(kTypist)) << kTypist << " is not built (build the win32 preset)";

    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    // Bob joins before the program starts, so that he is there to see its JOIN and QUIT.
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", "#velloran"));

    support::TempProfile profile;
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    const auto program = e2e::startProgram(kPackage / "velloran.exe", profile.path());
    support::ChildProcess& host = *program;
    ASSERT_TRUE(host.started()) << host.startError();

    // The typist's steps work on this program's windows only.
    const auto typist = [&](std::vector<std::string> arguments) {
        return e2e::typist(kTypist, profile.path(), std::move(arguments));
    };
    ASSERT_TRUE(e2e::registerFromConsole(kTypist, profile.path(), server)) << server.log() << host.output();
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    // Bob speaks only after this: a line sent before the program is in the channel would not reach
    // its log.
    ASSERT_TRUE(bob.expectLine(R"(^:vellouser!\S+ JOIN :?#velloran)"));
    bob.say("#velloran", "a line for the log");
    EXPECT_TRUE(support::waitFor([&] {
        return profile.read("logs/IRC/#velloran.log").find("a line for the log") != std::string::npos;
    })) << profile.read("logs/IRC/#velloran.log");

    ASSERT_TRUE(typist({"close", "Velloran"}));
    // The typist posts the close request and returns at once, so the quit and the exit are each
    // waited for.
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ QUIT :)"));
    const auto status = host.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << host.output();
    EXPECT_EQ(*status, 0) << host.output();
}

}  // namespace
