#include "support/ngircd.h"

#include "loopback_socket.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace support {

namespace {

/// A port taken by another program between choosing it and the server's start is the only
/// expected reason to fail; a few more tries settle that.
constexpr int kStartAttempts = 4;
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kConfigTestTimeout = std::chrono::seconds(20);
constexpr const char* kInstalledProgram = "/usr/sbin/ngircd";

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

}  // namespace

Ngircd::Ngircd(Options options, CallSite where) {
    const std::string program = findProgram("ngircd", kInstalledProgram);
    if (program.empty()) {
        ADD_FAILURE_AT(where.file, where.line) << "ngircd is not installed (tools/bootstrap installs it).";
        return;
    }
    // The server reads its configuration as the user it runs as.
    std::filesystem::permissions(
        folder_.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                            std::filesystem::perms::others_exec);
    std::string failures;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (start(program, options, failures)) {
            return;
        }
    }
    ChildProcess check(program, {"--configtest", "-f", folder_.path("ngircd.conf").string()});
    check.waitForExit(kConfigTestTimeout);
    ADD_FAILURE_AT(where.file, where.line) << "ngircd did not start.\n"
                                           << failures << "Its check of the configuration:\n"
                                           << check.output();
}

Ngircd::~Ngircd() = default;

bool Ngircd::start(const std::string& program, const Options& options, std::string& failures) {
    port_ = freeLoopbackPort();
    const auto user = serverUser();
    const std::filesystem::path file = folder_.path("ngircd.conf");
    if (port_ == 0 || !folder_.write("ngircd.conf", configuration(port_, options, user))) {
        failures += "No free port or no configuration file.\n";
        return false;
    }
    process_ = std::make_unique<ChildProcess>(
        program, std::vector<std::string>{"-n", "-f", file.string()},
        ChildProcess::Options{.workingDirectory = folder_.path(), .runAs = user});
    if (!process_->started()) {
        failures += process_->startError() + "\n";
        process_.reset();
        return false;
    }
    const std::string listening = "Now listening on [127.0.0.1]:" + std::to_string(port_) + " ";
    std::string error;
    if (process_->waitForOutput(listening, kStartTimeout) &&
        net::Socket::connectTo(host(), port_, error).valid()) {
        return true;
    }
    failures += "On port " + std::to_string(port_) + ":\n" + process_->output() + error + "\n";
    process_.reset();
    return false;
}

bool Ngircd::running() const {
    return process_ && process_->running();
}

std::string Ngircd::log() const {
    return process_ ? process_->output() : std::string{};
}

}  // namespace support
