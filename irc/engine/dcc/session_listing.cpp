/*
 * Turns a session into one tab-separated row of the listing, finding the kind's name in a table
 * indexed by the enum value.
 */
#include "irc/engine/dcc/session_listing.h"

#include <array>

namespace irc::dcc {

std::string_view kindName(SessionKind kind) {
    static constexpr std::array<std::string_view, 9> kNames = {
        "CHAT", "ECHAT", "GET", "SEND", "RESUME", "CONFHOST", "ECONFHOST", "CONFJOIN", "ECONFJOIN"};
    const auto index = static_cast<std::size_t>(kind);
    // Casting to an unsigned index lets one comparison cover both ends: 9 gives "?", and -1
    // becomes a huge index and gives "?" too.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::string listingLine(const Session& session, std::string_view startTime) {
    // The counters are 32-bit in the listing, as they always were.
    return std::string(kindName(session.kind)) + "\t" + session.peerNick + " \t" + session.status + "\t" +
           std::string(startTime) + " " + std::to_string(static_cast<std::int32_t>(session.bytesSent)) +
           "\t" + std::to_string(static_cast<std::int32_t>(session.bytesRead)) + "\t" + session.argument +
           "\n";
}

}  // namespace irc::dcc
