#pragma once
/// The DCC listing of "/dcc" without arguments: a header, then one line per session.

#include <string>
#include <string_view>

#include "irc/engine/dcc/session_table.h"

namespace irc::dcc {

inline constexpr std::string_view kListingHeader =
    "Type\tNick\tStatus\tStart time\t\t Sent\tRead Arguments\n";

/// "CHAT", "ECHAT", "GET", ... as the listing names the kinds.
std::string_view kindName(SessionKind kind);

/// One session's line; `startTime` is its creation time as the 24-character date text.
std::string listingLine(const Session& session, std::string_view startTime);

}  // namespace irc::dcc
