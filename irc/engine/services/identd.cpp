#include "irc/engine/services/identd.h"

#include "base/ascii.h"

namespace irc {

std::string identReply(std::string_view request, const IdentIdentity& identity) {
    // Only the line end that is there is cut, so a request ending in a lone line feed keeps its digits.
    if (!request.empty() && request.back() == '\n') {
        request.remove_suffix(1);
    }
    if (!request.empty() && request.back() == '\r') {
        request.remove_suffix(1);
    }
    return std::string(request) + " : USERID : " + identity.system + " : " + identity.userId + "\r\n";
}

void serveIdentRequest(ByteStream& stream, const IdentIdentity& identity) {
    std::string received;
    while (true) {
        const std::size_t end = received.find('\n');
        if (end != std::string::npos) {
            stream.write(identReply(std::string_view(received).substr(0, end + 1), identity));
            break;
        }
        if (received.size() > kMaxIdentRequest || stream.read(received) != StreamRead::Data) {
            break;
        }
    }
    stream.close();
}

std::optional<std::uint16_t> identPort(std::string_view text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text) {
        if (!base::isAsciiDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace irc
