// DCC offers as a flood from other users against the running program: one sender and a crowd of
// clones offer files and chats by the thousand. The program must keep answering its server, open
// only a bounded number of prompts and windows, and still close when asked.

#include "dcc_peer.h"
#include "running_client.h"

#include "irc/engine/dcc/echat_cipher.h"
#include "irc/engine/dcc/key_exchange.h"
#include "irc/engine/dcc/reply_budget.h"

#include "support/scripted_server.h"
#include "support/wait_for.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr int kOffers = 2000;
constexpr int kOffersPerPing = 100;
/// The flood and what the client answers to it pass through Wine's window messages.
constexpr std::chrono::seconds kFloodPatience{120};
/// A prompt or a transfer window with its controls, generously.
constexpr int kWindowsPerOffer = 20;

/// The peer's end of an encrypted chat as the key exchange reads and writes it.
class PeerStream final : public irc::dcc::ByteStream {
public:
    explicit PeerStream(e2e::DccPeer& peer) : peer_(peer) {}
    irc::dcc::ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds>) override {
        const std::string got = peer_.receive(into.size());
        if (got.empty()) {
            return {irc::dcc::ReadStatus::closed, 0, 0};
        }
        std::memcpy(into.data(), got.data(), got.size());
        return {irc::dcc::ReadStatus::data, got.size(), 0};
    }
    bool write(std::string_view bytes) override { return peer_.send(bytes); }
    bool stopRequested() const override { return false; }

private:
    e2e::DccPeer& peer_;
};

/// The resident memory of the program's process (the one Wine runs velloran.exe in for `profile`),
/// in kilobytes; nothing when it is not found.
std::optional<long> residentKilobytes(const std::filesystem::path& profile) {
    const std::string wanted = e2e::profileArgument(profile);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(cmdline), {}};
        if (text.find("velloran.exe") == std::string::npos || text.find(wanted) == std::string::npos ||
            text.find("typist") != std::string::npos || text.find("wine-exec") != std::string::npos) {
            continue;
        }
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);) {
            long kilobytes = 0;
            if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kilobytes) == 1) {
                return kilobytes;
            }
        }
    }
    return std::nullopt;
}

class DccFlood : public e2e::RunningClient {
protected:
    /// The number of the program's windows, as the typist counts them from outside.
    std::optional<int> windowCount() const {
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand({"counts", "Velloran"}));
        const auto status = process.waitForExit(std::chrono::seconds(60));
        int windows = 0;
        if (!status || *status != 0 ||
            std::sscanf(process.standardOutput().c_str(), "windows=%d", &windows) != 1) {
            return std::nullopt;
        }
        return windows;
    }
    void flood(bool takeFiles);
};

/// 2,000 offers, every fourth from one sender and the rest from clones of one nick each, with a
/// PING after every hundred; the windows the program opened for them, and how long it took to close.
void DccFlood::flood(bool takeFiles) {
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\nflood_count=1000000\r\n"));
    // Files are asked about ("ask" is the default) or taken from anyone at once.
    ASSERT_TRUE(profile.write("talk.ini",
                              std::string(e2e::kShowConsolesTalkIni) +
                                  (takeFiles ? "[File Transfers]\r\nAccept from non-contacts=0\r\n" : "")));
    startHost();
    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser"));
    const std::optional<int> before = windowCount();
    ASSERT_TRUE(before);

    // The offered port takes connections into its backlog and never answers them.
    e2e::DccPeer silent;
    const std::string port = std::to_string(silent.listen());
    for (int n = 0; n < kOffers; ++n) {
        const std::string sender = n % 4 == 0 ? "mallory" : "clone" + std::to_string(n);
        const std::string offer = takeFiles || n % 2 == 0
                                      ? "SEND f" + std::to_string(n) + ".bin 2130706433 " + port + " 1000"
                                      : "CHAT chat 2130706433 " + port;
        server.send(":" + sender + "!m@h PRIVMSG vellouser :\001DCC " + offer + "\001");
        if ((n + 1) % kOffersPerPing == 0) {
            const std::string token = "flood-" + std::to_string(n + 1);
            server.send("PING :" + token);
            ASSERT_TRUE(server.expect("PONG " + token, kFloodPatience)) << "after " << n + 1 << " offers";
        }
    }
    // The windows of the admitted offers: a bounded number, however many came.
    const std::optional<int> after = windowCount();
    ASSERT_TRUE(after);
    EXPECT_LT(*after - *before, kWindowsPerOffer * static_cast<int>(irc::dcc::kPeerOffersPerMinute))
        << "windows before " << *before << ", after " << *after;
    if (!takeFiles) {
        EXPECT_FALSE(silent.accept(std::chrono::milliseconds(0))) << "an unanswered offer connected";
    }

    ASSERT_TRUE(typist({"type", "#c", "still typing"}));
    EXPECT_TRUE(server.expect("PRIVMSG #c :still typing"));
    const auto quitAsked = std::chrono::steady_clock::now();
    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
    std::printf("windows: %d before the flood, %d after it; closed %lld ms after it was asked\n", *before,
                *after,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - quitAsked)
                                           .count()));
}

TEST_F(DccFlood, TwoThousandOffersOpenBoundedPromptsWhilePingIsAnswered) {
    flood(false);
}

TEST_F(DccFlood, TwoThousandFilesTakenFromAnyoneRunBoundedTransfersWhilePingIsAnswered) {
    flood(true);
}

TEST_F(DccFlood, TwentyThousandLargestEncryptedFramesKeepMemoryBounded) {
    constexpr int kFrames = 20'000;
    support::ScriptedServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n"));
    ASSERT_TRUE(profile.write("talk.ini", e2e::kShowConsolesTalkIni));
    startHost();
    ASSERT_NO_FATAL_FAILURE(joinOnScriptedServer(server, "#c", "vellouser bob"));

    ASSERT_TRUE(typist({"type", "#c", "/dcc echat bob"}));
    const auto offer = server.expectMatch("PRIVMSG bob :\001DCC ECHAT echat (\\d+) (\\d+)\001");
    ASSERT_TRUE(offer);
    e2e::DccPeer peer;
    ASSERT_TRUE(peer.connect(static_cast<std::uint16_t>(std::stoi(offer->groups[2]))));
    PeerStream stream(peer);
    const irc::dcc::WireIv ownIv = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    const irc::dcc::EchatSetup setup = irc::dcc::setUpEchat(stream, irc::dcc::EchatRole::accepting, ownIv);
    ASSERT_TRUE(setup.key) << setup.failureLine;
    const auto frame = [&](const std::string& text) {
        return *irc::dcc::encryptEchatLine(text, *setup.key, ownIv);
    };
    ASSERT_TRUE(typist({"wait", "bob : encrypted dcc chat"}));
    const std::optional<long> before = residentKilobytes(profile.path());
    ASSERT_TRUE(before) << "the program's process is not found";

    const std::string largest = frame(std::string(irc::dcc::kLongestEchatLine - 1, 'x'));
    for (int n = 0; n < kFrames; ++n) {
        ASSERT_TRUE(peer.send(largest)) << "after " << n << " frames";
    }
    // A frame of length 0 ends the chat: the program closes it only after reading every frame.
    ASSERT_TRUE(peer.send(std::string(2, '\0')));
    ASSERT_TRUE(peer.closedWithin(std::chrono::seconds(600)));
    // A line typed meanwhile passes the window messages of every frame before it.
    ASSERT_TRUE(typist({"type", "#c", "after the frames"}));
    EXPECT_TRUE(server.expect("PRIVMSG #c :after the frames", kFloodPatience));
    const std::optional<long> after = residentKilobytes(profile.path());
    ASSERT_TRUE(after);
    EXPECT_LT(*after - *before, 50 * 1024)
        << "resident " << *before << " kB before, " << *after << " kB after";

    const auto quitAsked = std::chrono::steady_clock::now();
    ASSERT_TRUE(typist({"close", "Velloran"}));
    EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
    std::printf("resident: %ld kB before the frames, %ld kB after them; closed %lld ms after it was asked\n",
                *before, *after,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - quitAsked)
                                           .count()));
}

}  // namespace
