#pragma once
/// The numbers of a DCC file transfer. Sizes and counts are 64-bit here; on the wire an
/// acknowledgement is the running count's low 32 bits, big-endian, so it wraps every 4 GiB and the
/// sender widens it again against what it has already seen acknowledged.

#include <array>
#include <cstdint>
#include <string>

namespace irc::dcc {

inline constexpr std::size_t kSendBufferSize = 8192;
inline constexpr std::size_t kReceiveBufferSize = 4096;
inline constexpr std::size_t kAckSize = 4;

/// The largest file we send: a peer reads the offered size and the acknowledgements as 32 bits.
inline constexpr std::uint64_t kLargestSendable = 0xFFFFFFFFull;

using WireAck = std::array<std::uint8_t, kAckSize>;

/// The next block to send: the setting, limited to the send buffer and to the bytes left; 0 when
/// the setting is below 1.
std::size_t sendBlockSize(std::int64_t blockSizeSetting, std::uint64_t bytesLeft);

/// How much the receiver asks for next: its buffer, limited to the bytes still offered.
std::size_t receiveLimit(std::uint64_t offeredSize, std::uint64_t bytesRead);

WireAck encodeAck(std::uint64_t bytesRead);
std::uint32_t decodeAck(const WireAck& bytes);

/// Widens 32-bit acknowledgements to 64-bit counts. Acknowledgements never go back, so each one is
/// the least count with those low bits that is not below the previous one.
class AckTracker {
public:
    explicit AckTracker(std::uint64_t start) : acknowledged_(start) {}
    std::uint64_t widen(std::uint32_t wire);
    std::uint64_t acknowledged() const { return acknowledged_; }

private:
    std::uint64_t acknowledged_;
};

/// Whether a local file can be offered at all: not empty, and not beyond 32-bit sizes.
bool isSendableSize(std::uint64_t size);

/// What a receive does with a local file it is asked to continue.
enum class ResumeStart {
    request,          ///< ask the peer to continue at the local size
    alreadyComplete,  ///< "Already have full file amount."
    localLarger,      ///< the local file is not a part of the offer: refuse, leave it untouched
};
ResumeStart decideResume(std::uint64_t localSize, std::uint64_t offeredSize);

/// What a send does with a peer's RESUME.
enum class PeerResume {
    accept,         ///< position the file and send ACCEPT
    refuseAndStop,  ///< "Invalid file position": the offer ends
    refuseAndKeep,  ///< "Invalid file position": the running send goes on untouched
};
PeerResume judgePeerResume(bool peerConnected, std::uint64_t position, std::uint64_t fileSize);

/// The rate of a finished transfer in KiB per second, "%.3f": the bytes over the whole seconds
/// since the session was made, or over one second when none has passed.
std::string completionRate(std::uint64_t bytes, std::int64_t elapsedSeconds);

}  // namespace irc::dcc
