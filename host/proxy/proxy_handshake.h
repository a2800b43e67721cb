#pragma once
/// The client side of the SOCKS4, SOCKS5 and HTTP CONNECT handshakes, as plain bytes over a stream.
/// A reply is read exactly as far as its own length says, never further, so that the first bytes
/// of the server behind the proxy stay in the socket for the caller. Nothing here keeps state
/// between calls except the `ReplyReader` a caller owns, so any number of handshakes may run at
/// once on different threads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host::proxy {

using Bytes = std::vector<std::uint8_t>;

/// A connected socket as the handshakes see it.
class ByteStream {
public:
    enum class Status { data, wouldBlock, closed, failed };
    struct Read {
        Status status;
        std::size_t size = 0;
    };
    virtual ~ByteStream() = default;
    /// Sends all of `bytes`; false when the stream failed.
    virtual bool sendAll(std::span<const std::uint8_t> bytes) = 0;
    /// Reads at most `buffer.size()` bytes.
    virtual Read receive(std::span<std::uint8_t> buffer) = 0;
};

/// An IPv4 destination in host byte order.
struct Destination {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

/// What a proxy's credentials are; a SOCKS4 request sends only the user.
struct Credentials {
    std::string user;
    std::string password;
};

Bytes socks4Request(Destination destination, std::string_view user);
/// The greeting offers "no authentication" and, with credentials, "user and password" too.
Bytes socks5Greeting(bool offerPassword);
/// Empty when a user or password is longer than the protocol's 255 bytes.
Bytes socks5PasswordRequest(const Credentials& credentials);
Bytes socks5ConnectRequest(Destination destination);
Bytes httpConnectRequest(Destination destination, const Credentials* credentials);

/// The kinds of reply, each with its own length rule.
enum class Reply { socks4, socks5Method, socks5Password, socks5Connect, httpConnect };

/// How many more bytes a reply needs after `received`; 0 when it is complete.
std::size_t bytesStillNeeded(Reply reply, std::span<const std::uint8_t> received);

/// The method a SOCKS5 proxy chose.
enum class Socks5Method { refused, none, password };

bool socks4Granted(std::span<const std::uint8_t> reply);
Socks5Method socks5MethodChosen(std::span<const std::uint8_t> reply);
bool socks5PasswordAccepted(std::span<const std::uint8_t> reply);
bool socks5Connected(std::span<const std::uint8_t> reply);
/// True for a status line with a 2xx code.
bool httpConnected(std::span<const std::uint8_t> reply);

/// Collects one reply from a stream, reading only what the reply still needs.
class ReplyReader {
public:
    enum class Progress { complete, incomplete, failed };

    explicit ReplyReader(Reply reply) : reply_(reply) {}
    /// Reads what is there; `incomplete` when the stream would block before the reply's end.
    Progress readFrom(ByteStream& stream);
    std::span<const std::uint8_t> bytes() const { return received_; }

private:
    Reply reply_;
    Bytes received_;
};

/// Sends a request and reads its reply to the end on a stream that blocks.
std::optional<Bytes> exchange(ByteStream& stream, std::span<const std::uint8_t> request, Reply reply);

}  // namespace host::proxy
