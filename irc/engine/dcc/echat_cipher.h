#pragma once
/// The cipher of an encrypted DCC chat: Blowfish in 64-bit cipher-feedback mode under the session
/// key, every line starting again from the sender's IV. A frame is a 16-bit little-endian length L,
/// then L - 1 cipher bytes and one 0 byte in place of the last (the encrypted terminator).
///
/// This suite is weak by today's measure (a 128-bit group, a fixed IV per run, no integrity); it
/// is kept because the peers speak it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irc::dcc {

inline constexpr std::size_t kSessionKeySize = 16;
inline constexpr std::size_t kIvWireSize = 9;  ///< 8 bytes and a 0
inline constexpr std::size_t kIvSize = 8;
inline constexpr std::size_t kFrameHeaderSize = 2;
inline constexpr std::size_t kLargestFrameLength = 0xFFFF;
/// The longest line one frame carries: the length counts the terminator too.
inline constexpr std::size_t kLongestEchatLine = kLargestFrameLength - 1;

using SessionKey = std::array<std::uint8_t, kSessionKeySize>;
using WireIv = std::array<std::uint8_t, kIvWireSize>;

/// The whole frame of one line, or nothing when the line is too long for a frame.
std::optional<std::string> encryptEchatLine(std::string_view text, const SessionKey& key,
                                            const WireIv& ownIv);

/// The text of a frame body of L bytes (L >= 1): decrypted, ending at its first 0 byte.
std::string decryptEchatBody(std::string_view body, const SessionKey& key, const WireIv& peerIv);

/// Cuts the bytes of an encrypted chat into frame bodies. A frame of length 0 ends the chat.
class EchatFrameReader {
public:
    enum class Status { body, incomplete, ended };
    struct Next {
        Status status = Status::incomplete;
        std::string body;
    };

    void feed(std::string_view bytes) { pending_.append(bytes); }
    Next next();

private:
    std::string pending_;
};

}  // namespace irc::dcc
