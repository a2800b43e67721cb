// The main road through the running program: velloran.exe with talk.dll and irc.dll under Wine,
// against a real ngIRCd, with a second client as the other person.

#include "dcc_peer.h"
#include "running_client.h"

#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

/// The host's "Chat > Away" menu command.
constexpr int kAwayCommand = 41006;

class MainRoad : public e2e::RunningClient {};

TEST_F(MainRoad, RegistersJoinsTalksAndSignsOff) {
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", "#velloran"));

    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();

    // Registration: the server knows the user by the engine's USER and NICK. A line typed while
    // the program is still starting may go nowhere: it is typed again until the server has the user.
    ASSERT_TRUE(registerFromConsole(server)) << server.log();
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
    // Until the program has read its own part, a join only brings the channel window forward.
    ASSERT_TRUE(typist({"gone", "#velloran"}));
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellonew!\S+ JOIN :?#velloran)"));
    bob.sendLine("KICK #velloran vellonew :out you go");
    EXPECT_TRUE(bob.expectLine(R"(KICK #velloran vellonew :out you go)"));
    ASSERT_TRUE(typist({"gone", "#velloran"}));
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
    // The empty console's settings stay under the name it opened with, though it has connected and
    // taken the server's name since.
    const std::string talkIni = profile.read("talk.ini");
    EXPECT_NE(talkIni.find("\nConsole="), std::string::npos) << talkIni;
    EXPECT_EQ(talkIni.find(std::string("\n") + support::Ngircd::kServerName), std::string::npos) << talkIni;
    EXPECT_EQ(talkIni.find("\n127.0.0.1"), std::string::npos) << talkIni;
}

TEST_F(MainRoad, FilesAndChatsGoBothWaysByDcc) {
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", ""));
    ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n"));
    // Files from anyone are taken without a question.
    ASSERT_TRUE(profile.write("talk.ini", "[File Transfers]\r\nAccept from non-contacts=0\r\n"));
    startHost();
    ASSERT_TRUE(registerFromConsole(server)) << server.log();
    bob.sendLine("WHOIS vellouser");
    ASSERT_TRUE(bob.expectLine("311 bob vellouser"));

    // Bob offers a file; it lands in the download folder, identical, with running acknowledgements.
    std::mt19937 generator(7);
    std::string bytes(1234567, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    e2e::DccPeer sender;
    const std::uint16_t port = sender.listen();
    bob.say("vellouser", "\001DCC SEND a.bin 2130706433 " + std::to_string(port) + " " +
                             std::to_string(bytes.size()) + "\001");
    ASSERT_TRUE(sender.accept());
    // Half the file at once, then the rest a little at a time until the status window shows a
    // share between none and all: its figures move while the bytes keep coming.
    const std::size_t half = bytes.size() / 2;
    ASSERT_TRUE(sender.send(std::string_view(bytes).substr(0, half)));
    std::atomic<bool> shownMidway{false};
    std::thread trickle([&] {
        constexpr std::size_t kPiece = 1024;
        std::size_t at = half;
        for (; at < bytes.size() && !shownMidway; at += kPiece) {
            if (!sender.send(std::string_view(bytes).substr(at, kPiece))) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        if (at < bytes.size()) {
            sender.send(std::string_view(bytes).substr(at));
        }
    });
    const std::regex midway(R"((^|\n)[1-9][0-9]?%\r?(\n|$))");
    shownMidway = support::waitFor(
        [&] { return std::regex_search(controlTexts("Incoming file transfer status"), midway); },
        std::chrono::seconds(60));
    trickle.join();
    EXPECT_TRUE(shownMidway) << controlTexts("Incoming file transfer status");
    EXPECT_EQ(sender.acknowledgedUpTo(static_cast<std::uint32_t>(bytes.size())), bytes.size());
    EXPECT_TRUE(support::waitFor([&] { return profile.read("downloads/IRC/vellouser/a.bin") == bytes; }));

    // A file the user names goes to bob: offered under its base name, sent whole.
    const std::string out = bytes.substr(0, 300000);
    ASSERT_TRUE(profile.write("out.bin", out));
    ASSERT_TRUE(typist({"type", "Console", "/dcc send bob Z:" + profile.path("out.bin").string()}));
    const auto fileOffer = bob.expectLine(R"(PRIVMSG bob :\x01DCC SEND out.bin 2130706433 (\d+) 300000\x01)");
    ASSERT_TRUE(fileOffer);
    e2e::DccPeer receiver;
    ASSERT_TRUE(receiver.connect(static_cast<std::uint16_t>(std::stoi(fileOffer->groups.at(1)))));
    std::string received;
    while (received.size() < out.size()) {
        const std::string piece = receiver.receive(65536);
        if (piece.empty()) {
            break;
        }
        received += piece;
        const auto count = static_cast<std::uint32_t>(received.size());
        const char ack[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                             static_cast<char>(count >> 8), static_cast<char>(count)};
        ASSERT_TRUE(receiver.send(std::string_view(ack, 4)));
    }
    EXPECT_TRUE(received == out) << received.size() << " bytes arrived";

    // A chat both ways: the offer, a line from bob, and a typed line with its line feed.
    ASSERT_TRUE(typist({"type", "Console", "/dcc chat bob"}));
    const auto offer = bob.expectLine(R"(PRIVMSG bob :\x01DCC CHAT chat 2130706433 (\d+)\x01)");
    ASSERT_TRUE(offer);
    e2e::DccPeer chat;
    ASSERT_TRUE(chat.connect(static_cast<std::uint16_t>(std::stoi(offer->groups.at(1)))));
    ASSERT_TRUE(chat.send("hello from bob\n"));
    ASSERT_TRUE(typist({"type", "Console", "/msg =bob hi there"}));
    EXPECT_EQ(chat.receive(100), "hi there\n");

    ASSERT_TRUE(typist({"close", "Velloran"}));
    const auto status = host->waitForExit(std::chrono::seconds(30));
    EXPECT_TRUE(status.has_value()) << host->output();
}

// Two programs in one display, with windows of the same titles: the typist's steps reach only the
// one started on the profile it is given.
TEST_F(MainRoad, TheTypistTouchesOnlyTheProgramOnItsProfile) {
    support::TempProfile otherProfile;
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(otherProfile));
    const auto other = e2e::startProgram(e2e::kHost, otherProfile.path());
    ASSERT_TRUE(other->started()) << other->startError();
    const auto typeIntoOther = [&](std::vector<std::string> arguments) {
        return e2e::typist(e2e::kTypist, otherProfile.path(), std::move(arguments));
    };
    ASSERT_TRUE(typeIntoOther({"wait", "Console"}));
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();
    ASSERT_TRUE(typist({"wait", "Console"}));

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
    // The other program still has its windows, and goes when it is closed itself.
    EXPECT_TRUE(typeIntoOther({"wait", "Console"}));
    ASSERT_TRUE(typeIntoOther({"close", "Velloran"}));
    EXPECT_TRUE(other->waitForExit(std::chrono::seconds(30)).has_value()) << other->output();
}

}  // namespace
