#include "support/inspircd.h"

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
constexpr const char* kInstalledProgram = "/usr/sbin/inspircd";
constexpr const char* kRunning = "InspIRCd is now running as";

std::string configuration(std::uint16_t port, const std::filesystem::path& folder,
                          const Inspircd::Options& options) {
    const std::string here = folder.string();
    std::ostringstream text;
    text << "<server name=\"" << Inspircd::kServerName
         << "\" description=\"Velloran test server\" network=\"VelloranTest\">\n"
         << "<admin name=\"Velloran tests\" nick=\"admin\" email=\"tests@velloran.test\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << port
         << "\" type=\"clients\">\n"
         // Tests connect many clients from one address and send quickly; nobody is looked up, and
         // every ident is unconfirmed, so that it carries the "~".
         << "<connect name=\"main\" allow=\"*\" timeout=\"60\" pingfreq=\"120\" hardsendq=\"1048576\" "
            "softsendq=\"65536\" recvq=\"65536\" threshold=\"1000\" commandrate=\"1000000\" fakelag=\"no\" "
            "localmax=\"1000\" globalmax=\"1000\" limit=\"5000\" useident=\"no\" resolvehostnames=\"no\">\n"
         << "<path configdir=\"" << here << "\" datadir=\"" << here << "\" logdir=\"" << here << "\">\n"
         << "<files motd=\"" << (folder / "motd.txt").string() << "\">\n"
         << "<module name=\"customprefix\">\n"
         // Operators may hand out the ranks above their own, so that a test needs no founder.
         << "<customprefix name=\"founder\" letter=\"q\" prefix=\"~\" rank=\"50000\" ranktoset=\"30000\">\n"
         << "<customprefix name=\"admin\" letter=\"a\" prefix=\"&amp;\" rank=\"40000\" ranktoset=\"30000\">\n"
         << "<customprefix name=\"halfop\" letter=\"h\" prefix=\"%\" rank=\"20000\" ranktoset=\"30000\">\n"
         << "<module name=\"chanhistory\">\n"
         << "<chanhistory maxlines=\"50\">\n"
         << "<module name=\"ident\">\n"
         << "<ident timeout=\"1\" prefixunqueried=\"yes\">\n"
         << options.extraConfiguration;
    return text.str();
}

}  // namespace

Inspircd::Inspircd(Options options, CallSite where) {
    const std::string program = findProgram("inspircd", kInstalledProgram);
    if (program.empty()) {
        ADD_FAILURE_AT(where.file, where.line) << "inspircd is not installed (tools/bootstrap installs it).";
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
    ADD_FAILURE_AT(where.file, where.line) << "inspircd did not start.\n" << failures;
}

Inspircd::~Inspircd() = default;

bool Inspircd::start(const std::string& program, const Options& options, std::string& failures) {
    port_ = freeLoopbackPort();
    const std::filesystem::path file = folder_.path("inspircd.conf");
    if (port_ == 0 || !folder_.write("inspircd.conf", configuration(port_, folder_.path(), options)) ||
        !folder_.write("motd.txt", "Welcome to the Velloran test server\n")) {
        failures += "No free port or no configuration file.\n";
        return false;
    }
    process_ = std::make_unique<ChildProcess>(
        program, std::vector<std::string>{"--nofork", "--nopid", "--config=" + file.string()},
        ChildProcess::Options{.workingDirectory = folder_.path(), .runAs = serverUser()});
    if (!process_->started()) {
        failures += process_->startError() + "\n";
        process_.reset();
        return false;
    }
    std::string error;
    if (process_->waitForOutput(kRunning, kStartTimeout) &&
        net::Socket::connectTo(host(), port_, error).valid()) {
        return true;
    }
    failures += "On port " + std::to_string(port_) + ":\n" + process_->output() + error + "\n";
    process_.reset();
    return false;
}

bool Inspircd::running() const {
    return process_ && process_->running();
}

std::string Inspircd::log() const {
    return process_ ? process_->output() : std::string{};
}

}  // namespace support
