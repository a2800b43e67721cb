#pragma once
/// Calendar dates from seconds since 1970, computed by our own code so that any value a server or
/// peer sends, however absurd, gives a date instead of a crash.

#include <cstdint>
#include <string>

namespace base {

struct CivilTime {
    std::int64_t year = 1970;
    int month = 1;    ///< 1 to 12
    int day = 1;      ///< 1 to 31
    int hour = 0;     ///< 0 to 23
    int minute = 0;   ///< 0 to 59
    int second = 0;   ///< 0 to 59
    int weekday = 4;  ///< 0 Sunday to 6 Saturday
};

/// The civil date and time of `unixSeconds` (plus `offsetSeconds`, the local zone's offset).
CivilTime civilFromUnix(std::int64_t unixSeconds, std::int64_t offsetSeconds = 0);

/// "Sun", "Mon", ...
const char* weekdayAbbreviation(int weekday);
/// "Jan", "Feb", ...
const char* monthAbbreviation(int month);

/// The classic 24-character form "Wed Jun 30 21:49:08 1993", without a line feed.
std::string formatCtime(const CivilTime& time);

}  // namespace base
