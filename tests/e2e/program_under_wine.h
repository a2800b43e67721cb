#pragma once
// What the end-to-end tests share: the typist and the program, each run under Wine beside the test.

#include "support/child_process.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

/// Runs the typist program under Wine and says whether it did what it was asked.
inline bool typist(const std::filesystem::path& program, std::vector<std::string> arguments,
                   std::chrono::milliseconds patience = std::chrono::seconds(60)) {
    arguments.insert(arguments.begin(), program.string());
    support::ChildProcess process(VELLORAN_WINE_EXEC, arguments);
    const auto status = process.waitForExit(patience);
    return status && *status == 0;
}

/// Types `line` into the window titled `title` until `waitForEffect` (which waits a while itself)
/// says it took effect, at most `attempts` times. A line typed while the program is still starting
/// can be lost, as a person would find, and be typed again.
template <class WaitForEffect>
bool typeUntil(const std::filesystem::path& program, const std::string& title, const std::string& line,
               WaitForEffect waitForEffect, int attempts = 6) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!typist(program, {"type", title, line})) {
            return false;
        }
        if (waitForEffect()) {
            return true;
        }
    }
    return false;
}

/// Starts velloran.exe on a profile, as `tools/launch` would.
inline std::unique_ptr<support::ChildProcess> startProgram(const std::filesystem::path& program,
                                                           const std::filesystem::path& profile) {
    return std::make_unique<support::ChildProcess>(
        VELLORAN_WINE_EXEC, std::vector<std::string>{program.string(), "--profile", "Z:" + profile.string()});
}

}  // namespace e2e
