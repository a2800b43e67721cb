#pragma once
/// The two ends of a DCC file transfer once the data connection is up: the sender streams blocks
/// and waits for acknowledgements, the receiver writes what arrives and acknowledges the running
/// count. Both report through `TransferReport` and end with a `TransferEnd`; the teardown is the
/// caller's.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "irc/engine/dcc/byte_stream.h"

namespace irc::dcc {

inline constexpr std::string_view kTransferActiveText = "File transfer active.";
inline constexpr std::string_view kTransferCompleteText = "File transfer completed successfully.";
inline constexpr std::string_view kAlreadyCompleteText = "Already have full file amount.";
inline constexpr std::string_view kAbortedLocallyText = "File transfer aborted locally.";
inline constexpr std::string_view kTransferErrorText = "Error during file transfer.";

/// The local file being sent, read from its current position on.
class FileSource {
public:
    virtual ~FileSource() = default;
    /// The bytes read into `into` (fewer only at the end), or nothing on a read error.
    virtual std::optional<std::size_t> read(std::span<char> into) = 0;
};

/// The local file being received, written at its end.
class FileSink {
public:
    virtual ~FileSink() = default;
    /// False when the bytes could not all be written (a full disk).
    virtual bool write(std::string_view bytes) = 0;
};

/// Where a transfer's progress goes: the connection's console and `talk`'s transfer window.
class TransferReport {
public:
    virtual ~TransferReport() = default;
    virtual void statusLine(const std::string& line) = 0;
    virtual void started() = 0;                             ///< "status": `kTransferActiveText`
    virtual void progress(std::size_t bytes) = 0;           ///< "progress" with the delta
    virtual void completed(std::string_view sentence) = 0;  ///< "complete"
};

/// Seconds since 1970.
using Clock = std::function<std::int64_t()>;

enum class TransferEnd {
    complete,
    lost,        ///< the peer closed or the link failed; the lost line was printed
    mismatch,    ///< an acknowledgement beyond the bytes sent
    stopped,     ///< the session was asked to close
    fileFailed,  ///< the local file could not be read or written; what had arrived stays
};

struct SendPlan {
    std::string argument;  ///< the full path, as the lines name it
    std::string peerNick;
    std::uint64_t fileSize = 0;
    std::uint64_t start = 0;  ///< a resumed send's position
    std::int64_t blockSize = 0;
    bool fastSend = false;  ///< each acknowledgement, partial or not, releases one more block
    std::int64_t createdAt = 0;
};

struct ReceivePlan {
    std::string argument;  ///< the local path
    std::string peerNick;
    std::uint64_t offeredSize = 0;
    std::uint64_t start = 0;  ///< a resumed receive's local size
    std::int64_t createdAt = 0;
};

TransferEnd runSend(ByteStream& stream, FileSource& file, TransferReport& report, const SendPlan& plan,
                    const Clock& now);

TransferEnd runReceive(ByteStream& stream, FileSink& file, TransferReport& report, const ReceivePlan& plan,
                       const Clock& now);

}  // namespace irc::dcc
