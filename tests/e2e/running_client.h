#pragma once
// The whole program under Wine for the end-to-end tests: velloran.exe with talk.dll and irc.dll on
// a fresh profile, and the typist that types into its windows.

#include "program_under_wine.h"
#include "support/child_process.h"
#include "support/scripted_server.h"
#include "support/temp_profile.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

/// The program the tests run: the 64-bit build, or, with VELLORAN_E2E_PACKAGE set, the 32-bit
/// package as tools/package lays it out, which Wine runs as 32-bit code, with the 32-bit typist.
struct ProgramFiles {
    fs::path host;
    fs::path typist;
    std::vector<fs::path> plugins;
};
inline ProgramFiles programFiles() {
    if (std::getenv("VELLORAN_E2E_PACKAGE") != nullptr) {
        const fs::path package = VELLORAN_PACKAGE_DIR;
        return {package / "velloran.exe",
                fs::path(VELLORAN_WIN32_BUILD) / "tests" / "e2e" / "typist.exe",
                {package / "talk.dll", package / "irc.dll"}};
    }
    const fs::path build = VELLORAN_WIN64_BUILD;
    return {build / "host" / "velloran.exe",
            build / "tests" / "e2e" / "typist.exe",
            {build / "talk" / "talk.dll", build / "irc" / "irc.dll"}};
}
inline const ProgramFiles kProgram = programFiles();
inline const fs::path kHost = kProgram.host;
inline const fs::path kTypist = kProgram.typist;

class RunningClient : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "the program's windows need an X display";
        }
        std::vector<fs::path> needed = kProgram.plugins;
        needed.insert(needed.end(), {kHost, kTypist});
        for (const fs::path& file : needed) {
            if (!fs::exists(file)) {
                GTEST_SKIP() << file
                             << " is not built (build the win64 preset, or the win32 one and tools/package)";
            }
        }
    }

    /// Starts the host on the profile, as `tools/launch` would.
    void startHost() { ASSERT_NO_FATAL_FAILURE(startHostOn(profile.path())); }
    /// Starts the host on `folder`, which the typist's steps then work on.
    void startHostOn(const fs::path& folder, support::ChildProcess::Options options = {}) {
        programProfile = folder;
        host = startProgram(kHost, folder, std::move(options));
        ASSERT_TRUE(host->started()) << host->startError();
    }

    /// Runs the typist under Wine on the running program's windows and says whether it did what it
    /// was asked.
    bool typist(std::vector<std::string> arguments) const {
        return e2e::typist(kTypist, programProfile, std::move(arguments));
    }
    /// The typist's command line for those steps that read what it prints.
    std::vector<std::string> typistCommand(std::vector<std::string> arguments) const {
        return e2e::typistCommand(kTypist, programProfile, std::move(arguments));
    }
    /// The texts of the controls of the program's window whose title holds `title`, one a line;
    /// empty when there is no such window.
    std::string controlTexts(const std::string& title) const {
        support::ChildProcess process(VELLORAN_WINE_EXEC, typistCommand({"texts", title}));
        const auto status = process.waitForExit(std::chrono::seconds(60));
        return status && *status == 0 ? process.standardOutput() : std::string();
    }
    /// Types /server into the running program's console, until the server has the user.
    bool registerFromConsole(const support::Ngircd& server) const {
        return e2e::registerFromConsole(kTypist, programProfile, server);
    }

    /// Connects the running program from its console to `server`, registers it as vellouser there
    /// and joins `channel`, whose members `names` lists, until its window is open.
    void joinOnScriptedServer(support::ScriptedServer& server, const std::string& channel,
                              const std::string& names) {
        ASSERT_TRUE(
            typist({"type", "Console", "/server " + server.host() + " " + std::to_string(server.port())}));
        ASSERT_TRUE(support::waitFor([&] { return server.connectionCount() > 0; }, std::chrono::seconds(30)));
        ASSERT_TRUE(server.expectPrefix("NICK vellouser"));
        server.send(":hub.example.net 001 vellouser :Welcome");
        server.send(":hub.example.net 376 vellouser :End of MOTD");
        ASSERT_TRUE(server.expect("MODE vellouser +i"));
        ASSERT_TRUE(typist({"type", "Console", "/join " + channel}));
        ASSERT_TRUE(server.expect("JOIN " + channel));
        server.send(":vellouser!u@h JOIN :" + channel);
        server.send(":hub.example.net 353 vellouser = " + channel + " :" + names);
        server.send(":hub.example.net 366 vellouser " + channel + " :End of NAMES");
        ASSERT_TRUE(typist({"wait", channel}));
    }

    support::TempProfile profile;
    fs::path programProfile;  ///< the folder the running program was started on
    std::unique_ptr<support::ChildProcess> host;
};

}  // namespace e2e
