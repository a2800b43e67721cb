/*
 * Chooses what a test needs to launch a server: a port, an account to run under and the path of
 * the executable.
 */
#include "support/server_process.h"

#include "loopback_socket.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace support {

// The probe closes on return, so the number is free again but not reserved. 0 means that listening
// failed.
std::uint16_t freeLoopbackPort() {
    std::string error;
    const net::Socket probe = net::Socket::listenOnLoopback(error);
    return probe.valid() ? probe.localPort() : 0;
}

// Root is exchanged for `nobody` if that account exists; otherwise the current user is kept.
std::pair<uid_t, gid_t> serverUser() {
    if (::geteuid() == 0) {
        if (const passwd* nobody = ::getpwnam("nobody")) {
            return {nobody->pw_uid, nobody->pw_gid};
        }
    }
    return {::getuid(), ::getgid()};
}

std::string findProgram(const std::string& name, const std::string& installed) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        // For "/a:/b" this tries /a first, then /b, whose missing colon ends the loop.
        const std::string candidate = std::string(folders.substr(0, colon)) + "/" + name;
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return ::access(installed.c_str(), X_OK) == 0 ? installed : "";
}

}  // namespace support
