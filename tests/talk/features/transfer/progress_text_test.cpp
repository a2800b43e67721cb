/*
 * Pins down the texts for sizes, percentages, rates and remaining time, mostly at the values where
 * rounding, overflow or a change of unit could go wrong.
 */
#include "talk/features/transfer/progress_text.h"

#include <gtest/gtest.h>

namespace {

using namespace talk::transfer;

TEST(TransferProgressText, GroupsOfThousands) {
    // Zero gives an empty text, not "0".
    EXPECT_EQ(formatThousands(0), "");
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(1000), "1,000");
    EXPECT_EQ(formatThousands(1234567), "1,234,567");
    EXPECT_EQ(formatThousands(4294967295u), "4,294,967,295");
    EXPECT_EQ(formatThousands(6'000'000'000ull), "6,000,000,000");
}

TEST(TransferProgressText, PercentInIntegersReachesAHundred) {
    EXPECT_EQ(shownPercent(0, 0), 0);
    EXPECT_EQ(shownPercent(1234567, 1234567), 100);
    EXPECT_EQ(shownPercent(1234566, 1234567), 99);
    EXPECT_EQ(shownPercent(16777217, 16777217), 100) << "single precision would round this down";
    // 2^62 times 100 does not fit in 64 bits, so multiplying first would give a wrong share here.
    EXPECT_EQ(shownPercent(1ull << 62, 1ull << 63), 50);
    EXPECT_EQ(percentText(42), "42%");
}

TEST(TransferProgressText, RatesAndTimeLeft) {
    EXPECT_FALSE(kilobytesPerSecond(3048, 1000, 0));
    // Bytes done, starting offset, seconds: (3048 - 1000) / 1024 / 2 = 1.0. Zero seconds gives no
    // value instead of a division by zero.
    EXPECT_EQ(rateText(*kilobytesPerSecond(3048, 1000, 2)), "1.0 KBytes/sec");
    // 2.25 is an exact tie in binary and goes to the even digit.
    EXPECT_EQ(rateNumberText(2.25), "2.2");
    // At one KiB a second: one day, one hour, one minute and one second.
    EXPECT_EQ(remainingText(90061 * 1024ull, 0, 1.0), "1 day, 1 hour");
    EXPECT_EQ(remainingText(2 * 86400 * 1024ull, 0, 1.0), "2 days, 0 hours");
    EXPECT_EQ(remainingText(7260 * 1024ull, 0, 1.0), "2 hours, 1 min");
    EXPECT_EQ(remainingText(3660 * 1024ull, 0, 1.0), "1 hour, 1 min");
    EXPECT_EQ(remainingText(59 * 1024ull, 0, 1.0), "0:59");
    EXPECT_EQ(remainingText(1000, 0, 0.0001), "0:00") << "below one byte a second";
    EXPECT_EQ(clockText(9, 5), "9:05");
}

}  // namespace
