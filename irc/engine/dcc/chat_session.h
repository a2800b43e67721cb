#pragma once
/// The readers of an established DCC chat, plain and encrypted. Each runs until the peer goes or
/// the session is asked to close; the teardown is the caller's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "irc/engine/dcc/byte_stream.h"
#include "irc/engine/dcc/echat_cipher.h"

namespace irc::dcc {

/// The longest chat line; a longer one is cut here, its last byte becoming the line feed.
inline constexpr std::size_t kLongestChatLine = 2048;

/// Cuts a plain chat's bytes into lines that end in a line feed, keeping a partial line until the
/// rest of it comes.
class ChatLineFramer {
public:
    /// The complete lines the bytes finish, in order.
    std::vector<std::string> feed(std::string_view bytes);

private:
    std::string partial_;
};

/// Where a chat's lines and messages go.
class ChatReport {
public:
    virtual ~ChatReport() = default;
    virtual void line(const std::string& text) = 0;  ///< a received line (`DccChatLine` or `DccEchatLine`)
    virtual void statusLine(const std::string& line) = 0;
};

enum class ChatEnd { lost, stopped };

/// Reads lines until the peer closes ("*** DCC CHAT connection to %s lost.  Error code %d").
ChatEnd runChatReader(ByteStream& stream, ChatReport& report, std::string_view peerNick);

/// Reads frames until the peer closes, a frame ends early or a frame of length 0 comes ("*** DCC
/// ECHAT connection to %s lost.\n"). A frame's text longer than `kLongestChatLine` is cut there.
ChatEnd runEchatReader(ByteStream& stream, ChatReport& report, std::string_view peerNick,
                       const SessionKey& key, const WireIv& peerIv);

}  // namespace irc::dcc
