// The running program when things go wrong around it: servers that die, stall, refuse and reset
// while another connection chats; profiles that cannot be written; a quit in the middle of a
// flood with typing, a script's timer and a DCC chat all going on.

#include "running_client.h"
#include "support/child_process.h"
#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/scripted_server.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Faults : public e2e::RunningClient {
protected:
    /// Starts the program on `folder` and connects it to `server` in #velloran.
    void startAndJoin(const fs::path& folder, support::Ngircd& server, support::IrcClient& bob) {
        ASSERT_NO_FATAL_FAILURE(startHostOn(folder));
        ASSERT_TRUE(registerFromConsole(server)) << server.log();
        ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
        ASSERT_TRUE(bob.expectLine(R"(^:vellouser!\S+ JOIN :?#velloran)"));
    }

    /// Closes the main window and waits for the program to end.
    std::optional<int> closeProgram(std::chrono::milliseconds patience = std::chrono::seconds(30)) {
        if (!typist({"close", "Velloran"})) {
            return std::nullopt;
        }
        return host->waitForExit(patience);
    }

    std::string channelLog() const { return profile.read("logs/IRC/#velloran.log"); }

    /// The titles of the program's windows, one a line, as the typist reads them.
    std::string windowTitles() const {
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand({"list"}));
        return process.waitForExit(std::chrono::seconds(60)) ? process.standardOutput() : std::string();
    }

    /// The program's own count of what it holds, as the typist reads it from outside.
    struct Holdings {
        int windows = -1;
        long handles = -1;
        long gdi = -1;
        long user = -1;
    };
    std::optional<Holdings> holdings() const {
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand({"counts", "Velloran"}));
        const auto status = process.waitForExit(std::chrono::seconds(60));
        Holdings counted;
        if (!status || *status != 0 ||
            std::sscanf(process.standardOutput().c_str(), "windows=%d handles=%ld gdi=%ld user=%ld",
                        &counted.windows, &counted.handles, &counted.gdi, &counted.user) != 4) {
            return std::nullopt;
        }
        return counted;
    }
};

/// Registers the program on a scripted connection.
void welcome(support::ScriptedConnection& connection) {
    const auto nick = connection.expectMatch(R"(NICK :?(\S+))", std::chrono::seconds(60));
    ASSERT_TRUE(nick);
    // USER may come before NICK or after it.
    ASSERT_TRUE(support::waitFor([&] {
        for (const std::string& line : connection.received()) {
            if (line.rfind("USER ", 0) == 0) {
                return true;
            }
        }
        return false;
    }));
    connection.send(":fault.test 001 " + nick->groups[1] + " :Welcome");
}

TEST_F(Faults, AServerThatDiesStallsRefusesAndResetsLeavesTheOtherConnectionChatting) {
    constexpr int kFaults = 100;
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", "#velloran"));
    support::ScriptedServer faulty;
    ASSERT_TRUE(faulty.listening());

    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    // Copies that an earlier run, killed while saving, left behind.
    ASSERT_TRUE(profile.write("talk.ini.new3999999", "[Colors]\r\n"));
    ASSERT_TRUE(profile.write("lists.ini.new3999998-2", ""));
    // The faulty server's profile reconnects at once, and never gives up.
    ASSERT_TRUE(profile.write("lists.ini",
                              "[profile 0]\r\nname=localhost\r\ngroup=User defined\r\nreconnect=1\r\n"
                              "reconnect_seconds=0\r\nreconnect_attempts=100000\r\n"));
    ASSERT_NO_FATAL_FAILURE(startAndJoin(profile.path(), server, bob));
    EXPECT_FALSE(profile.exists("talk.ini.new3999999"));
    EXPECT_FALSE(profile.exists("lists.ini.new3999998-2"));

    ASSERT_TRUE(typist({"type", "Console", "/newserver localhost:" + std::to_string(faulty.port())}));
    for (int round = 0; round < kFaults; ++round) {
        support::ScriptedConnection* connection = faulty.connection(round, std::chrono::seconds(60));
        ASSERT_NE(connection, nullptr) << "round " << round;
        switch (round % 4) {
            case 0:  // dies in the middle of a line
                welcome(*connection);
                connection->stallMidLine(":fault.test NOTICE vellouser :a line cut sh");
                connection->disconnect();
                break;
            case 1:  // stalls, then goes
                welcome(*connection);
                connection->stallMidLine(":fault.test 372 vellouser :- stalled");
                bob.say("#velloran", "while it stalls " + std::to_string(round));
                ASSERT_TRUE(support::waitFor([&] {
                    return channelLog().find("while it stalls " + std::to_string(round)) != std::string::npos;
                })) << "round "
                    << round;
                connection->disconnect();
                break;
            case 2:  // refuses the user
                connection->send("ERROR :Closing Link: localhost (refused)");
                connection->disconnect();
                break;
            default: {  // resets the connection while the client has nothing to send
                welcome(*connection);
                const std::string token = "quiet-" + std::to_string(round);
                connection->send("PING :" + token);
                ASSERT_TRUE(connection->expectMatch("PONG (\\S+ )?:?" + token));
                // More than one read takes comes before the reset, its last line of a size that
                // changes with the round, so that the reset is met in the middle of a read.
                std::string burst;
                while (burst.size() < 80 * 1024) {
                    burst += ":fault.test NOTICE vellouser :" + std::string(2000, 'r') + "\r\n";
                }
                burst += ":fault.test NOTICE vellouser :" + std::string(std::size_t{16} << (round % 8), 's') +
                         "\r\n";
                connection->sendRaw(burst);
                connection->reset();
                // Only a reset seen at once brings the next connection this soon: a silent link
                // would be given up only after two PING intervals.
                ASSERT_NE(faulty.connection(round + 1, std::chrono::seconds(30)), nullptr)
                    << "round " << round;
                break;
            }
        }
        bob.say("#velloran", "still here " + std::to_string(round));
        ASSERT_TRUE(support::waitFor([&] {
            return channelLog().find("still here " + std::to_string(round)) != std::string::npos;
        })) << "round "
            << round << "\n"
            << channelLog();
    }

    // After it all, the last connection is served like any other, and the first still talks.
    support::ScriptedConnection* last = faulty.connection(kFaults, std::chrono::seconds(60));
    ASSERT_NE(last, nullptr);
    welcome(*last);
    last->send("PING :after-the-faults");
    EXPECT_TRUE(last->expectMatch(R"(PONG (\S+ )?:?after-the-faults)"));
    ASSERT_TRUE(typist({"type", "#velloran", "and back to bob"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG #velloran :and back to bob$)"));
    const auto status = closeProgram();
    EXPECT_TRUE(status.has_value()) << host->output();
}

/// A small file system of its own for the profile, so that it can be filled or made read-only.
class SmallVolume {
public:
    explicit SmallVolume(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = ::mount("velloran-test", where_.c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
    }
    ~SmallVolume() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const {
        return ::mount("velloran-test", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// Fills what is left with a file, so that the next write finds no room.
    void fill() const {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST_F(Faults, AReadOnlyOrFullProfileDoesNotStopTheProgram) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        support::TempProfile scratch;
        const fs::path folder = scratch.path() / "volume";
        SmallVolume volume(folder);
        if (!volume.mounted()) {
            GTEST_SKIP() << "mounting a small volume needs root";
        }
        {
            std::ofstream(folder / "irc.ini", std::ios::binary) << "[IRC Engine]\r\nopen empty console=1\r\n";
            std::ofstream(folder / "talk.ini", std::ios::binary) << e2e::kShowConsolesTalkIni;
        }
        ASSERT_TRUE(readOnly ? volume.makeReadOnly() : (volume.fill(), true));
        support::Ngircd server;
        ASSERT_TRUE(server.running());
        support::IrcClient bob;
        ASSERT_TRUE(bob.connect(server.host(), server.port()));
        ASSERT_TRUE(bob.registerAs("bob"));
        ASSERT_TRUE(bob.join("#velloran"));
        ASSERT_NO_FATAL_FAILURE(startAndJoin(folder, server, bob));
        bob.say("#velloran", "can you hear me");
        ASSERT_TRUE(typist({"type", "#velloran", "I can"}));
        EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG #velloran :I can$)"));
        const auto status = closeProgram();
        ASSERT_TRUE(status.has_value()) << host->output();
        EXPECT_EQ(*status, 0) << host->output();
        EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ QUIT :)"));
    }
}

TEST_F(Faults, QuittingDuringAFloodWithTypingATimerAndADccChatEndsPromptly) {
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", "#velloran"));
    // The flood comes through a channel of its own, so that bob hears only what is typed.
    support::IrcClient flooder;
    ASSERT_TRUE(e2e::joinAsOther(flooder, server, "flooder", "#flood"));

    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile, "flood_count=1000000\r\n"));
    ASSERT_TRUE(profile.write("pinger.txt",
                              "void onMessage()\n{\n    if (ArgList[1] == \"!ping\") {\n"
                              "        raw_print(\"NOTICE \", CONST_FROM, \" :pong\\n\");\n    }\n}\n"
                              "main()\n{\n    add_hook(\"privmsg\", 10, onMessage);\n}\n"));
    ASSERT_NO_FATAL_FAILURE(startAndJoin(profile.path(), server, bob));
    ASSERT_TRUE(typist({"type", "Console", "/join #flood"}));
    ASSERT_TRUE(flooder.expectLine(R"(^:vellouser!\S+ JOIN :?#flood)"));
    // A script that answers, and a timer that talks every second.
    ASSERT_TRUE(typist({"type", "#velloran", "/load Z:" + (profile.path() / "pinger.txt").string(),
                        "/timer 7 100000 1 /msg bob tick"}));
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG bob :tick$)"));

    // A DCC chat with bob: the program offers, bob's side connects and talks.
    ASSERT_TRUE(typist({"type", "#velloran", "/dcc chat bob"}));
    const auto offer = bob.expectLine(R"(PRIVMSG bob :\x01DCC CHAT chat (\d+) (\d+)\x01)");
    ASSERT_TRUE(offer);
    support::IrcClient chat;
    ASSERT_TRUE(chat.connect("127.0.0.1", static_cast<std::uint16_t>(std::stoi(offer->groups[2]))));

    std::atomic<bool> flooding{true};
    // The chat stops talking when the quit is asked for: its socket closes with the program.
    std::atomic<bool> chatting{true};
    // A heavy flood of a few hundred lines a second, which this server passes on unthrottled. Sent
    // without any pause it would outgrow the server's queue for the client, and the server would drop
    // the client, as real servers drop one whose unread output grows past its send queue.
    std::thread flood([&] {
        constexpr int kLinesPerTick = 25;
        constexpr auto kTick = std::chrono::milliseconds(50);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; flooding; ++i) {
            flooder.say("#flood", "flood line " + std::to_string(i) + " :) http://example.invalid/" +
                                      std::to_string(i));
            if (chatting) {
                chat.sendLine("chat line " + std::to_string(i));
            }
            if (i % kLinesPerTick == kLinesPerTick - 1) {
                next += kTick;
                std::this_thread::sleep_until(next);
            }
        }
    });
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(typist({"type", "#velloran", "typed " + std::to_string(i)}));
    }
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ PRIVMSG #velloran :typed 9$)", std::chrono::seconds(60)));
    // The script answers in the middle of it all.
    bob.say("#velloran", "!ping");
    EXPECT_TRUE(bob.expectLine(R"(^:vellouser!\S+ NOTICE bob :pong$)", std::chrono::seconds(60)));

    // The close request goes in while everything is still running.
    chatting = false;
    const bool asked = typist({"close", "Velloran"});
    const auto asking = std::chrono::steady_clock::now();
    const auto status = host->waitForExit(std::chrono::seconds(120));
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asking);
    flooding = false;
    flood.join();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(status.has_value()) << "the program did not end after it was asked to quit";
    EXPECT_LT(took.count(), 5000) << "the program ended " << took.count() << " ms after it was asked to quit";
}

/// A finger service on port 79 of a loopback address of its own, which answers a line at a time
/// and never ends its answer, until the client goes.
class EndlessFingerService {
public:
    EndlessFingerService() {
        std::random_device seed;
        address_ = "127.79." + std::to_string(seed() % 250 + 1) + "." + std::to_string(seed() % 250 + 1);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(79);
        ::inet_pton(AF_INET, address_.c_str(), &where.sin_addr);
        listening_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
                     ::listen(listener_, 4) == 0;
        if (listening_) {
            server_ = std::thread([this] { serve(); });
        }
    }
    ~EndlessFingerService() {
        stopping_ = true;
        if (server_.joinable()) {
            server_.join();
        }
        ::close(listener_);
    }
    bool listening() const { return listening_; }
    const std::string& address() const { return address_; }
    /// The request line, once a client has sent one.
    std::string request() const {
        const std::lock_guard lock(mutex_);
        return request_;
    }

private:
    void serve() {
        int client = -1;
        for (int line = 0; !stopping_; ++line) {
            if (client < 0) {
                pollfd ready{listener_, POLLIN, 0};
                if (::poll(&ready, 1, 100) == 1) {
                    client = ::accept(listener_, nullptr, nullptr);
                }
                continue;
            }
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 100) == 1) {
                char bytes[256];
                const ssize_t got = ::recv(client, bytes, sizeof bytes, 0);
                if (got <= 0) {
                    break;
                }
                const std::lock_guard lock(mutex_);
                request_.append(bytes, static_cast<std::size_t>(got));
            }
            const std::string text = "ann line " + std::to_string(line) + "\r\n";
            if (::send(client, text.data(), text.size(), MSG_NOSIGNAL) < 0) {
                break;
            }
        }
        if (client >= 0) {
            ::close(client);
        }
    }

    std::string address_;
    int listener_ = -1;
    bool listening_ = false;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::string request_;
    std::thread server_;
};

// The finger's thread is still reading when the quit comes: it must have ended before the plug-in's
// library goes, or the program can never end.
TEST_F(Faults, QuittingWhileAChannelListArrivesAndAFingerRunsEndsTheProgram) {
    // Ids of the List Channels and Finger dialogs' controls.
    constexpr int kGetList = 1104;
    constexpr int kFingerAddress = 1003;
    constexpr int kFingerButton = 1114;
    EndlessFingerService finger;
    if (!finger.listening()) {
        GTEST_SKIP() << "the finger port (79) cannot be bound here";
    }
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    startHost();
    ASSERT_TRUE(
        typist({"type", "Console", "/server " + server.host() + " " + std::to_string(server.port())}));
    ASSERT_TRUE(server.expectPrefix("NICK vellouser", std::chrono::seconds(60)));
    server.send(":list.test 001 vellouser :Welcome");
    server.send(":list.test 376 vellouser :End of MOTD");
    ASSERT_TRUE(server.expect("MODE vellouser +i"));

    // A list that has begun to arrive and has not ended.
    ASSERT_TRUE(typist({"type", "Console", "/list"}));
    ASSERT_TRUE(typist({"wait", "List Channels"}));
    ASSERT_TRUE(typist({"command", "List Channels", std::to_string(kGetList)}));
    ASSERT_TRUE(server.expectPrefix("LIST"));
    std::atomic<bool> listing{true};
    std::thread rows([&] {
        for (int i = 0; listing; ++i) {
            server.send(":list.test 322 vellouser #room" + std::to_string(i) + " 3 :a topic");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // The caption counts the rows shown.
    const std::regex counted(R"(\{\d+\}, \[[1-9]\d*\] channels\.)");
    const bool arriving = support::waitFor([&] { return std::regex_search(windowTitles(), counted); },
                                           std::chrono::seconds(60));

    // And a finger whose answer keeps coming.
    const bool fingerOpened =
        typist({"type", "Console", "/finger"}) && typist({"wait", "Finger"}) &&
        typist({"fill", "Finger", std::to_string(kFingerAddress), "ann@" + finger.address()}) &&
        typist({"command", "Finger", std::to_string(kFingerButton)});
    const bool fingering = support::waitFor([&] { return finger.request() == "ann\n"; });

    // The list goes on until the quit is asked for.
    listing = false;
    rows.join();
    ASSERT_TRUE(arriving) << "the list's rows were not counted in the caption";
    ASSERT_TRUE(fingerOpened);
    ASSERT_TRUE(fingering) << "the finger service heard " << finger.request();
    const auto status = closeProgram(std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the program did not end after it was asked to quit";
    EXPECT_EQ(*status, 0) << host->output();
    EXPECT_TRUE(server.expectPrefix("QUIT"));
}

TEST_F(Faults, FiveHundredRoundsOfWindowsMenusAndDialogsLeaveNothingBehind) {
    constexpr int kRounds = 500;
    constexpr int kWarmUp = 5;
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", "#velloran"));
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    // Wine checks the heap on every allocation and reports what it finds broken.
    ASSERT_NO_FATAL_FAILURE(
        startHostOn(profile.path(),
                    support::ChildProcess::Options{.environment = {{"WINEDEBUG", "err+heap,warn+heap"}}}));
    ASSERT_TRUE(registerFromConsole(server)) << server.log();
    ASSERT_TRUE(typist({"type", "Console", "/join #velloran"}));
    ASSERT_TRUE(bob.expectLine(R"(^:vellouser!\S+ JOIN :?#velloran)"));

    const auto churn = [&](int rounds) {
        support::ChildProcess process(VELLORAN_WINE_EXEC,
                                      typistCommand({"churn", "Velloran", std::to_string(rounds)}));
        const auto status = process.waitForExit(std::chrono::minutes(8));
        EXPECT_TRUE(status && *status == 0) << process.output();
        return status && *status == 0;
    };
    // The first rounds fill the caches that stay (fonts, icons, menus built once).
    ASSERT_TRUE(churn(kWarmUp));
    const auto before = holdings();
    ASSERT_TRUE(before);
    ASSERT_TRUE(churn(kRounds));
    const auto after = holdings();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->windows, before->windows);
    // Wine counts no handles or objects of another process (it answers 0); where it does, they
    // must stay flat too.
    EXPECT_LE(after->handles, before->handles + 8);
    EXPECT_LE(after->gdi, before->gdi + 8);
    EXPECT_LE(after->user, before->user + 8);

    EXPECT_EQ(host->output().find("err:heap"), std::string::npos) << host->output();
    EXPECT_EQ(host->output().find("warn:heap"), std::string::npos) << host->output();
    // Closing the main window still ends the program, even while its menu bar is chosen (a menu
    // loop runs then, and it would take the quit for its own).
    ASSERT_TRUE(typist({"menubar", "Velloran"}));
    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(60)).has_value())
        << "the program did not end after its main window was closed";
}

}  // namespace
