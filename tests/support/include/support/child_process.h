#pragma once

#include "support/wait_for.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

/// A program a test runs beside itself (Linux only), such as an IRC server or the client under Wine.
/// It runs in a process group of its own, which is ended with the object: SIGTERM, then SIGKILL after
/// a grace period. Should the test program die first, the kernel kills the child, so that no
/// process is left behind. Its output is collected as it comes.
///
/// The kernel ties the child's life to the thread that started it, so start it from the test's own
/// thread and keep the object no longer than that thread.
class ChildProcess {
public:
    struct Options {
        /// Set in the child's environment over what the test program has.
        std::vector<std::pair<std::string, std::string>> environment;
        /// Where it starts; the test program's folder if empty.
        std::filesystem::path workingDirectory;
        /// On Linux a child that changes its user loses the kill-on-exit guard, so a child started as
        /// root that would drop to another user is better started as that user. Used only when root.
        std::optional<std::pair<uid_t, gid_t>> runAs;
    };

    /// Starts `program` (looked up on PATH when it holds no '/'). See `started()`.
    ChildProcess(std::string program, std::vector<std::string> arguments, Options options);
    ChildProcess(std::string program, std::vector<std::string> arguments)
        : ChildProcess(std::move(program), std::move(arguments), Options{}) {}
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// False if the program could not be started; `startError()` says why.
    bool started() const;
    const std::string& startError() const;
    pid_t pid() const;

    std::string standardOutput() const;
    std::string standardError() const;
    /// Both streams, interleaved in the order they were read.
    std::string output() const;
    /// Waits until `text` appears in either stream; false on a timeout or once both have ended without it.
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout) const;

    /// Waits for the program to end: its exit status, or 128 plus the signal that ended it.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
    bool running() const;
    /// Ends the whole process group (SIGTERM, then SIGKILL once `grace` has passed) and collects the program.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace support
