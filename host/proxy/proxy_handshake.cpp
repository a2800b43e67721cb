#include "host/proxy/proxy_handshake.h"

#include <algorithm>

namespace host::proxy {

namespace {

constexpr std::uint8_t kSocks4Version = 4;
constexpr std::uint8_t kSocks4Connect = 1;
constexpr std::uint8_t kSocks4Granted = 90;
constexpr std::size_t kSocks4ReplySize = 8;

constexpr std::uint8_t kSocks5Version = 5;
constexpr std::uint8_t kSocks5NoAuthentication = 0x00;
constexpr std::uint8_t kSocks5UserPassword = 0x02;
constexpr std::uint8_t kSocks5PasswordVersion = 1;
constexpr std::uint8_t kSocks5Connect = 1;
constexpr std::uint8_t kSocks5Succeeded = 0;
constexpr std::uint8_t kSocks5IPv4 = 1;
constexpr std::uint8_t kSocks5DomainName = 3;
constexpr std::uint8_t kSocks5IPv6 = 4;
constexpr std::size_t kSocks5ConnectHeaderSize = 4;
constexpr std::size_t kMaximumField = 255;
/// A CONNECT reply longer than this is not a proxy talking.
constexpr std::size_t kMaximumHttpReply = 8192;

void appendPort(Bytes& bytes, std::uint16_t port) {
    bytes.push_back(static_cast<std::uint8_t>(port >> 8));
    bytes.push_back(static_cast<std::uint8_t>(port & 0xff));
}

void appendAddress(Bytes& bytes, std::uint32_t address) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>((address >> shift) & 0xff));
    }
}

void appendText(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

std::string dottedQuad(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

std::string base64(std::string_view text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const unsigned value = (static_cast<unsigned char>(text[i]) << 16) |
                               (static_cast<unsigned char>(text[i + 1]) << 8) |
                               static_cast<unsigned char>(text[i + 2]);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += kAlphabet[(value >> 6) & 63];
        out += kAlphabet[value & 63];
    }
    if (i < text.size()) {
        unsigned value = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) {
            value |= static_cast<unsigned char>(text[i + 1]) << 8;
        }
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += i + 1 < text.size() ? kAlphabet[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool endsHeaders(std::span<const std::uint8_t> received) {
    static constexpr std::uint8_t kEnd[] = {'\r', '\n', '\r', '\n'};
    return received.size() >= 4 && std::equal(received.end() - 4, received.end(), kEnd);
}

}  // namespace

Bytes socks4Request(Destination destination, std::string_view user) {
    Bytes bytes{kSocks4Version, kSocks4Connect};
    appendPort(bytes, destination.port);
    appendAddress(bytes, destination.address);
    appendText(bytes, user.substr(0, kMaximumField));
    bytes.push_back(0);
    return bytes;
}

Bytes socks5Greeting(bool offerPassword) {
    if (offerPassword) {
        return {kSocks5Version, 2, kSocks5NoAuthentication, kSocks5UserPassword};
    }
    return {kSocks5Version, 1, kSocks5NoAuthentication};
}

Bytes socks5PasswordRequest(const Credentials& credentials) {
    if (credentials.user.size() > kMaximumField || credentials.password.size() > kMaximumField) {
        return {};
    }
    Bytes bytes{kSocks5PasswordVersion, static_cast<std::uint8_t>(credentials.user.size())};
    appendText(bytes, credentials.user);
    bytes.push_back(static_cast<std::uint8_t>(credentials.password.size()));
    appendText(bytes, credentials.password);
    return bytes;
}

Bytes socks5ConnectRequest(Destination destination) {
    Bytes bytes{kSocks5Version, kSocks5Connect, 0, kSocks5IPv4};
    appendAddress(bytes, destination.address);
    appendPort(bytes, destination.port);
    return bytes;
}

Bytes httpConnectRequest(Destination destination, const Credentials* credentials) {
    const std::string target = dottedQuad(destination.address) + ":" + std::to_string(destination.port);
    std::string text = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
    if (credentials != nullptr && !credentials->user.empty()) {
        text +=
            "Proxy-Authorization: Basic " + base64(credentials->user + ":" + credentials->password) + "\r\n";
    }
    text += "\r\n";
    return Bytes(text.begin(), text.end());
}

std::size_t bytesStillNeeded(Reply reply, std::span<const std::uint8_t> received) {
    const std::size_t have = received.size();
    const auto upTo = [have](std::size_t total) { return total > have ? total - have : 0; };
    switch (reply) {
        case Reply::socks4:
            return upTo(kSocks4ReplySize);
        case Reply::socks5Method:
        case Reply::socks5Password:
            return upTo(2);
        case Reply::socks5Connect: {
            if (have < kSocks5ConnectHeaderSize) {
                return upTo(kSocks5ConnectHeaderSize);
            }
            // The bound address's length depends on its type; a refusal may carry any type.
            switch (received[3]) {
                case kSocks5IPv4:
                    return upTo(kSocks5ConnectHeaderSize + 4 + 2);
                case kSocks5IPv6:
                    return upTo(kSocks5ConnectHeaderSize + 16 + 2);
                case kSocks5DomainName:
                    if (have < kSocks5ConnectHeaderSize + 1) {
                        return 1;
                    }
                    return upTo(kSocks5ConnectHeaderSize + 1 + received[4] + 2);
                default:
                    return 0;  // unknown: complete, and `socks5Connected` refuses it
            }
        }
        case Reply::httpConnect:
            // One byte at a time: the tunnel's first bytes may follow the blank line at once.
            return endsHeaders(received) || have >= kMaximumHttpReply ? 0 : 1;
    }
    return 0;
}

bool socks4Granted(std::span<const std::uint8_t> reply) {
    return reply.size() == kSocks4ReplySize && reply[0] == 0 && reply[1] == kSocks4Granted;
}

Socks5Method socks5MethodChosen(std::span<const std::uint8_t> reply) {
    if (reply.size() != 2 || reply[0] != kSocks5Version) {
        return Socks5Method::refused;
    }
    switch (reply[1]) {
        case kSocks5NoAuthentication:
            return Socks5Method::none;
        case kSocks5UserPassword:
            return Socks5Method::password;
        default:
            return Socks5Method::refused;
    }
}

bool socks5PasswordAccepted(std::span<const std::uint8_t> reply) {
    return reply.size() == 2 && reply[0] == kSocks5PasswordVersion && reply[1] == 0;
}

bool socks5Connected(std::span<const std::uint8_t> reply) {
    return reply.size() >= kSocks5ConnectHeaderSize && reply[0] == kSocks5Version &&
           reply[1] == kSocks5Succeeded && bytesStillNeeded(Reply::socks5Connect, reply) == 0 &&
           (reply[3] == kSocks5IPv4 || reply[3] == kSocks5IPv6 || reply[3] == kSocks5DomainName);
}

bool httpConnected(std::span<const std::uint8_t> reply) {
    if (!endsHeaders(reply)) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (text.rfind("HTTP/", 0) != 0) {
        return false;
    }
    const std::size_t space = text.find(' ');
    return space != std::string_view::npos && space + 1 < text.size() && text[space + 1] == '2';
}

ReplyReader::Progress ReplyReader::readFrom(ByteStream& stream) {
    for (std::size_t needed = bytesStillNeeded(reply_, received_); needed > 0;
         needed = bytesStillNeeded(reply_, received_)) {
        const std::size_t before = received_.size();
        received_.resize(before + needed);
        const ByteStream::Read read = stream.receive(std::span(received_).subspan(before, needed));
        received_.resize(before + (read.status == ByteStream::Status::data ? read.size : 0));
        switch (read.status) {
            case ByteStream::Status::data:
                break;
            case ByteStream::Status::wouldBlock:
                return Progress::incomplete;
            case ByteStream::Status::closed:
            case ByteStream::Status::failed:
                return Progress::failed;
        }
    }
    return Progress::complete;
}

std::optional<Bytes> exchange(ByteStream& stream, std::span<const std::uint8_t> request, Reply reply) {
    if (request.empty() || !stream.sendAll(request)) {
        return std::nullopt;
    }
    ReplyReader reader(reply);
    if (reader.readFrom(stream) != ReplyReader::Progress::complete) {
        return std::nullopt;
    }
    return Bytes(reader.bytes().begin(), reader.bytes().end());
}

}  // namespace host::proxy
