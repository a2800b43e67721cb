/*
 * Looks up the server's executable, opens the temporary folder to other users, then tries to start
 * the server on a loopback port until one attempt succeeds or the attempts run out. The
 * constructor drives the attempts, while `start` makes one and adds its reason to a shared text
 * that is reported only if none succeeds. A failed attempt leaves no process held, so afterwards
 * `running` is false and `log` is empty.
 */
#include "support/local_server.h"

#include "loopback_socket.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

namespace support {

namespace {

/// A port taken by another program between choosing it and the server's start is the only
/// expected reason to fail; a few more tries settle that.
constexpr int kStartAttempts = 4;
constexpr auto kStartTimeout = std::chrono::seconds(20);

}  // namespace

LocalServer::LocalServer(const Program& program, CallSite where) {
    const std::string path = findProgram(program.name, program.installed);
    if (path.empty()) {
        ADD_FAILURE_AT(where.file, where.line)
            << program.name << " is not installed (tools/bootstrap installs it).";
        return;
    }
    // The server reads its configuration as the user it runs as.
    std::filesystem::permissions(
        folder_.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                            std::filesystem::perms::others_exec);
    std::string failures;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (start(program, path, failures)) {
            return;
        }
    }
    ADD_FAILURE_AT(where.file, where.line)
        << program.name << " did not start.\n"
        << failures << (program.diagnose ? program.diagnose(path, folder_) : "");
}

LocalServer::~LocalServer() = default;

bool LocalServer::start(const Program& program, const std::string& path, std::string& failures) {
    // A new port is chosen on each attempt, because the last one may be why that attempt failed.
    // Port 0 means none was found, and `configure` is then not called.
    port_ = freeLoopbackPort();
    const std::optional<std::vector<std::string>> arguments =
        port_ != 0 ? program.configure(port_, folder_) : std::nullopt;
    if (!arguments) {
        failures += "No free port or no configuration file.\n";
        return false;
    }
    process_ = std::make_unique<ChildProcess>(
        path, *arguments, ChildProcess::Options{.workingDirectory = folder_.path(), .runAs = serverUser()});
    if (!process_->started()) {
        failures += process_->startError() + "\n";
        process_.reset();
        return false;
    }
    std::string error;
    // The ready text alone does not count: a connection must also succeed. The probing socket is a
    // temporary that closes with this condition, so the server sees one short connection before
    // the test's own.
    if (process_->waitForOutput(program.ready(port_), kStartTimeout) &&
        net::Socket::connectTo(host(), port_, error).valid()) {
        return true;
    }
    // The output has to be copied before `reset` destroys the process that holds it.
    failures += "On port " + std::to_string(port_) + ":\n" + process_->output() + error + "\n";
    process_.reset();
    return false;
}

bool LocalServer::running() const {
    return process_ && process_->running();
}

std::string LocalServer::log() const {
    return process_ ? process_->output() : std::string{};
}

}  // namespace support
