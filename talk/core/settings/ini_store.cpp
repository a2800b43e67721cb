/*
 * Turns the raw strings of an ini store into bounded text and integers, with a fallback for a
 * missing key. Both readInt and scanNumbers parse through leadingInt, so single numbers and lists
 * follow the same rules for blanks, signs and size.
 */
#include "talk/core/settings/ini_store.h"

#include <climits>

#include "base/ascii.h"

namespace talk::settings {

int leadingInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && base::isAsciiSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Clamping after each digit keeps the next step, at most INT_MAX * 10 + 9, inside a long long
    // however many digits follow. "99999999999" gives INT_MAX, and with a minus sign -INT_MAX.
    long long value = 0;
    for (; pos < text.size() && base::isAsciiDigit(text[pos]); ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

void scanNumbers(std::string_view text, std::span<int> values) {
    std::size_t pos = 0;
    for (int& value : values) {
        while (pos < text.size() && base::isAsciiSpace(text[pos])) {
            ++pos;
        }
        std::size_t digits = pos;
        if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) {
            ++digits;
        }
        // A sign without a digit counts as no number, so "5,-,7" sets the first value to 5 and
        // stops there.
        if (digits >= text.size() || !base::isAsciiDigit(text[digits])) {
            return;
        }
        value = leadingInt(text.substr(pos));
        while (digits < text.size() && base::isAsciiDigit(text[digits])) {
            ++digits;
        }
        // The comma must follow the last digit directly: "1 ,2" yields only the 1, while "1, 2"
        // yields both.
        if (digits >= text.size() || text[digits] != ',') {
            return;
        }
        pos = digits + 1;
    }
}

std::string readText(const IniStore& ini, std::string_view section, std::string_view key,
                     std::string_view fallback) {
    std::string value = ini.read(section, key).value_or(std::string(fallback));
    // The cut applies to the fallback as well as to a stored value.
    if (value.size() > kMaxIniText) {
        value.resize(kMaxIniText);
    }
    return value;
}

int readInt(const IniStore& ini, std::string_view section, std::string_view key, int fallback) {
    const std::optional<std::string> value = ini.read(section, key);
    return value ? leadingInt(*value) : fallback;
}

void writeInt(IniStore& ini, std::string_view section, std::string_view key, int value) {
    ini.write(section, key, std::to_string(value));
}

}  // namespace talk::settings
