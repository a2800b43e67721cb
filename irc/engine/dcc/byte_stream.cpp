/*
 * Fills a buffer from repeated stream reads against one deadline fixed at the start, so a peer
 * that trickles bytes cannot stretch the limit.
 */
#include "irc/engine/dcc/byte_stream.h"

namespace irc::dcc {

ReadResult readExactly(ByteStream& stream, std::span<char> into,
                       std::optional<std::chrono::milliseconds> limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = limit ? std::optional(Clock::now() + *limit) : std::nullopt;
    std::size_t have = 0;
    while (have < into.size()) {
        std::optional<std::chrono::milliseconds> left;
        if (deadline) {
            left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            // The cast drops fractions, so less than a millisecond left counts as expired; a limit
            // of 0 ends before the first read.
            if (left->count() <= 0) {
                return ReadResult{ReadStatus::timedOut, have, 0};
            }
        }
        const ReadResult got = stream.read(into.subspan(have), left);
        if (got.status != ReadStatus::data) {
            return ReadResult{got.status, have, got.error};
        }
        have += got.count;
    }
    return ReadResult{ReadStatus::data, have, 0};
}

}  // namespace irc::dcc
