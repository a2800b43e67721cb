#pragma once

#include "support/child_process.h"
#include "support/expectation.h"
#include "support/temp_profile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// A real server program for one test, on 127.0.0.1 and a free port, with a configuration of its
/// own in a private folder, run as the server user. Linux only; stopped with the object.
class LocalServer {
public:
    /// How one program is configured and started.
    struct Program {
        const char* name;       ///< looked up on the PATH, and named in failures
        const char* installed;  ///< where the package puts it
        /// Writes the configuration for the port into the folder and gives the program's
        /// arguments; none when a file could not be written.
        std::function<std::optional<std::vector<std::string>>(std::uint16_t port, const TempProfile& folder)>
            configure;
        /// What the program writes to its console once it takes connections on the port.
        std::function<std::string(std::uint16_t port)> ready;
        /// When every start failed: more for the report, from the program at that path (its own
        /// check of the configuration). May be empty.
        std::function<std::string(const std::string& path, const TempProfile& folder)> diagnose;
    };

    /// Starts the server and waits until it takes connections. On failure the test has been failed
    /// with the server's output; see `running()`.
    LocalServer(const Program& program, CallSite where);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool running() const;
    std::string host() const { return "127.0.0.1"; }
    std::uint16_t port() const { return port_; }
    /// What the server has written to its console so far.
    std::string log() const;

private:
    bool start(const Program& program, const std::string& path, std::string& failures);

    TempProfile folder_;
    std::unique_ptr<ChildProcess> process_;
    std::uint16_t port_ = 0;
};

}  // namespace support
