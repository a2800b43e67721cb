#pragma once

#include "support/local_server.h"

#include <string>

namespace support {

/// A real IRC server (ngIRCd) for one test, on 127.0.0.1 and a free port, with a configuration of
/// its own: no PAM, ident or DNS look-ups, a short MOTD, no connection limit per address and no
/// penalty for sending fast. Linux only; stopped with the object.
class Ngircd : public LocalServer {
public:
    struct Options {
        int maxNickLength = 30;
        /// Added to the configuration as it stands, e.g. "[Channel]\nName = #pre\nModes = +t\n".
        std::string extraConfiguration;
    };

    static constexpr const char* kServerName = "irc.velloran.test";

    /// Starts the server and waits until it takes connections. On failure the test has been failed
    /// with the server's output and its verdict on the configuration; see `running()`.
    explicit Ngircd(Options options, CallSite where = {});
    explicit Ngircd(CallSite where = {}) : Ngircd(Options{}, where) {}
};

}  // namespace support
