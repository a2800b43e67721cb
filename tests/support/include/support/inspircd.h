#pragma once

#include "support/child_process.h"
#include "support/expectation.h"
#include "support/temp_profile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace support {

/// A second real IRC server (InspIRCd) for one test, on 127.0.0.1 and a free port, with a
/// configuration of its own: the ranks founder "~", admin "&", operator "@", half-operator "%"
/// and voice "+" (the higher ones settable by operators, so that a test can hand them out), the
/// channel history mode "H", idents that carry the "~" of an unconfirmed user, no DNS look-ups
/// and no limits on connections or speed. Linux only; stopped with the object.
class Inspircd {
public:
    struct Options {
        /// Added to the configuration as it stands, e.g. "<module name=\"banexception\">\n".
        std::string extraConfiguration;
    };

    static constexpr const char* kServerName = "irc.velloran.test";

    /// Starts the server and waits until it takes connections. On failure the test has been failed
    /// with the server's output; see `running()`.
    explicit Inspircd(Options options, CallSite where = {});
    explicit Inspircd(CallSite where = {}) : Inspircd(Options{}, where) {}
    ~Inspircd();
    Inspircd(const Inspircd&) = delete;
    Inspircd& operator=(const Inspircd&) = delete;

    bool running() const;
    std::string host() const { return "127.0.0.1"; }
    std::uint16_t port() const { return port_; }
    /// What the server has written to its console so far.
    std::string log() const;

private:
    bool start(const std::string& program, const Options& options, std::string& failures);

    TempProfile folder_;
    std::unique_ptr<ChildProcess> process_;
    std::uint16_t port_ = 0;
};

}  // namespace support
