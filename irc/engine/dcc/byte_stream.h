#pragma once
/// The data connection of a DCC session as its state machines see it. The Win32 worker implements
/// it over a socket, waiting on the socket and the session's wake-up together; tests implement it
/// with scripted peers in memory.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace irc::dcc {

enum class ReadStatus {
    data,
    closed,    ///< the peer closed the connection
    failed,    ///< a socket error; `error` holds its code
    stopped,   ///< the session was asked to close
    timedOut,  ///< the time limit passed with nothing read
};

struct ReadResult {
    ReadStatus status = ReadStatus::closed;
    std::size_t count = 0;
    int error = 0;
};

class ByteStream {
public:
    virtual ~ByteStream() = default;

    /// Waits until bytes arrive (then reads at most `into.size()` of them), the peer closes, the
    /// session is asked to close, or `limit` passes; without a limit it waits as long as it takes.
    virtual ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds> limit) = 0;

    /// Sends every byte, waiting while the link is full; false when the link fails or the session
    /// is asked to close meanwhile.
    virtual bool write(std::string_view bytes) = 0;

    /// True once the session has been asked to close.
    virtual bool stopRequested() const = 0;
};

/// Reads exactly `into.size()` bytes unless the stream ends, fails, stops or the limit passes first;
/// the limit covers the whole read. The result's count is the bytes read.
ReadResult readExactly(ByteStream& stream, std::span<char> into,
                       std::optional<std::chrono::milliseconds> limit);

}  // namespace irc::dcc
