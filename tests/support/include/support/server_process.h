#pragma once
/// What the real servers and proxies of the rig share: a free port, the user they run as, and where
/// they are. Linux only.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>

namespace support {

/// A port nothing listens on at this moment, or 0.
std::uint16_t freeLoopbackPort();

/// The user a server runs as. Servers refuse to run as root, or would switch users themselves and
/// lose the guard that kills them with the test; so as root they are started as "nobody".
std::pair<uid_t, gid_t> serverUser();

/// The program `name` on the PATH, else `installed` when it exists, else an empty text.
std::string findProgram(const std::string& name, const std::string& installed);

}  // namespace support
