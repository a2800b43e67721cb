/*
 * Turns the byte stream of a connected chat into report lines, in one blocking loop per chat kind.
 * The plain reader passes each read through a line framer, the encrypted one through a frame
 * reader and then the cipher. Both keep their unfinished input in a local object that lives as
 * long as the loop, so a line or frame may span reads. A requested stop returns silently, while a
 * lost peer is told in a status line first.
 */
#include "irc/engine/dcc/chat_session.h"

#include <array>

namespace irc::dcc {
namespace {

constexpr std::size_t kChatReadSize = 4096;

/// A window keeps a peer's line no longer than a server's: a longer one is cut as the plain
/// chat's framer cuts it, its last byte becoming the line feed.
std::string bounded(std::string line) {
    // The excess is dropped: 3000 bytes become 2047 of text and a line feed.
    if (line.size() > kLongestChatLine) {
        line.resize(kLongestChatLine);
        line.back() = '\n';
    }
    return line;
}

}  // namespace

std::vector<std::string> ChatLineFramer::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const char byte : bytes) {
        partial_ += byte;
        if (byte == '\n') {
            lines.push_back(std::move(partial_));
            partial_.clear();
        } else if (partial_.size() == kLongestChatLine) {
            // Here the 2048th byte is overwritten, but the bytes after it start the next line
            // instead of being dropped.
            partial_.back() = '\n';
            lines.push_back(std::move(partial_));
            partial_.clear();
        }
    }
    return lines;
}

ChatEnd runChatReader(ByteStream& stream, ChatReport& report, std::string_view peerNick) {
    ChatLineFramer framer;
    std::array<char, kChatReadSize> buffer{};
    while (true) {
        const ReadResult got = stream.read(buffer, std::nullopt);
        if (got.status == ReadStatus::stopped) {
            return ChatEnd::stopped;
        }
        // Text still held by the framer without its line feed is not reported.
        if (got.status != ReadStatus::data) {
            report.statusLine("*** DCC CHAT connection to " + std::string(peerNick) + " lost.  Error code " +
                              std::to_string(got.error));
            return ChatEnd::lost;
        }
        for (const std::string& line : framer.feed(std::string_view(buffer.data(), got.count))) {
            report.line(line);
        }
    }
}

ChatEnd runEchatReader(ByteStream& stream, ChatReport& report, std::string_view peerNick,
                       const SessionKey& key, const WireIv& peerIv) {
    EchatFrameReader frames;
    std::array<char, kChatReadSize> buffer{};
    while (true) {
        const ReadResult got = stream.read(buffer, std::nullopt);
        if (got.status == ReadStatus::stopped) {
            return ChatEnd::stopped;
        }
        bool ended = got.status != ReadStatus::data;
        if (!ended) {
            frames.feed(std::string_view(buffer.data(), got.count));
            // One read may complete several frames, so they are drained before blocking again;
            // frames ahead of an ending one are still reported.
            for (auto next = frames.next(); next.status != EchatFrameReader::Status::incomplete;
                 next = frames.next()) {
                if (next.status == EchatFrameReader::Status::ended) {
                    ended = true;
                    break;
                }
                report.line(bounded(decryptEchatBody(next.body, key, peerIv)));
            }
        }
        if (ended) {
            report.statusLine("*** DCC ECHAT connection to " + std::string(peerNick) + " lost.\n");
            return ChatEnd::lost;
        }
    }
}

}  // namespace irc::dcc
