/*
 * Splits a count of seconds into whole days and a second of the day, then turns the day number
 * into a date with integer arithmetic alone. Both splits round toward negative infinity, so times
 * before 1970 take the same path as later ones. `formatCtime` prints the resulting fields through
 * the two abbreviation lookups.
 */
#include "base/civil_time.h"

#include <array>
#include <cstdio>
#include <limits>

namespace base {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// C++ division truncates toward zero, so the quotient is lowered by one when the signs differ and
// a remainder is left. Second -1 thus gives day -1, and `floorMod` gives 86399, which is 23:59:59
// on 1969-12-31.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = a % b;
    return (r != 0 && (r < 0) != (b < 0)) ? r + b : r;
}

}  // namespace

CivilTime civilFromUnix(std::int64_t unixSeconds, std::int64_t offsetSeconds) {
    // Saturate instead of overflowing: the result of an absurd input only has to be some date.
    std::int64_t seconds = unixSeconds;
    // The limit is shifted by the offset before comparing, since adding first would already be
    // signed overflow.
    if (offsetSeconds > 0 && seconds > std::numeric_limits<std::int64_t>::max() - offsetSeconds) {
        seconds = std::numeric_limits<std::int64_t>::max();
    } else if (offsetSeconds < 0 && seconds < std::numeric_limits<std::int64_t>::min() - offsetSeconds) {
        seconds = std::numeric_limits<std::int64_t>::min();
    } else {
        seconds += offsetSeconds;
    }

    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = floorMod(seconds, kSecondsPerDay);

    CivilTime time;
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    time.weekday = static_cast<int>(floorMod(days + 4, 7));  // 1970-01-01 was a Thursday

    // Days to civil date in the proleptic Gregorian calendar, counted in 400-year eras from 0000-03-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days so that dividing by 365 gives a year from 0 to 399. Day 0
    // of 1970 has `dayOfEra` 135080 in era 4, hence year 369 and `dayOfYear` 306.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March, which puts the leap day at the end of the year; 306 gives index 10,
    // January, day 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the year begun the previous March, hence the extra one: 369 +
    // 1600 + 1 = 1970.
    time.year = yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0);
    return time;
}

const char* weekdayAbbreviation(int weekday) {
    return weekday >= 0 && weekday < 7 ? kWeekdays[static_cast<std::size_t>(weekday)] : "???";
}

const char* monthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "???";
}

std::string formatCtime(const CivilTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %lld", weekdayAbbreviation(time.weekday),
                  monthAbbreviation(time.month), time.day, time.hour, time.minute, time.second,
                  static_cast<long long>(time.year));
    return text;
}

}  // namespace base
