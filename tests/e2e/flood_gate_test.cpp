// The flood gate in the running program: a server that does not pace its lines delivers a burst
// from one sender, which is muted from its tenth line on, while an excluded service is only told;
// a burst from many senders opens only a few windows and gets only a few answers.

#include "running_client.h"

#include "support/scripted_server.h"
#include "support/wait_for.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace {

class FloodGate : public e2e::RunningClient {
protected:
    /// Every log the program wrote, one after another.
    std::string allLogs() const {
        std::string text;
        const std::filesystem::path logs = profile.path() / "logs";
        if (!std::filesystem::exists(logs)) {
            return text;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(logs)) {
            if (entry.is_regular_file()) {
                text += profile.read(std::filesystem::relative(entry.path(), profile.path()).string());
            }
        }
        return text;
    }
    /// The titles of the program's top-level windows that begin with `prefix`.
    int windowsTitled(const std::string& prefix) const {
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand({"list"}));
        if (!process.waitForExit(std::chrono::seconds(60))) {
            return -1;
        }
        int count = 0;
        std::istringstream titles(process.standardOutput());
        for (std::string title; std::getline(titles, title);) {
            count += title.starts_with(prefix);
        }
        return count;
    }
};

TEST_F(FloodGate, MutesABurstFromOneSenderAndOnlyTellsOfAnExcludedOne) {
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();

    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser bob ChanServ erin"));

    // All in one write, so that the whole burst arrives well inside the gate's two seconds.
    std::string burst;
    for (int i = 1; i <= 12; ++i) {
        burst += ":bob!b@h PRIVMSG #c :flood " + std::to_string(i) + "\r\n";
        burst += ":ChanServ!s@services PRIVMSG #c :service " + std::to_string(i) + "\r\n";
    }
    server.sendRaw(burst);
    server.send(":erin!e@h PRIVMSG #c :after the flood");

    const auto channelLog = [&] { return profile.read("logs/IRC/#c.log"); };
    ASSERT_TRUE(support::waitFor([&] { return channelLog().find("after the flood") != std::string::npos; }))
        << channelLog();
    const std::string shown = channelLog();
    EXPECT_NE(shown.find("flood 9"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("flood 10"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("flood 12"), std::string::npos) << shown;
    EXPECT_NE(shown.find("service 12"), std::string::npos) << shown;
    EXPECT_TRUE(support::waitFor([&] {
        const std::string logs = allLogs();
        return logs.find("*** Flood detected from bob. Ignoring for 15 seconds.") != std::string::npos &&
               logs.find("*** Flood detected from ChanServ. NOT IGNORING due to EXCLUSION.") !=
                   std::string::npos;
    })) << allLogs();

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(server.expectPrefix("QUIT"));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

TEST_F(FloodGate, ManySendersOpenOnlyAFewWindowsAndGetOnlyAFewAnswers) {
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();
    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser"));

    std::string burst;
    for (int i = 0; i < 30; ++i) {
        burst +=
            ":stranger" + std::to_string(i) + "!s@h PRIVMSG vellouser :hello " + std::to_string(i) + "\r\n";
    }
    for (int i = 0; i < 200; ++i) {
        burst += ":asker" + std::to_string(i) + "!a@h PRIVMSG #c :\1VERSION\1\r\n";
    }
    // Answered only once everything before it has been handled.
    burst += "PING :after.the.flood\r\n";
    server.sendRaw(burst);
    ASSERT_TRUE(server.expect("PONG after.the.flood"));

    int answers = 0;
    for (const std::string& line : server.received()) {
        answers += line.starts_with("NOTICE asker");
    }
    EXPECT_GE(answers, 1);
    // A few every two seconds, however long the burst took.
    EXPECT_LE(answers, 12);
    EXPECT_EQ(windowsTitled("stranger"), 10);
    ASSERT_TRUE(typist({"type", "#c", "still heard"}));
    EXPECT_TRUE(server.expect("PRIVMSG #c :still heard"));
    EXPECT_TRUE(support::waitFor([&] {
        return allLogs().find("*** Flood detected: too many new query windows.") != std::string::npos;
    })) << allLogs();

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(server.expectPrefix("QUIT"));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

}  // namespace
