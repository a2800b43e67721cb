// The main road through the running program: velloran.exe with talk.dll and irc.dll under Wine,
// against a real ngIRCd, with a second client as the other person.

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

const fs::path kBuild = VELLORAN_WIN64_BUILD;
const fs::path kHost = kBuild / "host" / "velloran.exe";
const fs::path kTypist = kBuild / "tests" / "e2e" / "typist.exe";

/// The host's "Chat > Away" menu command.
constexpr int kAwayCommand = 41006;

constexpr std::chrono::milliseconds kTypistPatience{std::chrono::seconds(60)};

/// Runs the typist under Wine and says whether it did what it was asked.
bool typist(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kTypist.string());
    support::ChildProcess process(VELLORAN_WINE_EXEC, arguments);
    const auto status = process.waitForExit(kTypistPatience);
    return status && *status == 0;
}

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "the program's windows need an X display";
        }
        for (const fs::path& needed :
             {kHost, kTypist, kBuild / "talk" / "talk.dll", kBuild / "irc" / "irc.dll"}) {
            if (!fs::exists(needed)) {
                GTEST_SKIP() << needed << " is not built (build the win64 preset first)";
            }
        }
    }

    /// Starts the host on the profile, as `tools/launch` would.
    void startHost() {
        host = std::make_unique<support::ChildProcess>(
            VELLORAN_WINE_EXEC,
            std::vector<std::string>{kHost.string(), "--profile", "Z:" + profile.path().string()});
        ASSERT_TRUE(host->started()) << host->startError();
    }

    support::TempProfile profile;
    std::unique_ptr<support::ChildProcess> host;
};

TEST_F(MainRoad, RegistersJoinsTalksAndSignsOff) {
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(bob.connect(server.host(), server.port()));
    ASSERT_TRUE(bob.registerAs("bob"));
    ASSERT_TRUE(bob.join("#velloran"));

    ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n"));
    ASSERT_TRUE(profile.write("talk.ini", "[Initial Window Setup]\r\nShow Status Windows=1\r\n"));
    startHost();

    // Registration: the server knows the user by the engine's USER and NICK. A line typed while
    // the program is still starting may go nowhere: it is typed again until the server has the user.
    const auto registered = [&] { return server.log().find("vellouser") != std::string::npos; };
    constexpr int kAttempts = 6;
    for (int attempt = 0; attempt < kAttempts && !registered(); ++attempt) {
        ASSERT_TRUE(
            typist({"type", "Console", "/server " + server.host() + " " + std::to_string(server.port())}));
        support::waitFor(registered, std::chrono::seconds(15));
    }
    ASSERT_TRUE(registered()) << server.log();
    bob.sendLine("WHOIS vellouser");
    EXPECT_TRUE(bob.expectLine(R"(311 bob vellouser ~?velloran 127\.0\.0\.1 \* :Velloran)"));

    // Join, talk both ways.
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    ASSERT_TRUE(bob.expectLine(R"(^:vellouser!\S+ JOIN :?#velloran)"));
    ASSERT_TRUE(typist({"type", "#velloran", "hello bob"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG #velloran :hello bob$)"));
    bob.say("#velloran", "hi vellouser");
    EXPECT_TRUE(support::waitFor([&] {
        return profile.read("logs/IRC/#velloran.log").find("hi vellouser") != std::string::npos;
    })) << profile.read("logs/IRC/#velloran.log");

    // Another member's join, nick change, part and quit show in the channel window.
    const auto channelLogHas = [&](const std::string& text) {
        return support::waitFor(
            [&] { return profile.read("logs/IRC/#velloran.log").find(text) != std::string::npos; });
    };
    support::IrcClient ada;
    ASSERT_TRUE(ada.connect(server.host(), server.port()));
    ASSERT_TRUE(ada.registerAs("ada"));
    ASSERT_TRUE(ada.join("#velloran"));
    EXPECT_TRUE(channelLogHas("*** ada (")) << profile.read("logs/IRC/#velloran.log");
    EXPECT_TRUE(channelLogHas("has joined channel #velloran")) << profile.read("logs/IRC/#velloran.log");
    ada.sendLine("NICK adele");
    EXPECT_TRUE(channelLogHas("*** ada is now known as adele")) << profile.read("logs/IRC/#velloran.log");
    ada.sendLine("PART #velloran");
    EXPECT_TRUE(channelLogHas("*** adele has left #velloran")) << profile.read("logs/IRC/#velloran.log");
    ada.sendLine("JOIN #velloran");
    ASSERT_TRUE(ada.expectLine(R"(^:adele!\S+ JOIN :?#velloran)"));
    ada.quit("gone home");
    EXPECT_TRUE(channelLogHas("*** Signoff: adele")) << profile.read("logs/IRC/#velloran.log");

    // A private message opens a query window, which answers.
    bob.say("vellouser", "psst");
    ASSERT_TRUE(typist({"wait", "bob"}));
    ASSERT_TRUE(typist({"type", "bob", "hey there"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG bob :hey there$)"));

    // The host's Away action marks the user away on the server.
    ASSERT_TRUE(typist({"command", "Velloran", std::to_string(kAwayCommand)}));
    bob.sendLine("WHOIS vellouser");
    EXPECT_TRUE(bob.expectLine("301 bob vellouser :"));

    // A new nick, a part, a join again and a kick.
    ASSERT_TRUE(typist({"type", "#velloran", "/nick vellonew"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ NICK :?vellonew$)"));
    ASSERT_TRUE(typist({"type", "#velloran", "/part"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellonew!\S+ PART #velloran)"));
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellonew!\S+ JOIN :?#velloran)"));
    bob.sendLine("KICK #velloran vellonew :out you go");
    EXPECT_TRUE(bob.expectLine(R"(KICK #velloran vellonew :out you go)"));
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellonew!\S+ JOIN :?#velloran)"));

    // Closing the program signs off from the server, and it ends well within the wait.
    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellonew!\S+ QUIT :)"));
    const auto status = host->waitForExit(std::chrono::seconds(30));
    EXPECT_TRUE(status.has_value()) << host->output();
    const std::string ini = profile.read("irc.ini");
    EXPECT_NE(ini.find("last_server=127.0.0.1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("username=velloran"), std::string::npos) << ini;
    const std::string query = profile.read("logs/IRC/bob.log");
    EXPECT_NE(query.find("psst"), std::string::npos) << query;
}

}  // namespace
