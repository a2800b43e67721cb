#pragma once
// What the end-to-end tests share: the typist and the program, each run under Wine beside the test.

#include "support/child_process.h"
#include "support/irc_client.h"
#include "support/ngircd.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

/// A profile folder as the program's command line names it.
inline std::string profileArgument(const std::filesystem::path& profile) {
    return "Z:" + profile.string();
}

/// The command line of the typist program on the windows of the program started on `profile`
/// (and no other program's in the same display), asked to do `arguments`.
inline std::vector<std::string> typistCommand(const std::filesystem::path& typist,
                                              const std::filesystem::path& profile,
                                              std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {typist.string(), "--profile", profileArgument(profile)});
    return arguments;
}

/// Runs the typist program under Wine and says whether it did what it was asked. A typist that
/// looked for a window and found none has waited for it; one that fails at once never got to look
/// (a process Wine could not start on a loaded machine), and is run once more.
inline bool typist(const std::filesystem::path& program, const std::filesystem::path& profile,
                   std::vector<std::string> arguments,
                   std::chrono::milliseconds patience = std::chrono::seconds(60)) {
    constexpr auto kAtOnce = std::chrono::seconds(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto started = std::chrono::steady_clock::now();
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand(program, profile, arguments));
        const auto status = process.waitForExit(patience);
        if (status && *status == 0) {
            return true;
        }
        if (!status || std::chrono::steady_clock::now() - started > kAtOnce) {
            return false;
        }
    }
    return false;
}

/// talk.ini for a test that types into consoles: they show on connecting. While "Apply to all
/// mediums" is on, as it is by default, every medium's windows follow the "Default" setup.
inline constexpr char kShowConsolesTalkIni[] =
    "[Initial Window Setup]\r\nMedium (Default) Show Status Windows=1\r\n";

/// The profile every whole-program test starts from: the engine opens an empty console, into which
/// the test types its /server. `extraSettings` are further irc.ini lines, each ending in CR LF.
inline bool writeEmptyConsoleProfile(const support::TempProfile& profile,
                                     const std::string& extraSettings = {}) {
    return profile.write("irc.ini", "[IRC Engine]\r\nopen empty console=1\r\n" + extraSettings) &&
           profile.write("talk.ini", kShowConsolesTalkIni);
}

/// A second person on the server, registered and, unless `channel` is empty, in that channel.
template <class Server>
bool joinAsOther(support::IrcClient& other, const Server& server, const std::string& nick,
                 const std::string& channel) {
    return other.connect(server.host(), server.port()) && other.registerAs(nick) &&
           (channel.empty() || other.join(channel));
}

/// Types /server into the console of the program on `profile` and waits until the server knows
/// the user by the engine's USER and NICK.
inline bool registerFromConsole(const std::filesystem::path& program, const std::filesystem::path& profile,
                                const support::Ngircd& server) {
    return typist(program, profile,
                  {"type", "Console", "/server " + server.host() + " " + std::to_string(server.port())}) &&
           support::waitFor([&] { return server.log().find("vellouser") != std::string::npos; },
                            std::chrono::seconds(30));
}

/// Starts velloran.exe on a profile, as `tools/launch` would.
inline std::unique_ptr<support::ChildProcess> startProgram(const std::filesystem::path& program,
                                                           const std::filesystem::path& profile,
                                                           support::ChildProcess::Options options = {}) {
    return std::make_unique<support::ChildProcess>(
        VELLORAN_WINE_EXEC, std::vector<std::string>{program.string(), "--profile", profileArgument(profile)},
        std::move(options));
}

}  // namespace e2e
