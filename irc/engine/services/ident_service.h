#pragma once
/// The identd server as the engine starts and stops it. The Win32 implementation runs it on a
/// thread of its own; the engine only says when, on which port and with which identity.

#include "irc/engine/services/identd.h"

#include <cstdint>

namespace irc {

struct IdentStart {
    std::uint16_t port = 0;
    IdentIdentity identity;
};

class IdentService {
public:
    virtual ~IdentService() = default;
    /// Starts the server unless one runs; a server that runs keeps its port and identity.
    virtual void start(const IdentStart& start) = 0;
    /// Asks a running server to end; it forgets itself once it has, and may then be started again.
    virtual void stop() = 0;
};

}  // namespace irc
