/*
 * Converts text between UTF-8 and the process's ANSI code page, going through UTF-16 because
 * Windows converts only to and from wide characters. Each step calls the API twice, first to
 * measure and then to fill a string of that size.
 */
#include <windows.h>

#include "talk/core/text/charset.h"

namespace talk::text {

std::string AnsiConverter::fromUtf8(std::string_view utf8) const {
    // The API rejects an input length of 0, so empty text never reaches it.
    if (utf8.empty()) {
        return {};
    }
    if (GetACP() == CP_UTF8) {
        return std::string(utf8);  // every character has its place
    }
    const int inputLength = static_cast<int>(utf8.size());
    // The explicit length keeps a terminator out of the count: under code page 1252, the bytes C3
    // A9 measure as one wide character and end as the single byte E9.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inputLength, nullptr, 0);
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inputLength, wide.data(), wideLength);
    // No best fit: a character without its own place in the code page becomes the default
    // character, never a look-alike such as "<" for a full-width "<".
    const int narrowLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                                 nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    // The flags must match those of the measuring call, or the length could differ from the
    // buffer's.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, narrow.data(), narrowLength,
                        nullptr, nullptr);
    return narrow;
}

std::string AnsiConverter::toUtf8(std::string_view text) const {
    if (text.empty() || GetACP() == CP_UTF8) {
        return std::string(text);
    }
    const int inputLength = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), inputLength, nullptr, 0);
    // A failed conversion returns the input bytes unchanged, whereas fromUtf8 returns an empty
    // string.
    if (wideLength <= 0) {
        return std::string(text);
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), inputLength, wide.data(), wideLength);
    const int utf8Length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (utf8Length <= 0) {
        return std::string(text);
    }
    std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

}  // namespace talk::text
