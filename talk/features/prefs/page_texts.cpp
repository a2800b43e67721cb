/*
 * Reads typed numbers, treating text without one as 0, and formats sizes and example paths. The
 * signed readers first skip blanks and a sign, then share a digit reader that stops growing at
 * INT_MAX, so overlong input is capped instead of overflowing.
 */
#include "talk/features/prefs/page_texts.h"

#include <climits>

#include "base/ascii.h"

namespace talk::prefs {
namespace {

constexpr int kMostVisible = 100;

struct Scan {
    bool negative = false;
    std::size_t digitsAt = 0;
};

Scan skipBlanksAndSign(std::string_view text) {
    Scan scan;
    std::size_t at = 0;
    while (at < text.size() && base::isAsciiSpace(text[at])) {
        ++at;
    }
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        scan.negative = text[at] == '-';
        ++at;
    }
    scan.digitsAt = at;
    return scan;
}

/// The digits from `at`, saturated at INT_MAX; `end` is left after them.
long long readDigits(std::string_view text, std::size_t at, std::size_t& end) {
    long long value = 0;
    while (at < text.size() && base::isAsciiDigit(text[at])) {
        // Tested before multiplying, so the value stays below ten times INT_MAX, which fits a long
        // long. Further digits are still passed over, so that `end` lands behind the whole number.
        if (value < INT_MAX) {
            value = value * 10 + (text[at] - '0');
        }
        ++at;
    }
    end = at;
    return value < INT_MAX ? value : INT_MAX;
}

}  // namespace

int leadingNumber(std::string_view text) {
    const Scan scan = skipBlanksAndSign(text);
    std::size_t end = 0;
    const long long value = readDigits(text, scan.digitsAt, end);
    return static_cast<int>(scan.negative ? -value : value);
}

// Blanks and signs are not skipped: " 12" and "+12" give 0, "12a" gives 12.
int unsignedNumber(std::string_view text) {
    if (text.empty() || !base::isAsciiDigit(text.front())) {
        return 0;
    }
    std::size_t end = 0;
    return static_cast<int>(readDigits(text, 0, end));
}

// An empty box or a lone "-" reads as 0 and is left as typed, so the user can go on typing.
std::optional<std::string> clampedPercentText(std::string_view text) {
    const int value = leadingNumber(text);
    if (value < 0) {
        return "0";
    }
    if (value > kMostVisible) {
        return "100";
    }
    return std::nullopt;
}

// The sign is applied last, so "-0.5" becomes -5 although its whole part is 0. ".5" gives 5 and
// "8." gives 80.
int tenthsFromText(std::string_view text) {
    const Scan scan = skipBlanksAndSign(text);
    std::size_t end = 0;
    long long tenths = readDigits(text, scan.digitsAt, end) * 10;
    if (end < text.size() && text[end] == '.' && end + 1 < text.size() && base::isAsciiDigit(text[end + 1])) {
        tenths += text[end + 1] - '0';
    }
    tenths = tenths < INT_MAX ? tenths : INT_MAX;
    return static_cast<int>(scan.negative ? -tenths : tenths);
}

std::string textFromTenths(int tenths) {
    const int whole = tenths / 10;
    const int tenth = tenths % 10 < 0 ? -(tenths % 10) : tenths % 10;
    // An int 0 has no sign of its own: -5 has whole part 0 and needs the "-" added to give "-0.5",
    // while -82 gets it from the whole part -8.
    const std::string sign = tenths < 0 && whole == 0 ? "-" : "";
    return sign + std::to_string(whole) + "." + std::to_string(tenth);
}

int wholePoints(std::string_view text) {
    return leadingNumber(text);
}

std::string examplePath(std::string_view folder, bool perMedium, bool perScreenName, bool perSender) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    if (perMedium) {
        path += "medium\\";
    }
    if (perScreenName) {
        path += "screenname\\";
    }
    if (perSender) {
        path += "sender\\";
    }
    return path;
}

}  // namespace talk::prefs
