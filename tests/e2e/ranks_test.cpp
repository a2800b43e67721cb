// The running program on a server of today's kind (InspIRCd): members of five ranks, modes with
// parameters the program does not know, a line to the channel's operators, and a friend whose
// ident the server could not confirm.

#include "running_client.h"

#include "support/inspircd.h"
#include "support/irc_client.h"
#include "support/wait_for.h"

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace {

class Ranks : public e2e::RunningClient {
protected:
    /// True once a line the client received matches `pattern`; fails nothing.
    static bool received(const support::IrcClient& client, const std::string& pattern) {
        const std::regex wanted(pattern);
        for (const std::string& line : client.received()) {
            if (std::regex_search(line, wanted)) {
                return true;
            }
        }
        return false;
    }
    /// The channel window's operator and non-operator counters, as "ops/others".
    std::string counters(const std::string& window) const {
        const std::string texts = controlTexts(window);
        std::vector<std::string> numbers;
        std::size_t start = 0;
        while (start < texts.size()) {
            const std::size_t end = texts.find('\n', start);
            std::string line = texts.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                numbers.push_back(line);
            }
            start = end == std::string::npos ? texts.size() : end + 1;
        }
        return numbers.size() == 2 ? numbers[0] + "/" + numbers[1] : texts;
    }
    /// Each look at the window runs a program under Wine: the counters get a longer wait.
    bool countersBecome(const std::string& window, const std::string& wanted) const {
        return support::waitFor([&] { return counters(window) == wanted; }, std::chrono::seconds(90));
    }
    bool logHas(const std::string& text) const {
        return support::waitFor(
            [&] { return profile.read("logs/IRC/#ranks.log").find(text) != std::string::npos; });
    }
};

TEST_F(Ranks, FiveRanksModesAStatusLineAndAFriendWithAnUnconfirmedIdent) {
    support::Inspircd server;
    ASSERT_TRUE(server.running());
    // "op" makes the channel and hands out the other ranks.
    support::IrcClient op;
    ASSERT_TRUE(e2e::joinAsOther(op, server, "op", "#ranks"));
    std::vector<std::unique_ptr<support::IrcClient>> others;
    for (const char* nick : {"owner", "admin", "half", "voice", "plain", "newbie", "joe"}) {
        others.push_back(std::make_unique<support::IrcClient>());
        ASSERT_TRUE(e2e::joinAsOther(*others.back(), server, nick, "#ranks"));
    }
    op.sendLine("MODE #ranks +qahv owner admin half voice");
    ASSERT_TRUE(op.expectLine(R"(MODE #ranks \+qahv owner admin half :?voice$)"));

    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();
    ASSERT_TRUE(
        typist({"type", "Console", "/server " + server.host() + " " + std::to_string(server.port())}));
    ASSERT_TRUE(support::waitFor(
        [&] {
            op.sendLine("ISON vellouser");
            return received(op, " 303 op :vellouser$");
        },
        std::chrono::seconds(60)))
        << server.log();
    ASSERT_TRUE(typist({"type", "Console", "/join #ranks"}));
    ASSERT_TRUE(op.expectLine(R"(^:vellouser!~\S+ JOIN :?#ranks)"));
    ASSERT_TRUE(typist({"wait", "#ranks"}));

    // Names "~owner &admin @op %half +voice plain newbie joe" and the user: the three above
    // half-operator are the operators.
    EXPECT_TRUE(countersBecome("#ranks", "3/6")) << counters("#ranks");

    // Ranks and a parameter mode the program has no name for, in one change.
    op.sendLine("MODE #ranks +qvH newbie plain 10:1d");
    EXPECT_TRUE(countersBecome("#ranks", "4/5")) << counters("#ranks");

    // Made an operator, the user is among those a line to the channel's operators reaches: it
    // shows in the channel and its log, marked.
    op.sendLine("MODE #ranks +o vellouser");
    EXPECT_TRUE(countersBecome("#ranks", "5/4")) << counters("#ranks");
    op.say("@#ranks", "for operators only");
    EXPECT_TRUE(logHas("<op:@#ranks> for operators only")) << profile.read("logs/IRC/#ranks.log");

    // A friend added by nick, whose ident carries the "~", is opped on rejoin.
    support::IrcClient& joe = *others.back();
    ASSERT_TRUE(typist({"type", "#ranks", "/addf joe", "/addc joe #ranks +a"}));
    joe.sendLine("PART #ranks");
    ASSERT_TRUE(joe.expectLine(R"(^:joe!\S+ PART :?#ranks)"));
    ASSERT_TRUE(joe.join("#ranks"));
    EXPECT_TRUE(joe.expectLine(R"(^:vellouser!\S+ MODE #ranks \+o :?joe$)"))
        << profile.read("logs/IRC/#ranks.log");

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(op.expectLine(R"(^:vellouser!\S+ QUIT :)"));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

}  // namespace
