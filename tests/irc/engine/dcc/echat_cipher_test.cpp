/*
 * Checks the encrypted chat frames against a known cipher result and at the limits of their
 * format. A frame is a two-byte length, low byte first, then the encrypted text with its closing 0
 * byte, the last cipher byte being sent as 0. `EchatFrameReader` cuts the bytes fed to it back
 * into bodies, and `decryptEchatBody` turns a body into text under the same key and IV.
 */
#include "irc/engine/dcc/echat_cipher.h"

#include <gtest/gtest.h>

namespace {

using namespace irc::dcc;

// Reads two digits per byte; a single digit left at the end is ignored.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// The published Blowfish CFB64 vector: key 0123456789ABCDEFF0E1D2C3B4A59687, IV FEDCBA9876543210.
const SessionKey kVectorKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                               0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};
const WireIv kVectorIv = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10, 0x00};
constexpr std::string_view kVectorPlain = "7654321 Now is the time for ";
constexpr std::string_view kVectorCipher = "E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200519D57A6C3";

TEST(EchatCipher, FramesFollowTheBlowfishCfb64Vector) {
    const std::string frame = *encryptEchatLine(kVectorPlain, kVectorKey, kVectorIv);
    const std::string cipher = fromHex(kVectorCipher);  // the text and its 0 byte: 29 bytes
    // 28 characters of text, two length bytes and the closing byte make 31. The length itself
    // counts text and closing byte: 29, or 0x1d.
    ASSERT_EQ(frame.size(), kVectorPlain.size() + 3);
    EXPECT_EQ(frame.substr(0, 2), std::string("\x1d\x00", 2));
    EXPECT_EQ(frame.substr(2, kVectorPlain.size()), cipher.substr(0, kVectorPlain.size()));
    EXPECT_EQ(frame.back(), '\0') << "the last cipher byte is sent as 0";
    EXPECT_EQ(decryptEchatBody(frame.substr(2), kVectorKey, kVectorIv), kVectorPlain);
}

TEST(EchatCipher, EveryLineStartsFromTheIv) {
    const std::string first = *encryptEchatLine("hi\n", kVectorKey, kVectorIv);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first.substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(first.back(), '\0');
    // The same text gives the same frame again, so no cipher state may pass from one line to the
    // next.
    EXPECT_EQ(*encryptEchatLine("hi\n", kVectorKey, kVectorIv), first);
}

TEST(EchatCipher, LengthsUpTo65535) {
    const std::string longest(kLongestEchatLine, 'x');
    const std::string frame = *encryptEchatLine(longest, kVectorKey, kVectorIv);
    // 65535 is the most that two bytes can hold. It includes the closing byte, so the longest text
    // has 65534 characters and one more yields no frame.
    EXPECT_EQ(frame.substr(0, 2), "\xff\xff");
    EchatFrameReader reader;
    reader.feed(frame);
    const auto next = reader.next();
    ASSERT_EQ(next.status, EchatFrameReader::Status::body);
    EXPECT_EQ(decryptEchatBody(next.body, kVectorKey, kVectorIv), longest);
    EXPECT_FALSE(encryptEchatLine(longest + "x", kVectorKey, kVectorIv));
}

TEST(EchatCipher, TheReaderWaitsForWholeFramesAndStopsAtLengthZero) {
    EchatFrameReader reader;
    reader.feed(std::string("\x03", 1));
    EXPECT_EQ(reader.next().status, EchatFrameReader::Status::incomplete);
    reader.feed(
        std::string("\x00"
                    "ab",
                    3));
    EXPECT_EQ(reader.next().status, EchatFrameReader::Status::incomplete);
    // The first zero completes the body of 3 bytes; the other two are a length of zero, which ends
    // the stream.
    reader.feed(std::string("\x00\x00\x00", 3));
    const auto body = reader.next();
    EXPECT_EQ(body.status, EchatFrameReader::Status::body);
    EXPECT_EQ(body.body, std::string("ab\x00", 3));
    EXPECT_EQ(reader.next().status, EchatFrameReader::Status::ended);
}

}  // namespace
