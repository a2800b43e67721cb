/*
 * Checks the conversion of Unix seconds to calendar fields and their ctime-style text, including
 * times before 1970, zone offsets and the limits of the 64-bit range.
 */
#include "base/civil_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CivilTime, MatchesKnownDates) {
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Thu Jan  1 00:00:00 1970"},          {741475748, "Wed Jun 30 21:29:08 1993"},
        {951782400, "Tue Feb 29 00:00:00 2000"},  {-1, "Wed Dec 31 23:59:59 1969"},
        {4102444800, "Fri Jan  1 00:00:00 2100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::formatCtime(base::civilFromUnix(c.seconds)), c.expected) << c.seconds;
    }
}

TEST(CivilTime, AppliesTheZoneOffset) {
    // The offset is in seconds: one hour before the epoch is 23:00 on Wednesday, 31 December 1969,
    // and weekday 3 is Wednesday counted from Sunday as 0.
    const auto time = base::civilFromUnix(0, -3600);
    EXPECT_EQ(time.year, 1969);
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.weekday, 3);
}

TEST(CivilTime, AbsurdTimesStillGiveADate) {
    for (const std::int64_t seconds :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        // Each offset points past its own limit, so a plain 64-bit sum would overflow.
        const auto time = base::civilFromUnix(seconds, seconds < 0 ? -86400 : 86400);
        EXPECT_GE(time.month, 1);
        EXPECT_LE(time.month, 12);
        EXPECT_GE(time.day, 1);
        EXPECT_LE(time.day, 31);
        EXPECT_GE(time.weekday, 0);
        EXPECT_LE(time.weekday, 6);
        EXPECT_FALSE(base::formatCtime(time).empty());
    }
}

}  // namespace
