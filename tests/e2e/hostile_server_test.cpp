// A hostile server against the running program: 20,000 malformed lines on a registered connection
// that has joined a channel, after which the client must still answer PING and show chat; and a
// peer whose nick is a path, which no real server would let through.

#include "dcc_peer.h"
#include "running_client.h"

#include "support/scripted_server.h"
#include "support/wait_for.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr int kMalformedLines = 20'000;
constexpr int kLinesPerWrite = 250;
/// The flood and what the client answers to it pass through Wine's window messages.
constexpr std::chrono::seconds kFloodPatience{300};

/// Lines that a broken or hostile server sends: commands and numerics with parameters missing or
/// empty, numbers past any field, format directives, CTCP and markup cut short, zero bytes and
/// stray control bytes. None is from the user's own nick or names it as a target of a join, part,
/// kick or kill, and private messages come from one sender only, so that the client keeps its
/// channel and opens one query window at most; what it must survive is the text.
class MalformedLines {
public:
    std::string next() {
        const std::string_view shape = pick(kShapes);
        std::string line;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            if (shape[i] == '$' && i + 1 < shape.size()) {
                line += filler(shape[++i]);
            } else {
                line += shape[i];
            }
        }
        return line;
    }

private:
    static constexpr std::array<std::string_view, 40> kShapes = {
        "$s PRIVMSG #c :$t",
        "$s PRIVMSG #c :",
        "$s PRIVMSG #c",
        "$s PRIVMSG",
        "$s PRIVMSG  :$t",
        ":bob!b@h PRIVMSG vellouser :$t",
        ":bob!b@h PRIVMSG vellouser :\x01$c",
        "$s PRIVMSG #c :\x01$c",
        "$s NOTICE #c :\x01$c",
        "$s NOTICE vellouser :$t",
        "$s NOTICE",
        "$s JOIN",
        "$s JOIN :",
        "$s JOIN #c",
        "$s PART #c :$t",
        "$s PART",
        "$s QUIT :$t",
        "$s QUIT",
        "$s NICK",
        "$s NICK :",
        "$s NICK $n",
        "$s MODE #c $m",
        "$s MODE #c",
        "$s MODE",
        "$s TOPIC #c :$t",
        "$s TOPIC",
        "$s KICK #c",
        "$s KICK #c $n :$t",
        "$s KICK",
        ":hub.example.net $r vellouser $p",
        ":hub.example.net $r vellouser",
        ":hub.example.net $r",
        ":hub.example.net $r vellouser #c $N $N :$t",
        ":hub.example.net 005 vellouser $t",
        "$r $p",
        ":$t",
        ":",
        "$t",
        "$s \x01$c",
        "$z",
    };
    static constexpr std::array<std::string_view, 12> kSenders = {
        ":bob!b@h",        ":%s%n!%s@%n",   ":carol",           ":!@",       ": ",
        ":\x01!\x02@\x03", ":a!b",          ":hub.example.net", ":dave!d@h", ":$%s",
        ":x!y@z\x00w"sv,   ":<lbx\x01!u@h",
    };
    static constexpr std::array<std::string_view, 8> kNicks = {
        "carol", "%s%n", "", ":", "\x01", "dave\x00x"sv, "<<", "9999999999",
    };
    static constexpr std::array<std::string_view, 18> kTexts = {
        "%s%n%s%n%x%p",
        "\x03",
        "\x03"
        "12,",
        "\x03,99",
        "\x03"
        "99999999",
        "\x02\x1f\x16\x0f",
        "<lbx\x01",
        "<p:1.0:skin:\"smile\"",
        "<fc255",
        "<",
        "a\x00"
        "b"sv,
        "\x06\x06\t\r",
        "http://a.example/%s%n",
        "\x01",
        "hello",
        "99999999999999999999999999",
        "-2147483649",
        "\xff\xfe\x80",
    };
    static constexpr std::array<std::string_view, 10> kCtcp = {
        "ACTION",
        "ACTION %s%n",
        "VERSION",
        "PING",
        "PING 99999999999999999999",
        "DCC",
        "DCC SEND",
        "DCC SEND x 99999999999999999999 99999 -1",
        "DCC CHAT chat 1 999999",
        "TIME\x01\x01\x01",
    };
    static constexpr std::array<std::string_view, 8> kModes = {
        "+o", "+ov carol", "+l", "+l 99999999999999999999", "+k", "-o+v-b+l", "+b %s%n", "+++---",
    };
    static constexpr std::array<std::string_view, 30> kNumerics = {
        "005", "221", "301", "302", "303", "305", "306", "311", "312", "313",
        "317", "318", "319", "322", "324", "329", "331", "332", "333", "341",
        "352", "353", "366", "367", "368", "372", "401", "433", "999", "0",
    };
    static constexpr std::array<std::string_view, 8> kParameters = {
        "", ":", "#c", "#c :", "* :%s%n", "#c bob 99999999999999999999", "= #c :@ + @@+ %s%n", "bob b h * :",
    };
    static constexpr std::array<std::string_view, 4> kNumbers = {
        "99999999999999999999",
        "-1",
        "",
        "4294967296",
    };

    template <std::size_t N>
    std::string_view pick(const std::array<std::string_view, N>& table) {
        return table[random_() % N];
    }

    std::string filler(char kind) {
        switch (kind) {
            case 's':
                return std::string(pick(kSenders));
            case 'n':
                return std::string(pick(kNicks));
            case 't':
                return text();
            case 'c':
                // A CTCP that may or may not be closed.
                return std::string(pick(kCtcp)) + (random_() % 2 == 0 ? "\x01" : "");
            case 'm':
                return std::string(pick(kModes));
            case 'r':
                return std::string(pick(kNumerics));
            case 'p':
                return std::string(pick(kParameters));
            case 'N':
                return std::string(pick(kNumbers));
            case 'z': {
                // Bytes of every value but the line ends.
                std::string bytes(random_() % 64, '\0');
                for (char& byte : bytes) {
                    do {
                        byte = static_cast<char>(random_() % 256);
                    } while (byte == '\r' || byte == '\n');
                }
                return bytes;
            }
            default:
                return {};
        }
    }

    /// One to three pieces of text, now and then stretched past the length of a line.
    std::string text() {
        std::string out;
        const unsigned pieces = 1 + random_() % 3;
        for (unsigned i = 0; i < pieces; ++i) {
            out += pick(kTexts);
        }
        if (random_() % 50 == 0) {
            out += std::string(600 + random_() % 2000, 'x');
        }
        return out;
    }

    std::mt19937 random_{20261229};
};

class HostileServer : public e2e::RunningClient {
protected:
    /// Starts the program, its consoles shown, with a scripted server to talk to; `irc` and `talk`
    /// are added to irc.ini and talk.ini.
    void startBeside(const support::ScriptedServer& server, std::string_view irc = "",
                     std::string_view talk = "") {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n" + std::string(irc)));
        ASSERT_TRUE(profile.write("talk.ini", std::string(e2e::kShowConsolesTalkIni) + std::string(talk)));
        startHost();
    }
};

TEST_F(HostileServer, AnswersPingAndShowsChatAfterTwentyThousandMalformedLines) {
    support::ScriptedServer server;
    // The flood gate raised, so that every line reaches the windows instead of muting its senders.
    ASSERT_NO_FATAL_FAILURE(startBeside(server, "flood_count=100000\r\n"));

    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser @bob"));

    MalformedLines lines;
    std::string batch;
    for (int i = 1; i <= kMalformedLines; ++i) {
        batch += lines.next();
        batch += "\r\n";
        if (i % kLinesPerWrite == 0) {
            server.sendRaw(batch);
            batch.clear();
        }
    }
    server.sendRaw(batch);

    server.send("PING :still-there");
    EXPECT_TRUE(server.expect("PONG still-there", kFloodPatience));
    server.send(":erin!e@h PRIVMSG #c :the channel still talks");
    const auto logged = [&] {
        return profile.read("logs/IRC/#c.log").find("the channel still talks") != std::string::npos;
    };
    EXPECT_TRUE(support::waitFor(logged, kFloodPatience)) << profile.read("logs/IRC/#c.log").substr(0, 2000);
    ASSERT_TRUE(typist({"type", "#c", "and answers"}));
    EXPECT_TRUE(server.expect("PRIVMSG #c :and answers"));

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(server.expectPrefix("QUIT"));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

TEST_F(HostileServer, AServerOnThisMachineTwiceAndItsOwnMessagesKeepALogEach) {
    support::ScriptedServer server;
    // Every window logs, all into one folder.
    ASSERT_NO_FATAL_FAILURE(startBeside(server, "",
                                        "[Logging]\r\nMedium (Default)=1,1,1\r\n"
                                        "Create Subdirectory For Mediums=0\r\n"
                                        "Create Subdirectory For Types=0\r\n"));
    const std::string address = server.host() + ":" + std::to_string(server.port());
    // Two consoles of one host, a bouncer on this machine that names itself by its address.
    for (std::size_t connection = 0; connection < 2; ++connection) {
        ASSERT_TRUE(typist({"type", "Console", "/newserver " + address}));
        ASSERT_TRUE(support::waitFor([&] { return server.connectionCount() > connection; },
                                     std::chrono::seconds(30)));
        support::ScriptedConnection* line = server.connection(connection);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->expectPrefix("NICK "));
        line->send(":" + server.host() + " 001 vellouser :Welcome");
        line->send(":" + server.host() + " 376 vellouser :End of MOTD");
        ASSERT_TRUE(line->expectPrefix("MODE "));
        line->send(":" + server.host() + " NOTICE vellouser :console " + std::to_string(connection + 1));
    }
    // The server's own message opens a query named as the consoles are.
    server.connection(0)->send(":" + server.host() + " PRIVMSG vellouser :a word from the server itself");
    ASSERT_TRUE(typist({"wait", server.host() + " : "}));
    // The window opens before its first line is written: closing waits for the line's log.
    const auto logged = [&](std::string_view text) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(profile.path())) {
            if (entry.path().extension() == ".log") {
                std::ifstream file(entry.path(), std::ios::binary);
                if (std::string(std::istreambuf_iterator<char>(file), {}).find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(support::waitFor([&] { return logged("a word from the server itself"); }));

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
    std::string listing;
    std::vector<std::string> logs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(profile.path())) {
        if (entry.path().extension() == ".log") {
            std::ifstream file(entry.path(), std::ios::binary);
            logs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            listing += "== " + entry.path().filename().string() + "\n" + logs.back();
        }
    }
    const auto holding = [&](std::string_view text) {
        return std::ranges::count_if(
            logs, [&](const std::string& log) { return log.find(text) != std::string::npos; });
    };
    // Each window's lines lie in a file of its own, whose sessions never overlap.
    EXPECT_EQ(holding("console 1"), 1) << listing;
    EXPECT_EQ(holding("console 2"), 1) << listing;
    EXPECT_EQ(holding("a word from the server itself"), 1) << listing;
    for (const std::string& log : logs) {
        const bool bothConsoles =
            log.find("console 1") != std::string::npos && log.find("console 2") != std::string::npos;
        const bool consoleAndQuery = log.find("console ") != std::string::npos &&
                                     log.find("a word from the server itself") != std::string::npos;
        EXPECT_FALSE(bothConsoles || consoleAndQuery) << "two windows write one file:\n" << listing;
    }
}

TEST_F(HostileServer, PeersWhoseNicksNamePathsWriteNothingOutsideTheirFolders) {
    support::ScriptedServer server;
    // Files from anyone are taken without a question, into a folder named for their sender; the
    // chat with a\b|c is logged.
    ASSERT_NO_FATAL_FAILURE(startBeside(server, "",
                                        "[File Transfers]\r\nAccept from non-contacts=0\r\n"
                                        "Create Subdirectory For Sender=1\r\n"
                                        "[ChannelLocation]\r\na\\b|c=40,40,400,300,0,0\r\n"));
    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser"));

    // ..\..\x is no nick: its offers are not taken up.
    e2e::DccPeer refused;
    const std::string refusedPort = std::to_string(refused.listen());
    const std::string climber = R"(:..\..\x!x@h PRIVMSG vellouser :)";
    server.send(climber + "\001DCC SEND a.bin 2130706433 " + refusedPort + " 5\001");
    server.send(climber + "\001DCC CHAT chat 2130706433 " + refusedPort + "\001");

    // a\b|c is one, with a separator and a character no file name holds.
    const std::string peer = R"(:a\b|c!x@h PRIVMSG vellouser :)";
    const std::string bytes(70000, 'b');
    e2e::DccPeer sender;
    const std::uint16_t filePort = sender.listen();
    server.send(peer + "\001DCC SEND a.bin 2130706433 " + std::to_string(filePort) + " " +
                std::to_string(bytes.size()) + "\001");
    ASSERT_TRUE(sender.accept());
    ASSERT_TRUE(sender.send(bytes));
    EXPECT_EQ(sender.acknowledgedUpTo(static_cast<std::uint32_t>(bytes.size())), bytes.size());
    EXPECT_TRUE(
        support::waitFor([&] { return profile.read("downloads/IRC/vellouser/a_b_c/a.bin") == bytes; }));

    e2e::DccPeer chat;
    const std::uint16_t chatPort = chat.listen();
    server.send(peer + "\001DCC CHAT chat 2130706433 " + std::to_string(chatPort) + "\001");
    ASSERT_TRUE(typist({"wait", "Accept a DCC"}));
    constexpr int kYes = 1;
    ASSERT_TRUE(typist({"command", "Accept a DCC", std::to_string(kYes)}));
    ASSERT_TRUE(chat.accept());
    const std::string window = R"(a\b|c : dcc chat)";
    ASSERT_TRUE(typist({"wait", window}));
    ASSERT_TRUE(chat.send("from the peer\n"));
    ASSERT_TRUE(typist({"type", window, "to the peer"}));
    EXPECT_EQ(chat.receive(100), "to the peer\n");
    // Every offer before these was handled before them: the refused one never called back.
    EXPECT_FALSE(refused.accept(std::chrono::milliseconds(0)));

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
    // Everything written lies in the profile: its own files, the download and the windows' logs.
    std::vector<std::string> written;
    std::string listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(profile.path())) {
        if (entry.is_regular_file()) {
            written.push_back(std::filesystem::relative(entry.path(), profile.path()).generic_string());
            listing += written.back() + "\n";
        }
    }
    const std::string logs = "logs/IRC/";
    for (const std::string& path : written) {
        const bool log = path.starts_with(logs) && path.find('/', logs.size()) == std::string::npos;
        EXPECT_TRUE(path == "downloads/IRC/vellouser/a_b_c/a.bin" || log ||
                    path.find('/') == std::string::npos)
            << path;
    }
    EXPECT_NE(profile.read("logs/IRC/abc.log").find("from the peer"), std::string::npos) << listing;
    EXPECT_FALSE(std::filesystem::exists(profile.path().parent_path() / "x"));
}

}  // namespace
