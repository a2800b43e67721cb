/*
 * Describes ngircd to `LocalServer` through callbacks that write its configuration, recognise its
 * ready output and explain a failed start. The configuration written for an attempt is the file
 * the server is started with, and the same file is checked if no attempt succeeds.
 */
#include "support/ngircd.h"

#include "support/server_process.h"

#include <sstream>

namespace support {

namespace {

constexpr auto kConfigTestTimeout = std::chrono::seconds(20);
constexpr const char* kInstalledProgram = "/usr/sbin/ngircd";

// The user and group written here come from `serverUser`, as does the account that
// `LocalServer::start` runs the process under, so the two agree. The extra configuration goes last
// and therefore continues `[Options]` unless it opens a section of its own.
std::string configuration(std::uint16_t port, const Ngircd::Options& options, std::pair<uid_t, gid_t> user) {
    std::ostringstream text;
    text << "[Global]\n"
         << "Name = " << Ngircd::kServerName << "\n"
         << "Info = Velloran test server\n"
         << "AdminInfo1 = Velloran tests\n"
         << "AdminInfo2 = Loopback only\n"
         << "AdminEMail = tests@velloran.test\n"
         << "Listen = 127.0.0.1\n"
         << "Ports = " << port << "\n"
         << "MotdPhrase = Welcome to the Velloran test server\n"
         << "ServerUID = " << user.first << "\n"
         << "ServerGID = " << user.second << "\n"
         << "[Limits]\n"
         << "MaxConnectionsIP = 0\n"
         << "MaxJoins = 0\n"
         << "MaxNickLength = " << options.maxNickLength
         << "\n"
         // Tests send quickly: no command penalties.
         << "MaxPenaltyTime = 0\n"
         << "[Options]\n"
         << "PAM = no\n"
         << "Ident = no\n"
         << "DNS = no\n"
         << options.extraConfiguration;
    return text.str();
}

// `configure` keeps its own copy of the options and rewrites the file with the port of the current
// attempt. The ready text ends in a space so that port 6000 does not also fit a line about port
// 60001.
LocalServer::Program program(const Ngircd::Options& options) {
    return {
        .name = "ngircd",
        .installed = kInstalledProgram,
        .configure = [options](std::uint16_t port,
                               const TempProfile& folder) -> std::optional<std::vector<std::string>> {
            // Without a file there is nothing to start, and the empty result makes `LocalServer`
            // count a failed attempt.
            if (!folder.write("ngircd.conf", configuration(port, options, serverUser()))) {
                return std::nullopt;
            }
            return std::vector<std::string>{"-n", "-f", folder.path("ngircd.conf").string()};
        },
        .ready =
            [](std::uint16_t port) { return "Now listening on [127.0.0.1]:" + std::to_string(port) + " "; },
        .diagnose =
            [](const std::string& path, const TempProfile& folder) {
                ChildProcess check(path, {"--configtest", "-f", folder.path("ngircd.conf").string()});
                // Waiting for the exit first gives the check time to print its findings before
                // they are read.
                check.waitForExit(kConfigTestTimeout);
                return "Its check of the configuration:\n" + check.output();
            }};
}

}  // namespace

Ngircd::Ngircd(Options options, CallSite where) : LocalServer(program(options), where) {}

}  // namespace support
