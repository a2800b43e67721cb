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

/// Starts velloran.exe on a profile, as `tools/launch` would.
inline std::unique_ptr<support::ChildProcess> startProgram(const std::filesystem::path& program,
                                                           const std::filesystem::path& profile) {
    return std::make_unique<support::ChildProcess>(
        VELLORAN_WINE_EXEC, std::vector<std::string>{program.string(), "--profile", "Z:" + profile.string()});
}

}  // namespace e2e
