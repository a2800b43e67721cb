#pragma once
/// The one-line form of a server entry, as lists.ini's [custom servers] and servers.ini's
/// [servers] hold it:
///     description "SERVER:" host ":" port [":" password] "GROUP:" group ":" nick ":" perform
/// A description without ":" gets the group and the region's short name put in front, so that the
/// region reads back from it. Passwords are kept as the format has them.

#include "irc/engine/config/ini_text.h"
#include "irc/engine/config/profiles.h"

#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// `nickname` is NICKNAME, used when the entry has no nick of its own.
std::string writeServerLine(const ServerEntry& entry, const std::string* nickname);

/// The entry a line describes, to be added forced and user-defined; none for a line that is not
/// one. `nickname` fills in a line without a nick part.
std::optional<NewServer> readServerLine(std::string_view line, const std::string* nickname);

/// The user-defined servers' section, written only when it gets a key.
std::string writeCustomServers(const ServerList& servers, const std::string* nickname);

/// Adds the lines n0, n1, ... of a section (until one is missing), keeping their order in the
/// list; returns how many lines were read, skipped ones included.
int readServerSection(const IniText& ini, std::string_view section, ServerList& servers,
                      const std::string* nickname);

}  // namespace irc
