#pragma once
// The whole program under Wine for the end-to-end tests: velloran.exe with talk.dll and irc.dll on
// a fresh profile, and the typist that types into its windows.

#include "program_under_wine.h"
#include "support/child_process.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline const fs::path kBuild = VELLORAN_WIN64_BUILD;
inline const fs::path kHost = kBuild / "host" / "velloran.exe";
inline const fs::path kTypist = kBuild / "tests" / "e2e" / "typist.exe";

/// The first wait on the program also covers Wine starting it.
inline constexpr std::chrono::seconds kStartPatience{90};

/// Runs the typist under Wine and says whether it did what it was asked.
inline bool typist(std::vector<std::string> arguments) {
    return typist(kTypist, std::move(arguments));
}

class RunningClient : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "the program's windows need an X display";
        }
        for (const fs::path& needed :
             {kHost, kTypist, kBuild / "talk" / "talk.dll", kBuild / "irc" / "irc.dll"}) {
            if (!fs::exists(needed)) {
                GTEST_SKIP() << needed << " is not built (build the win64 preset first)";
            }
        }
    }

    /// Starts the host on the profile, as `tools/launch` would.
    void startHost() {
        host = startProgram(kHost, profile.path());
        ASSERT_TRUE(host->started()) << host->startError();
    }

    support::TempProfile profile;
    std::unique_ptr<support::ChildProcess> host;
};

}  // namespace e2e
