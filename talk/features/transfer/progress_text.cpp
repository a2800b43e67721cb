/*
 * Turns byte counts, rates and times into the short texts and numbers a transfer window displays.
 * The functions keep no state. Calculating and printing are separate for the percent and the rate,
 * so a caller gets the number first and then passes it on to be formatted.
 */
#include "talk/features/transfer/progress_text.h"

#include <cstdio>
#include <limits>

namespace talk::transfer {
namespace {

constexpr std::uint64_t kPercent = 100;
constexpr double kBytesPerKilobyte = 1024.0;
constexpr std::uint64_t kSecondsPerDay = 86400;
constexpr std::uint64_t kSecondsPerHour = 3600;
constexpr std::uint64_t kSecondsPerMinute = 60;

// The format must take exactly one double; a text beyond 63 characters is cut.
std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const char* plural(std::uint64_t count) {
    return count == 1 ? "" : "s";
}

std::string counted(std::uint64_t count, const char* unit) {
    return std::to_string(count) + " " + unit + plural(count);
}

}  // namespace

std::string formatThousands(std::uint64_t number) {
    if (number == 0) {
        return {};
    }
    const std::string digits = std::to_string(number);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
        // at i = 1 with six left and at i = 4 with three left, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

int shownPercent(std::uint64_t done, std::uint64_t size) {
    if (size == 0) {
        return 0;
    }
    if (done >= size) {
        return static_cast<int>(kPercent);
    }
    // Multiplying first keeps the precision, so 999 of 1000 gives 99900 / 1000 = 99. Sizes whose
    // hundredfold might not fit in 64 bits divide first instead.
    if (size <= std::numeric_limits<std::uint64_t>::max() / kPercent) {
        return static_cast<int>(done * kPercent / size);
    }
    return static_cast<int>(done / (size / kPercent));
}

std::string percentText(int percent) {
    return std::to_string(percent) + "%";
}

std::optional<double> kilobytesPerSecond(std::uint64_t done, std::uint64_t resumeOffset,
                                         std::int64_t elapsedSeconds) {
    if (elapsedSeconds <= 0) {
        return std::nullopt;
    }
    // The check keeps the unsigned difference from wrapping when done is below the offset. With
    // 3072 done, an offset of 1024 and 2 seconds, 2048 bytes moved and the rate is 1.0.
    const std::uint64_t moved = done > resumeOffset ? done - resumeOffset : 0;
    return static_cast<double>(moved) / kBytesPerKilobyte / static_cast<double>(elapsedSeconds);
}

std::string rateText(double kilobytesPerSecond) {
    return printed("%.1f KBytes/sec", kilobytesPerSecond);
}

std::string rateNumberText(double kilobytesPerSecond) {
    return printed("%.1f", kilobytesPerSecond);
}

// Shows two units and drops what is smaller: 3748864 bytes left at a rate of 1.0 are 3661 seconds,
// shown as "1 hour, 1 min".
std::string remainingText(std::uint64_t size, std::uint64_t done, double kilobytesPerSecond) {
    const auto bytesPerSecond = static_cast<std::uint64_t>(kilobytesPerSecond * kBytesPerKilobyte);
    const std::uint64_t left = size > done ? size - done : 0;
    std::uint64_t seconds = bytesPerSecond == 0 ? 0 : left / bytesPerSecond;
    const std::uint64_t days = seconds / kSecondsPerDay;
    seconds %= kSecondsPerDay;
    const std::uint64_t hours = seconds / kSecondsPerHour;
    seconds %= kSecondsPerHour;
    const std::uint64_t minutes = seconds / kSecondsPerMinute;
    seconds %= kSecondsPerMinute;
    if (days > 0) {
        return counted(days, "day") + ", " + counted(hours, "hour");
    }
    if (hours > 0) {
        return counted(hours, "hour") + ", " + counted(minutes, "min");
    }
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds));
    return text;
}

std::string clockText(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
    return text;
}

}  // namespace talk::transfer
