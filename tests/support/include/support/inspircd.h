#pragma once

#include "support/local_server.h"

#include <string>

namespace support {

/// A second real IRC server (InspIRCd) for one test, on 127.0.0.1 and a free port, with a
/// configuration of its own: the ranks founder "~", admin "&", operator "@", half-operator "%"
/// and voice "+" (the higher ones settable by operators, so that a test can hand them out), the
/// channel history mode "H", idents that carry the "~" of an unconfirmed user, no DNS look-ups
/// and no limits on connections or speed. Linux only; stopped with the object.
class Inspircd : public LocalServer {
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
};

}  // namespace support
