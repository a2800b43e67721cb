// The whole client connecting through real proxies on loopback: microsocks (SOCKS5, open and with
// a user and password), tinyproxy (HTTP CONNECT) and a SOCKS4 proxy scripted here, each in front
// of a real ngIRCd. The proxy is written into the profile as the settings page writes it, so the
// sealed password is read back by the host.

#include "support/child_process.h"
#include "support/ngircd.h"
#include "support/server_process.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = VELLORAN_WIN64_BUILD;
const fs::path kHost = kBuild / "host" / "velloran.exe";
const fs::path kTypist = kBuild / "tests" / "e2e" / "typist.exe";
const fs::path kWriter = kBuild / "tests" / "host" / "proxy_profile_writer.exe";
constexpr std::chrono::seconds kPatience{90};
constexpr int kAttempts = 6;

/// As root a child that drops to another user loses the guard that ends it with the test.
std::optional<std::pair<uid_t, gid_t>> nobody() {
    if (::getuid() != 0) {
        return std::nullopt;
    }
    const passwd* user = ::getpwnam("nobody");
    return user != nullptr ? std::optional(std::pair(user->pw_uid, user->pw_gid)) : std::nullopt;
}

/// Longer than the typist's own waits (a window, then its edit box, 30 s each) and its start.
constexpr std::chrono::seconds kHelperLimit{150};

bool runUnderWine(std::vector<std::string> arguments) {
    support::ChildProcess process(VELLORAN_WINE_EXEC, std::move(arguments));
    const auto status = process.waitForExit(kHelperLimit);
    return status && *status == 0;
}

/// A SOCKS4 proxy of a few lines: one client, one CONNECT to the address it names, then both ways.
class ScriptedSocks4 {
public:
    explicit ScriptedSocks4(bool grant) : grant_(grant) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        worker_ = std::thread([this] { serve(); });
    }
    ~ScriptedSocks4() {
        stop_ = true;
        worker_.join();
        ::close(listener_);
    }
    std::uint16_t port = 0;
    std::atomic<int> requests{0};

private:
    bool readable(int socket) const {
        pollfd wait{socket, POLLIN, 0};
        while (!stop_) {
            if (::poll(&wait, 1, 100) > 0) {
                return true;
            }
        }
        return false;
    }
    void serve() {
        if (!readable(listener_)) {
            return;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        // Version, command, port, address, then the user id up to its zero byte.
        std::string request;
        char byte = 0;
        while (readable(client) && ::read(client, &byte, 1) == 1) {
            request += byte;
            if (request.size() > 8 && byte == '\0') {
                break;
            }
        }
        if (request.size() < 9 || request[0] != 4 || request[1] != 1) {
            ::close(client);
            return;
        }
        ++requests;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        std::memcpy(&target.sin_port, request.data() + 2, 2);
        std::memcpy(&target.sin_addr, request.data() + 4, 4);
        const char reply[8] = {0, static_cast<char>(grant_ ? 0x5a : 0x5b), 0, 0, 0, 0, 0, 0};
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        if (!grant_ || ::connect(server, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
            ::write(client, reply, sizeof reply);
            ::close(server);
            ::close(client);
            return;
        }
        ::write(client, reply, sizeof reply);
        pollfd both[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[4096];
        while (!stop_) {
            if (::poll(both, 2, 100) <= 0) {
                continue;
            }
            const int from = (both[0].revents & (POLLIN | POLLHUP)) != 0 ? 0 : 1;
            const ssize_t n = ::read(both[from].fd, buffer, sizeof buffer);
            if (n <= 0 || ::write(both[1 - from].fd, buffer, static_cast<std::size_t>(n)) != n) {
                break;
            }
        }
        ::close(server);
        ::close(client);
    }

    bool grant_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

class ProxyRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "the program's windows need an X display";
        }
        for (const fs::path& needed : {kHost, kTypist, kWriter, kBuild / "irc" / "irc.dll"}) {
            if (!fs::exists(needed)) {
                GTEST_SKIP() << needed << " is not built (build the win64 preset first)";
            }
        }
        ASSERT_TRUE(profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n"));
    }

    /// The proxy as the settings page keeps it, then the host, then "/server" in its console;
    /// true once the server has the user registered.
    bool connectThrough(const std::vector<std::string>& proxy) {
        std::vector<std::string> writer{kWriter.string(), "Z:" + profile.path("velloran.ini").string()};
        writer.insert(writer.end(), proxy.begin(), proxy.end());
        if (!runUnderWine(writer)) {
            ADD_FAILURE() << "the proxy could not be written into the profile";
            return false;
        }
        host = std::make_unique<support::ChildProcess>(
            VELLORAN_WINE_EXEC, std::vector<std::string>{kHost.string(), "--profile", profileArgument()});
        if (!host->started()) {
            ADD_FAILURE() << host->startError();
            return false;
        }
        // A line typed while the program is still starting may go nowhere: type it again until the
        // server has the user.
        const auto registered = [&] { return server.log().find("vellouser") != std::string::npos; };
        for (int attempt = 0; attempt < kAttempts && !registered(); ++attempt) {
            if (!runUnderWine({kTypist.string(), "--profile", profileArgument(), "type", "Console",
                               "/server " + server.host() + " " + std::to_string(server.port())})) {
                ADD_FAILURE() << "the console took no command";
                return false;
            }
            support::waitFor(registered, kPatience / kAttempts);
        }
        return registered();
    }

    void TearDown() override {
        if (host) {
            runUnderWine({kTypist.string(), "--profile", profileArgument(), "close", "Velloran"});
            EXPECT_TRUE(host->waitForExit(std::chrono::seconds(30)).has_value()) << host->output();
        }
    }

    /// The profile as the program's command line names it; the typist touches only the windows of
    /// the program started on it.
    std::string profileArgument() const { return "Z:" + profile.path().string(); }

    support::Ngircd server;
    support::TempProfile profile;
    std::unique_ptr<support::ChildProcess> host;
};

TEST_F(ProxyRoad, Socks5WithoutAPassword) {
    const std::string port = std::to_string(support::freeLoopbackPort());
    support::ChildProcess socks("microsocks", {"-i", "127.0.0.1", "-p", port});
    ASSERT_TRUE(socks.started()) << socks.startError();
    EXPECT_TRUE(connectThrough({"socks5", "127.0.0.1", port})) << server.log();
    // The proxy writes its line in its own time, perhaps after the server has the user.
    EXPECT_TRUE(support::waitFor([&] { return socks.output().find("connected to") != std::string::npos; }))
        << socks.output();
}

TEST_F(ProxyRoad, Socks5WithAUserAndPassword) {
    const std::string port = std::to_string(support::freeLoopbackPort());
    support::ChildProcess socks("microsocks", {"-i", "127.0.0.1", "-p", port, "-u", "ada", "-P", "s3cret"});
    ASSERT_TRUE(socks.started()) << socks.startError();
    EXPECT_TRUE(connectThrough({"socks5", "127.0.0.1", port, "ada", "s3cret"})) << server.log();
    // The password lies sealed in the profile, never as it was typed.
    EXPECT_EQ(profile.read("velloran.ini").find("s3cret"), std::string::npos);
}

TEST_F(ProxyRoad, HttpConnectThroughTinyproxy) {
    const std::string port = std::to_string(support::freeLoopbackPort());
    // Its own folder, which the proxy can read as the user it runs as.
    const fs::path folder = fs::temp_directory_path() / ("velloran-tinyproxy-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const fs::path config = folder / "tinyproxy.conf";
    std::ofstream(config) << "Port " << port << "\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\n"
                          << "LogLevel Connect\nMaxClients 4\n";
    support::ChildProcess http("tinyproxy", {"-d", "-c", config.string()},
                               support::ChildProcess::Options{.runAs = nobody()});
    ASSERT_TRUE(http.started()) << http.startError();
    ASSERT_TRUE(support::waitFor([&] { return http.output().find("Initializing") != std::string::npos; }))
        << http.output();
    EXPECT_TRUE(connectThrough({"http", "127.0.0.1", port})) << server.log();
    EXPECT_TRUE(support::waitFor([&] { return http.output().find("CONNECT") != std::string::npos; }))
        << http.output();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST_F(ProxyRoad, Socks4ThroughAScriptedProxy) {
    ScriptedSocks4 socks(true);
    EXPECT_TRUE(connectThrough({"socks4", "127.0.0.1", std::to_string(socks.port)})) << server.log();
    EXPECT_EQ(socks.requests.load(), 1);
}

}  // namespace
