/*
 * Expands time stamp formats for fixed times and checks both the directives and the text that is
 * copied as it stands.
 */
#include "talk/core/text/time_stamp.h"

#include <gtest/gtest.h>

namespace {

base::CivilTime at(int hour, int minute) {
    base::CivilTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 7;
    // Set by hand to suit the date, since 7 March 2026 is a Saturday.
    time.weekday = 6;
    time.hour = hour;
    time.minute = minute;
    time.second = 9;
    return time;
}

TEST(TimeStamp, ExpandsEachDirective) {
    using talk::text::formatTimestamp;
    EXPECT_EQ(formatTimestamp("[%h:%m]", at(9, 5)), "[09:05]");
    // On the twelve-hour clock hour 0 is 12 AM, hour 12 is 12 PM and 13 becomes 01.
    EXPECT_EQ(formatTimestamp("%H:%m %a", at(0, 30)), "12:30 AM");
    EXPECT_EQ(formatTimestamp("%H:%m %a", at(12, 30)), "12:30 PM");
    EXPECT_EQ(formatTimestamp("[%H:%m %a]", at(13, 30)), "[01:30 PM]");
    // %N is the month's number, 03, not the minute, which is %m and would give 02 here.
    EXPECT_EQ(formatTimestamp("%d, %n %D %y %N:%s", at(1, 2)), "Saturday, March 07 2026 03:09");
}

TEST(TimeStamp, CopiesWhatIsNoDirective) {
    using talk::text::formatTimestamp;
    EXPECT_EQ(formatTimestamp("50%", at(1, 2)), "50%");
    // There is no escape for "%": the first is copied, and "%m" still expands.
    EXPECT_EQ(formatTimestamp("%%m", at(1, 2)), "%02");
    EXPECT_EQ(formatTimestamp("%x%M", at(1, 2)), "%x%M");
    EXPECT_EQ(formatTimestamp("", at(1, 2)), "");
    // "%h" becomes two digits before 700 letters, 702 in all, so long formats are not cut.
    EXPECT_EQ(formatTimestamp(std::string(700, 'h').insert(0, "%h"), at(1, 2)).size(), 702u);
}

}  // namespace
