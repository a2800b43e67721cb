// DCC as it meets today's networks, against the running program on a real server: an offer names
// the address the profile gives (behind a NAT the socket's own is of no use to the peer), and a
// connection out to a peer goes through the host's proxy, as the server connection does.

#include "dcc_peer.h"
#include "running_client.h"

#include "support/child_process.h"
#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/scripted_server.h"
#include "support/server_process.h"
#include "support/wait_for.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// The hostile-network tests run the 64-bit build only.
const e2e::fs::path kProxyWriter =
    e2e::fs::path(VELLORAN_WIN64_BUILD) / "tests" / "host" / "proxy_profile_writer.exe";

class DccNetwork : public e2e::RunningClient {};

TEST_F(DccNetwork, OffersNameTheProfilesAddressAndAcceptedFilesComeThroughTheProxy) {
    if (!e2e::fs::exists(kProxyWriter)) {
        GTEST_SKIP() << kProxyWriter << " is not built";
    }
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", ""));

    const std::string proxyPort = std::to_string(support::freeLoopbackPort());
    support::ChildProcess socks("microsocks", {"-i", "127.0.0.1", "-p", proxyPort});
    ASSERT_TRUE(socks.started()) << socks.startError();
    support::ChildProcess writer(VELLORAN_WINE_EXEC,
                                 {kProxyWriter.string(), e2e::profileArgument(profile.path("velloran.ini")),
                                  "socks5", "127.0.0.1", proxyPort});
    const auto written = writer.waitForExit(std::chrono::seconds(150));
    ASSERT_TRUE(written && *written == 0) << "the proxy could not be written into the profile";
    // The address typed for the server's profile, kept as typed (method 0 detects nothing); files
    // are taken from anyone without a question.
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    ASSERT_TRUE(profile.write(
        "lists.ini", "[profile 0]\r\nname=" + server.host() + "\r\nip_address=203.0.113.7\r\nmethod=0\r\n"));
    ASSERT_TRUE(profile.write("talk.ini", std::string(e2e::kShowConsolesTalkIni) +
                                              "[File Transfers]\r\nAccept from non-contacts=0\r\n"));
    startHost();
    ASSERT_TRUE(registerFromConsole(server));
    ASSERT_TRUE(support::waitFor([&] { return socks.output().find("connected to") != std::string::npos; }))
        << socks.output();

    ASSERT_TRUE(typist({"type", "Console", "/dcc chat bob"}));
    // 203.0.113.7 as the decimal number of an offer.
    EXPECT_TRUE(bob.expectLine(R"(PRIVMSG bob :\x01DCC CHAT chat 3405803783 \d+\x01)"));

    e2e::DccPeer sender;
    const std::string filePort = std::to_string(sender.listen());
    bob.say("vellouser", "\001DCC SEND proxied.bin 2130706433 " + filePort + " 5\001");
    ASSERT_TRUE(sender.accept());
    ASSERT_TRUE(sender.send("hello"));
    EXPECT_EQ(sender.acknowledgedUpTo(5), 5u);
    EXPECT_TRUE(
        support::waitFor([&] { return profile.read("downloads/IRC/vellouser/proxied.bin") == "hello"; }));
    // The proxy made the connection to the peer for the program.
    EXPECT_TRUE(support::waitFor([&] {
        return socks.output().find("connected to 127.0.0.1:" + filePort) != std::string::npos;
    })) << socks.output();

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

TEST_F(DccNetwork, CancellingARunningTransferShowsItAbortedLocallyInEitherDirection) {
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(e2e::writeEmptyConsoleProfile(profile));
    ASSERT_TRUE(profile.write("talk.ini", std::string(e2e::kShowConsolesTalkIni) +
                                              "[File Transfers]\r\nAccept from non-contacts=0\r\n"));
    startHost();
    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser bob"));

    e2e::DccPeer sender;
    const std::string port = std::to_string(sender.listen());
    server.send(":bob!b@h PRIVMSG vellouser :\001DCC SEND cut.bin 2130706433 " + port + " 1000000000\001");
    ASSERT_TRUE(sender.accept());
    // The peer sends on while the user cancels, until the program closes the connection: the
    // transfer's reports are in flight when the cancel comes.
    std::atomic<bool> stop{false};
    std::thread sending([&] {
        const std::string piece(16384, 'c');
        while (!stop && sender.send(piece)) {
        }
    });
    const std::string window = "Incoming file transfer status";
    const bool clicked =
        typist({"wait", window}) &&
        support::waitFor([&] { return controlTexts(window).find("Cancel") != std::string::npos; }) &&
        typist({"click", window, "Cancel"});
    stop = !clicked;
    sending.join();
    ASSERT_TRUE(clicked);
    // Later reports of the transfer would show in its window in place of the abort.
    ASSERT_TRUE(typist({"type", "#c", "after the cancel"}));
    ASSERT_TRUE(server.expect("PRIVMSG #c :after the cancel"));
    const std::string texts = controlTexts(window);
    EXPECT_NE(texts.find("File transfer aborted locally."), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Error during file transfer."), std::string::npos) << texts;

    // Sending: the peer takes the file and acknowledges it as it comes, until the user cancels.
    const std::string path = (profile.path() / "out.bin").string();
    ASSERT_TRUE(profile.write("out.bin", std::string(20'000'000, 'o')));
    ASSERT_TRUE(typist({"type", "#c", "/dcc send bob Z:" + path}));
    const auto offer = server.expectMatch("PRIVMSG bob :\001DCC SEND out.bin 2130706433 (\\d+) 20000000\001");
    ASSERT_TRUE(offer);
    e2e::DccPeer receiver;
    ASSERT_TRUE(receiver.connect(static_cast<std::uint16_t>(std::stoi(offer->groups[1]))));
    std::thread receiving([&] {
        std::uint32_t count = 0;
        for (std::string piece; !stop && !(piece = receiver.receive(65536)).empty();) {
            count += static_cast<std::uint32_t>(piece.size());
            const char ack[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                                 static_cast<char>(count >> 8), static_cast<char>(count)};
            if (!receiver.send(std::string_view(ack, 4))) {
                break;
            }
        }
    });
    const std::string outgoing = "Outgoing file transfer status";
    const bool cancelled =
        typist({"wait", outgoing}) &&
        support::waitFor([&] { return controlTexts(outgoing).find("Cancel") != std::string::npos; }) &&
        typist({"click", outgoing, "Cancel"});
    stop = !cancelled;
    receiving.join();
    ASSERT_TRUE(cancelled);
    ASSERT_TRUE(typist({"type", "#c", "after the second cancel"}));
    ASSERT_TRUE(server.expect("PRIVMSG #c :after the second cancel"));
    const std::string sent = controlTexts(outgoing);
    EXPECT_NE(sent.find("File transfer aborted locally."), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Error during file transfer."), std::string::npos) << sent;

    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
}

}  // namespace
