/*
 * Feeds scripted bytes to the plain and the encrypted chat reader and checks the lines shown, the
 * status text and the way the chat ended. The readers join the chunks into lines or frames
 * wherever the chunk borders fall, and `RecordedChat` keeps what they report. Both readers are
 * also held to the same limit on the length of a line.
 */
#include "irc/engine/dcc/chat_session.h"

#include <gtest/gtest.h>

#include "memory_stream.h"

namespace {

using namespace irc::dcc;

class RecordedChat : public ChatReport {
public:
    void line(const std::string& text) override { lines.push_back(text); }
    void statusLine(const std::string& line) override { status.push_back(line); }
    std::vector<std::string> lines;
    std::vector<std::string> status;
};

TEST(DccChat, ALineInTwoSegmentsShowsOnce) {
    dcc_test::ScriptedStream peer;
    peer.receive("hel");
    peer.receive("lo\nsecond\nthi");
    peer.receive("rd\n");
    // The failure comes after the queued chunks, so "third" is still completed; its code ends up
    // in the status line.
    peer.closeStatus = ReadStatus::failed;
    peer.closeError = 10054;
    RecordedChat report;
    EXPECT_EQ(runChatReader(peer, report, "bob"), ChatEnd::lost);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"hello\n", "second\n", "third\n"}));
    EXPECT_EQ(report.status,
              (std::vector<std::string>{"*** DCC CHAT connection to bob lost.  Error code 10054"}));
}

TEST(DccChat, AnOverlongLineIsCutAt2048Bytes) {
    ChatLineFramer framer;
    const auto first = framer.feed(std::string(3000, 'x'));
    ASSERT_EQ(first.size(), 1u);
    // The cut takes 2048 bytes of input and the newline replaces the last of them, so 2047 are
    // shown and 3000 - 2048 = 952 wait for the next feed.
    EXPECT_EQ(first[0], std::string(2047, 'x') + "\n");
    const auto rest = framer.feed("\n");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], std::string(952, 'x') + "\n");
}

TEST(DccChat, EncryptedFramesAreDecryptedAndLengthZeroEndsTheChat) {
    const SessionKey key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const WireIv iv = {9, 8, 7, 6, 5, 4, 3, 2, 0};
    const std::string frame = *encryptEchatLine("hi\n", key, iv);
    dcc_test::ScriptedStream peer;
    peer.receive(frame.substr(0, 1));
    // Completes the length begun by the single byte before it and brings a whole second frame in
    // the same chunk.
    peer.receive(frame.substr(1) + frame);
    // A length of zero ends the chat, so the frame queued after it is not shown.
    peer.receive(std::string(2, '\0'));
    peer.receive(frame);
    RecordedChat report;
    EXPECT_EQ(runEchatReader(peer, report, "bob", key, iv), ChatEnd::lost);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"hi\n", "hi\n"}));
    EXPECT_EQ(report.status, (std::vector<std::string>{"*** DCC ECHAT connection to bob lost.\n"}));
}

TEST(DccChat, AnEncryptedLineIsKeptNoLongerThanAPlainOne) {
    const SessionKey key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const WireIv iv = {9, 8, 7, 6, 5, 4, 3, 2, 0};
    dcc_test::ScriptedStream peer;
    // The largest frame there is, twice, and a line exactly as long as a window keeps.
    const std::string largest(kLongestEchatLine - 1, 'x');
    // Each frame gives one line, with or without a newline of its own. What exceeds 2047
    // characters is dropped here, not carried into a further line as the plain framer does.
    peer.receive(*encryptEchatLine(largest, key, iv) + *encryptEchatLine(largest + "\n", key, iv));
    peer.receive(*encryptEchatLine(std::string(2047, 'y') + "\n", key, iv));
    RecordedChat report;
    runEchatReader(peer, report, "bob", key, iv);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], std::string(2047, 'x') + "\n");
    EXPECT_EQ(report.lines[1], report.lines[0]);
    EXPECT_EQ(report.lines[2], std::string(2047, 'y') + "\n");
}

TEST(DccChat, AFrameCutShortIsALostChat) {
    const SessionKey key{};
    const WireIv iv{};
    dcc_test::ScriptedStream peer;
    peer.receive(encryptEchatLine("hello\n", key, iv)->substr(0, 4));
    RecordedChat report;
    EXPECT_EQ(runEchatReader(peer, report, "bob", key, iv), ChatEnd::lost);
    EXPECT_TRUE(report.lines.empty());
}

}  // namespace
