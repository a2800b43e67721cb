/*
 * Computes block sizes, acknowledgement bytes, resume decisions and the final rate from plain
 * numbers, without touching files or sockets. AckTracker alone keeps state between calls: the last
 * widened count, against which the next 32-bit value is measured. A tracker therefore has to see
 * one transfer's acknowledgements in order.
 */
#include "irc/engine/dcc/transfer_arithmetic.h"

#include <algorithm>
#include <cstdio>

namespace irc::dcc {
namespace {

constexpr std::uint64_t kAckWrap = 1ull << 32;
constexpr double kBytesPerKilobyte = 1024.0;

}  // namespace

std::size_t sendBlockSize(std::int64_t blockSizeSetting, std::uint64_t bytesLeft) {
    if (blockSizeSetting < 1) {
        return 0;
    }
    // With a setting of 20000 and 10000 bytes left, this gives 8192, and then 1808 for the rest.
    const std::uint64_t limit =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(blockSizeSetting), kSendBufferSize);
    return static_cast<std::size_t>(std::min(limit, bytesLeft));
}

std::size_t receiveLimit(std::uint64_t offeredSize, std::uint64_t bytesRead) {
    // The comparison keeps the unsigned subtraction from wrapping when more was read than offered;
    // the result is then 0.
    const std::uint64_t left = offeredSize > bytesRead ? offeredSize - bytesRead : 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(left, kReceiveBufferSize));
}

WireAck encodeAck(std::uint64_t bytesRead) {
    const auto low = static_cast<std::uint32_t>(bytesRead);
    return {static_cast<std::uint8_t>(low >> 24), static_cast<std::uint8_t>(low >> 16),
            static_cast<std::uint8_t>(low >> 8), static_cast<std::uint8_t>(low)};
}

std::uint32_t decodeAck(const WireAck& bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint64_t AckTracker::widen(std::uint32_t wire) {
    std::uint64_t count = (acknowledged_ & ~(kAckWrap - 1)) | wire;
    // Falling below the previous count means the low bits wrapped: after 0xFFFFFFF0, a wire value
    // of 0x10 gives 0x10 first and 0x100000010 after the carry. An equal value is a repeat and
    // adds nothing.
    if (count < acknowledged_) {
        count += kAckWrap;
    }
    acknowledged_ = count;
    return count;
}

bool isSendableSize(std::uint64_t size) {
    return size > 0 && size <= kLargestSendable;
}

ResumeStart decideResume(std::uint64_t localSize, std::uint64_t offeredSize) {
    if (localSize == offeredSize) {
        return ResumeStart::alreadyComplete;
    }
    return localSize > offeredSize ? ResumeStart::localLarger : ResumeStart::request;
}

PeerResume judgePeerResume(bool peerConnected, std::uint64_t position, std::uint64_t fileSize) {
    if (peerConnected) {
        return PeerResume::refuseAndKeep;
    }
    return position < fileSize ? PeerResume::accept : PeerResume::refuseAndStop;
}

std::string completionRate(std::uint64_t bytes, std::int64_t elapsedSeconds) {
    // 3072 bytes in 2 seconds are 1536 per second, printed as 1.500.
    const double perSecond = elapsedSeconds > 0
                                 ? static_cast<double>(bytes) / static_cast<double>(elapsedSeconds)
                                 : static_cast<double>(bytes);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", perSecond / kBytesPerKilobyte);
    return text;
}

}  // namespace irc::dcc
