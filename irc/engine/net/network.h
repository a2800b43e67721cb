#pragma once
/// Sockets, readiness, name resolution and the clock, as the engine loop drives them. Socket ids are
/// never reused, so a line sent on a socket that has been closed meanwhile goes nowhere instead of
/// into another connection. The Win32 implementation runs each resolution on its own thread with its
/// own copy of the name; tests script a fake.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

using SocketId = std::uint64_t;
inline constexpr SocketId kNoSocket = 0;

struct Ipv4Address {
    std::uint32_t address = 0;  ///< host order: 127.0.0.1 is 0x7f000001
    bool operator==(const Ipv4Address&) const = default;
};

/// Dotted text, or nothing when the text is not four decimal numbers.
std::optional<Ipv4Address> parseDottedAddress(std::string_view text);
std::string dottedAddress(Ipv4Address address);

enum class ConnectStart { Pending, Failed };

struct ConnectOutcome {
    ConnectStart start = ConnectStart::Pending;
    int error = 0;
};

enum class ReceiveStatus { Data, WouldBlock, Closed, Error };

struct ReceiveOutcome {
    ReceiveStatus status = ReceiveStatus::WouldBlock;
    std::string bytes;
    int error = 0;
};

/// What a socket is waited for.
enum class Interest { Read, Connect };

struct Watch {
    SocketId socket = kNoSocket;
    Interest interest = Interest::Read;
};

enum class Readiness { Readable, Connected, ConnectFailed };

struct Ready {
    SocketId socket = kNoSocket;
    Readiness readiness = Readiness::Readable;
    int error = 0;
};

struct Resolved {
    std::uint64_t ticket = 0;
    std::optional<Ipv4Address> address;
};

/// A DNS command's answer: the dotted address of a name, or the host name of an address.
struct LookedUp {
    std::uint64_t ticket = 0;
    std::optional<std::string> answer;
};

class Network {
public:
    virtual ~Network() = default;

    /// A new non-blocking TCP socket, or kNoSocket (with `lastError`).
    virtual SocketId openTcp() = 0;
    virtual int lastError() const = 0;
    virtual ConnectOutcome connect(SocketId socket, Ipv4Address address, std::uint16_t port) = 0;
    /// Reads what has arrived, in one block.
    virtual ReceiveOutcome receive(SocketId socket) = 0;
    /// Sends the whole text unless the link fails; the bytes sent.
    virtual std::size_t send(SocketId socket, std::string_view bytes) = 0;
    /// Shuts the socket down both ways and closes it; its id is dead from here on.
    virtual void close(SocketId socket) = 0;
    virtual std::string localAddress(SocketId socket) = 0;

    /// Waits until a watched socket is ready, `wake` is called, a resolution completes or the
    /// time-out passes. With nothing to watch it still waits.
    virtual std::vector<Ready> wait(const std::vector<Watch>& watches, std::chrono::milliseconds timeout) = 0;
    virtual void wake() = 0;

    /// Starts resolving a host name; the result comes back from `takeResolved` under the ticket.
    virtual void resolve(std::uint64_t ticket, std::string name) = 0;
    virtual std::vector<Resolved> takeResolved() = 0;
    /// Starts a DNS command's lookup, name to address or (`reverse`) address to name, on a thread
    /// of its own with its own copy of the text; the answer comes back from `takeLookedUp`.
    virtual void lookUp(std::uint64_t ticket, std::string text, bool reverse) = 0;
    virtual std::vector<LookedUp> takeLookedUp() = 0;

    /// Seconds since 1970.
    virtual std::int64_t now() = 0;
    /// The local time zone's offset from UTC in seconds, for dates shown to the user.
    virtual std::int64_t localOffset() = 0;
    /// The offset in force at an instant: a summer date keeps its summer offset in winter. A network
    /// without a zone's rules has the one offset.
    virtual std::int64_t localOffsetAt(std::int64_t unixSeconds) {
        static_cast<void>(unixSeconds);
        return localOffset();
    }
};

}  // namespace irc
