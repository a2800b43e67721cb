#include "irc/engine/dcc/transfer_arithmetic.h"

#include <gtest/gtest.h>

#include "irc/engine/dcc/port_choice.h"

namespace {

using namespace irc::dcc;

constexpr std::uint64_t kFourGiB = 1ull << 32;

TEST(DccTransferArithmetic, BlocksFollowTheSettingTheBufferAndTheBytesLeft) {
    EXPECT_EQ(sendBlockSize(1024, 2500), 1024u);
    EXPECT_EQ(sendBlockSize(1024, 452), 452u);
    // Neither the setting of 20000 nor the 100000 bytes left decides here: a block stops at 8192.
    EXPECT_EQ(sendBlockSize(20000, 100000), 8192u);
    EXPECT_EQ(sendBlockSize(0, 100), 0u);
    EXPECT_EQ(sendBlockSize(-5, 100), 0u);
    EXPECT_EQ(receiveLimit(10000, 9000), 1000u);
    // Almost 12 GiB are missing, yet one read asks for 4096 bytes at most.
    EXPECT_EQ(receiveLimit(kFourGiB * 3, 5), 4096u);
}

TEST(DccTransferArithmetic, AcknowledgementsWrapAt4GiBAndWidenBack) {
    const std::uint64_t past = kFourGiB + 0x01020304;
    // Only the low 32 bits travel, highest byte first, so the 4 GiB above them are lost on the
    // wire.
    EXPECT_EQ(encodeAck(past), (WireAck{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(decodeAck(encodeAck(0xFFFFFFFF)), 0xFFFFFFFFu);

    AckTracker acks(kFourGiB - 10);
    EXPECT_EQ(acks.widen(static_cast<std::uint32_t>(kFourGiB - 2)), kFourGiB - 2);
    // 5 is below the last low bits, so the tracker adds one wrap: 4 GiB + 5.
    EXPECT_EQ(acks.widen(5), kFourGiB + 5);
    EXPECT_EQ(acks.widen(5), kFourGiB + 5);
    EXPECT_EQ(acks.widen(7), kFourGiB + 7) << "the least count with those bits, not one wrap further";
    // An acknowledgement that goes back can only widen beyond what was sent: a mismatch.
    AckTracker back(1000);
    EXPECT_EQ(back.widen(999), kFourGiB + 999);
}

TEST(DccTransferArithmetic, ResumeDecisions) {
    EXPECT_EQ(decideResume(100, 1000), ResumeStart::request);
    EXPECT_EQ(decideResume(1000, 1000), ResumeStart::alreadyComplete);
    EXPECT_EQ(decideResume(1001, 1000), ResumeStart::localLarger);
    EXPECT_EQ(judgePeerResume(false, 900, 1000), PeerResume::accept);
    EXPECT_EQ(judgePeerResume(false, 0, 1000), PeerResume::accept);
    // A peer asking to resume at the very end has nothing left to fetch, so the send is stopped.
    EXPECT_EQ(judgePeerResume(false, 1000, 1000), PeerResume::refuseAndStop);
    EXPECT_EQ(judgePeerResume(true, 900, 1000), PeerResume::refuseAndKeep);
    EXPECT_TRUE(isSendableSize(1));
    EXPECT_TRUE(isSendableSize(kFourGiB - 1));
    EXPECT_FALSE(isSendableSize(kFourGiB));
    EXPECT_FALSE(isSendableSize(0));
}

TEST(DccTransferArithmetic, CompletionRates) {
    EXPECT_EQ(completionRate(2048, 0), "2.000") << "within the first second the rate is the byte count";
    // 10240 bytes in 5 seconds are 2048 a second, shown in units of 1024 with three decimals.
    EXPECT_EQ(completionRate(10240, 5), "2.000");
    EXPECT_EQ(completionRate(kFourGiB * 2, 1), "8388608.000");
}

TEST(DccPortChoice, TriesEachPortOfTheRange) {
    std::vector<std::uint16_t> tried;
    const auto busyUntil5002 = [&](std::uint16_t port) {
        tried.push_back(port);
        return BindAttempt{port < 5002 ? BindStatus::inUse : BindStatus::bound, 0};
    };
    EXPECT_EQ(choosePort(5000, 5010, busyUntil5002).port, 5002);
    EXPECT_EQ(tried, (std::vector<std::uint16_t>{5000, 5001, 5002}));

    // Binding would succeed here, so the missing port comes from the empty range alone.
    const auto none = choosePort(5000, 4999, [](std::uint16_t) { return BindAttempt{BindStatus::bound, 0}; });
    EXPECT_FALSE(none.port);
    EXPECT_EQ(
        none.failureLine,
        "*** DCC Error: No available ports.  Please wait for existing transfers to finish and try again.");

    const auto allBusy = choosePort(65534, 65535, [](std::uint16_t) {
        return BindAttempt{BindStatus::inUse, 0};
    });
    EXPECT_FALSE(allBusy.port) << "the last port ends the search without wrapping to 0";

    // A failure other than a port in use is reported with its error code, not as a lack of ports.
    const auto broken = choosePort(5000, 5010, [](std::uint16_t) {
        return BindAttempt{BindStatus::failed, 10049};
    });
    EXPECT_EQ(broken.failureLine, "*** DCC Error: Failed to bind socket.  Error code 10049.");
}

}  // namespace
