#pragma once
/// ASCII-only character classes and case folding. Nicknames, channel names and masks compare
/// case-insensitively in ASCII only, whatever the locale.

#include <string>
#include <string_view>

namespace base {

constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool isAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool isAsciiAlpha(char c) {
    return isAsciiUpper(c) || isAsciiLower(c);
}
constexpr bool isAsciiAlnum(char c) {
    return isAsciiAlpha(c) || isAsciiDigit(c);
}
/// The value of a hexadecimal digit in either case, or -1 for any other character.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool isControlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

constexpr char toAsciiLower(char c) {
    return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char toAsciiUpper(char c) {
    return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string toAsciiLower(std::string_view text);
std::string toAsciiUpper(std::string_view text);

/// Equal ignoring ASCII case.
bool equalsFolded(std::string_view a, std::string_view b);

/// Three-way comparison ignoring ASCII case: negative, zero or positive.
int compareFolded(std::string_view a, std::string_view b);

/// True when `text` begins with `prefix`, ignoring ASCII case.
bool startsWithFolded(std::string_view text, std::string_view prefix);

/// Hash and equality for unordered containers keyed by a name that compares folded.
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsFolded(a, b); }
};

/// Strict-weak order ignoring ASCII case, for sorted containers.
struct FoldedLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareFolded(a, b) < 0; }
};

}  // namespace base
