/*
 * Expands a time-stamp format in one pass over its characters. Each "%" is offered to the
 * directive table together with the letter after it; when that letter is no directive, the "%" is
 * copied and the letter is looked at afresh in the next round.
 */
#include "talk/core/text/time_stamp.h"

#include <array>

namespace talk::text {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Pads to at least two digits: 7 gives "07". Negative values become "00", and values of 100 or
// more are written in full.
void appendTwoDigits(std::string& out, int value) {
    if (value < 0) {
        value = 0;
    }
    if (value < 10) {
        out += '0';
    }
    out += std::to_string(value);
}

// Midnight and noon both read 12: hour 0 gives 12, 12 stays, and 13 gives 1.
int twelveHour(int hour) {
    if (hour == 0) {
        return 12;
    }
    return hour > 12 ? hour - 12 : hour;
}

// Appends the expansion of directive `letter`; false when it is no directive.
bool expand(std::string& out, char letter, const base::CivilTime& time) {
    switch (letter) {
        case 'h':
            appendTwoDigits(out, time.hour);
            return true;
        case 'H':
            appendTwoDigits(out, twelveHour(time.hour));
            return true;
        case 'a':
            // Noon, hour 12, is already "PM"; midnight, hour 0, is "AM".
            out += time.hour < 12 ? "AM" : "PM";
            return true;
        case 'm':
            appendTwoDigits(out, time.minute);
            return true;
        case 's':
            appendTwoDigits(out, time.second);
            return true;
        case 'y':
            out += std::to_string(time.year);
            return true;
        case 'n':
            // Months count from 1 and the array from 0. Adding 11 instead of subtracting 1 keeps
            // month 0 in range: 1 gives index 0, 12 gives 11, and 0 also gives 11.
            out += kMonths[static_cast<std::size_t>((time.month + 11) % 12)];
            return true;
        case 'N':
            appendTwoDigits(out, time.month);
            return true;
        case 'd':
            out += kWeekdays[static_cast<std::size_t>(time.weekday % 7)];
            return true;
        case 'D':
            appendTwoDigits(out, time.day);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string formatTimestamp(std::string_view format, const base::CivilTime& time) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end has no letter to test and is copied. In "%%h" the first "%" is
        // copied and the second starts the directive, so hour 9 gives "%09".
        if (format[i] == '%' && i + 1 < format.size() && expand(out, format[i + 1], time)) {
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace talk::text
