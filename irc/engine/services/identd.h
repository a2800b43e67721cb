#pragma once
/// The identification service that IRC servers ask while a user connects: one request line per
/// connection, answered with the user id and system name the user configured.

#include "irc/engine/services/byte_stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// The longest request line read; a client that sends more without a line end is not answered.
inline constexpr std::size_t kMaxIdentRequest = 1024;

struct IdentIdentity {
    std::string system = "UNIX";
    std::string userId = "vellouser";
};

/// The answer to a request line: the request without its line end, " : USERID : ", the system,
/// " : ", the user id and CR LF.
std::string identReply(std::string_view request, const IdentIdentity& identity);

/// Reads one request line from the stream, answers it in one write and closes the stream. A stream
/// that ends or fails before a whole line has arrived is closed unanswered.
void serveIdentRequest(ByteStream& stream, const IdentIdentity& identity);

/// The port the identd server binds, from the text of its setting; none for a text that is not a
/// port number.
std::optional<std::uint16_t> identPort(std::string_view text);

}  // namespace irc
