#pragma once
/// A connected TCP socket as the identd server and the finger client read it. Reads wait in short
/// slices, so that the thread notices at once when it is asked to end, and give up as closed when
/// the stream's time allowance is spent.

#include "irc/engine/services/byte_stream.h"

#include "win32/socket.h"

#include <atomic>
#include <chrono>

namespace irc {

/// Whether a stream's time allowance covers its whole life or each silence between arrivals.
enum class Allowance { Total, Silence };

class SocketStream final : public ByteStream {
public:
    /// `keepGoing` is read between slices; a read that waits longer than `allowance` in all (or,
    /// for `Allowance::Silence`, since the last arrival) ends.
    SocketStream(win32::Socket socket, const std::atomic<bool>& keepGoing,
                 std::chrono::milliseconds allowance = std::chrono::milliseconds::max(),
                 Allowance kind = Allowance::Total);

    StreamRead read(std::string& bytes) override;
    bool write(std::string_view bytes) override;
    void close() override;

private:
    win32::Socket socket_;
    const std::atomic<bool>& keepGoing_;
    std::chrono::milliseconds allowance_;
    Allowance kind_;
    std::chrono::steady_clock::time_point deadline_;
};

/// Waits up to one slice for the socket to become readable: 1, 0 on time-out, -1 on failure.
int waitReadable(SOCKET socket);

/// How long one wait lasts before the thread looks at its stop request again.
inline constexpr std::chrono::milliseconds kWaitSlice{100};

}  // namespace irc
