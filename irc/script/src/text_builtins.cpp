// Text, conversion and comparison built-ins. Letters are ASCII only; comparisons are byte-wise.
// An unset string argument reads as an empty text.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "builtins.h"
#include "message.h"

namespace script {
namespace {

// Runs the text, conversion and comparison built-ins: `runTextBuiltin` switches on the id, reads
// its arguments by position and wraps the outcome in a `Value`. The helpers search and cut views
// of the argument texts but return strings of their own. `replaceAll` and `removeRepeatedly`
// return no text when nothing matched, and `textOrVoid` passes that on to the script as a void
// value. The span's length is not checked here, so the caller must supply each argument that the
// id reads.
std::string_view textOf(const Value& value) {
    return value.textOrEmpty();
}

/// `count` characters from `start`, both clamped to the text.
std::string slice(std::string_view text, std::int64_t start, std::int64_t count) {
    // The start is clamped first because the upper bound of the count depends on it; an unclamped
    // start past the end would make that bound negative. With "hello", start 3 and count 9 give
    // "lo", and start 9 gives an empty text.
    start = std::clamp<std::int64_t>(start, 0, static_cast<std::int64_t>(text.size()));
    count = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(text.size()) - start);
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

/// Every occurrence replaced, searched left to right in the original text; none when there is none.
/// An empty pattern occurs nowhere.
std::optional<std::string> replaceAll(std::string_view text, std::string_view pattern,
                                      std::string_view replacement, bool firstOnly) {
    // `find` matches an empty pattern at the cursor, which would then never advance, so a full
    // replacement would not end.
    if (pattern.empty()) {
        return std::nullopt;
    }
    std::string out;
    std::size_t cursor = 0;
    bool found = false;
    for (std::size_t at; (at = text.find(pattern, cursor)) != std::string_view::npos;) {
        found = true;
        out.append(text.substr(cursor, at - cursor));
        out.append(replacement);
        // Continuing behind the match keeps matches from overlapping: "aaa" with "aa" replaced by
        // "b" becomes "ba".
        cursor = at + pattern.size();
        if (firstOnly) {
            break;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    out.append(text.substr(cursor));
    return out;
}

/// `remove`: the first occurrence again and again until none is left.
std::optional<std::string> removeRepeatedly(std::string_view text, std::string_view pattern) {
    // An empty pattern is always found and erasing it removes nothing, so the loop below relies on
    // this test to end.
    if (pattern.empty() || text.find(pattern) == std::string_view::npos) {
        return std::nullopt;
    }
    std::string out(text);
    // Each search starts at the front again because an erasure can join a new match: removing "ab"
    // from "aabb" leaves "ab", then an empty text.
    for (std::size_t at; (at = out.find(pattern)) != std::string::npos;) {
        out.erase(at, pattern.size());
    }
    return out;
}

// Void keeps "no match" apart from a match that leaves an empty text.
Value textOrVoid(std::optional<std::string> text) {
    return text ? Value::makeString(std::move(text)) : Value::makeVoid();
}

// `compare` promises only the sign of its result, so this reduces it to -1, 0 or 1.
int sign(int n) {
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

// Each unit divides what the next larger one leaves over: 90061 gives 1 day, 1 hour, 1 minute and
// 1 second. Division truncates toward zero, so the nonzero parts of a negative duration are all
// negative.
std::string duration(std::int32_t seconds) {
    constexpr std::int32_t kDay = 86400, kHour = 3600, kMinute = 60;
    const std::int64_t days = seconds / kDay;
    const std::int64_t hours = seconds % kDay / kHour;
    const std::int64_t minutes = seconds % kHour / kMinute;
    const std::int64_t rest = seconds % kMinute;
    return formatMessage("%d days, %d hours, %d minutes and %d seconds", {days, hours, minutes, rest});
}

}  // namespace

Value runTextBuiltin(Builtin id, std::span<const Value> a) {
    switch (id) {
        case Builtin::Duration:
            return Value::makeString(duration(a[0].integer));
        case Builtin::Abs:
            // The smallest integer has no positive counterpart and stays as it is.
            return Value::makeInteger(
                a[0].integer < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a[0].integer))
                                 : a[0].integer);
        case Builtin::Chr:
            // Only the low byte counts, so 321 gives the same character as 65.
            return Value::makeChar(static_cast<char>(a[0].integer & 0xff));
        case Builtin::Asc: {
            const std::string_view text = textOf(a[0]);
            // Bytes from 128 up come out negative: 0xE9 gives -23, which `Chr` maps back to the
            // same byte. An empty text gives 0.
            return Value::makeInteger(text.empty() ? 0 : static_cast<std::int8_t>(text.front()));
        }
        case Builtin::Strlen:
            return Value::makeInteger(static_cast<std::int32_t>(textOf(a[0]).size()));
        case Builtin::Upper:
            return Value::makeString(base::toAsciiUpper(textOf(a[0])));
        case Builtin::Lower:
            return Value::makeString(base::toAsciiLower(textOf(a[0])));
        case Builtin::Left:
            return Value::makeString(slice(textOf(a[0]), 0, a[1].integer));
        case Builtin::Right: {
            const std::string_view text = textOf(a[0]);
            // A count beyond the length yields the whole text and a negative one an empty text;
            // "hello" with 2 starts at 3 and gives "lo".
            const std::int64_t count =
                std::clamp<std::int64_t>(a[1].integer, 0, static_cast<std::int64_t>(text.size()));
            return Value::makeString(slice(text, static_cast<std::int64_t>(text.size()) - count, count));
        }
        // The position is widened before 1 is added, so the largest integer cannot overflow.
        // "hello" with 0 and 2 gives "el"; position -1 starts at the first character.
        case Builtin::Mid:
            // The characters after position i: i + 1 to i + n.
            return Value::makeString(slice(textOf(a[0]), std::int64_t{a[1].integer} + 1, a[2].integer));
        // Positions count from 0, and -1 means not found, which includes an empty pattern.
        case Builtin::Pos: {
            const std::string_view pattern = textOf(a[1]);
            const std::size_t at = pattern.empty() ? std::string_view::npos : textOf(a[0]).find(pattern);
            return Value::makeInteger(at == std::string_view::npos ? -1 : static_cast<std::int32_t>(at));
        }
        case Builtin::Replace:
        case Builtin::ReplaceFirst:
            return textOrVoid(
                replaceAll(textOf(a[0]), textOf(a[1]), textOf(a[2]), id == Builtin::ReplaceFirst));
        case Builtin::Remove:
            return textOrVoid(removeRepeatedly(textOf(a[0]), textOf(a[1])));
        case Builtin::RemoveFirst:
            return textOrVoid(replaceAll(textOf(a[0]), textOf(a[1]), {}, true));
        case Builtin::Strip: {
            std::string kept;
            for (const char c : textOf(a[0])) {
                const auto byte = static_cast<unsigned char>(c);
                // Control codes below 32 and bytes from 128 up are dropped, so a multi-byte UTF-8
                // character disappears entirely.
                if (byte >= 32 && byte <= 127) {
                    kept.push_back(c);
                }
            }
            return Value::makeString(std::move(kept));
        }
        case Builtin::Count: {
            const std::string_view text = textOf(a[0]);
            const std::string_view pattern = textOf(a[1]);
            std::int32_t count = 0;
            if (!pattern.empty()) {
                // The search moves on by one character, so overlapping matches count: "aa" occurs
                // twice in "aaa", though `Replace` would replace it once.
                for (std::size_t at = text.find(pattern); at != std::string_view::npos;
                     at = text.find(pattern, at + 1)) {
                    ++count;
                }
            }
            return Value::makeInteger(count);
        }
        // Answers 1 or 0, not a position; the null character counts as present in every text.
        case Builtin::Strchr:
            return Value::makeInteger(
                a[1].character == '\0' || textOf(a[0]).find(a[1].character) != std::string_view::npos ? 1
                                                                                                      : 0);
        case Builtin::Strcmp:
            return Value::makeInteger(sign(textOf(a[0]).compare(textOf(a[1]))));
        case Builtin::Strncmp: {
            // A negative limit would become a huge unsigned length and compare the whole texts;
            // here zero characters or fewer compare as equal.
            if (a[2].integer <= 0) {
                return Value::makeInteger(0);
            }
            const auto n = static_cast<std::size_t>(a[2].integer);
            return Value::makeInteger(sign(textOf(a[0]).substr(0, n).compare(textOf(a[1]).substr(0, n))));
        }
        default:
            return Value::makeVoid();
    }
}

}  // namespace script
