// DCC as it meets today's networks, against the running program on a real server: an offer names
// the address the profile gives (behind a NAT the socket's own is of no use to the peer), and a
// connection out to a peer goes through the host's proxy, as the server connection does.

#include "dcc_peer.h"
#include "running_client.h"

#include "support/child_process.h"
#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/wait_for.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

const e2e::fs::path kProxyWriter = e2e::kBuild / "tests" / "host" / "proxy_profile_writer.exe";

/// A loopback port nobody listens on at the moment.
std::uint16_t freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

class DccNetwork : public e2e::RunningClient {};

TEST_F(DccNetwork, OffersNameTheProfilesAddressAndAcceptedFilesComeThroughTheProxy) {
    if (!e2e::fs::exists(kProxyWriter)) {
        GTEST_SKIP() << kProxyWriter << " is not built";
    }
    support::Ngircd server;
    ASSERT_TRUE(server.running());
    support::IrcClient bob;
    ASSERT_TRUE(e2e::joinAsOther(bob, server, "bob", ""));

    const std::string proxyPort = std::to_string(freePort());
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

}  // namespace
