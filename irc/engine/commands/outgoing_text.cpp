/*
 * Converts formatted text to IRC control codes in passes that convertOutgoing chains: tagsToIrc
 * replaces the tags it has an effect for, stripTags drops further known tags it left, and two
 * replaceAll calls decode the entities. The entities come last so that an escaped "&lt;" cannot be
 * taken for the start of a tag. Colours pass through parseHexColour and nearestColour to become
 * palette numbers. stripFormattingCodes works the other way on IRC text and shares no state with
 * the rest.
 */
#include "irc/engine/commands/outgoing_text.h"

#include "base/ascii.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace irc {

namespace {

// The position is the IRC colour number that goes on the wire, so the order must not change;
// values are 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0xFFFFFF, 0x000000, 0x00007F, 0x009300, 0xFF0000, 0x7F0000, 0x9C009C, 0xFC7F00,
    0xFFFF00, 0x00FC00, 0x009393, 0x00FFFF, 0x0000FC, 0xFF00FF, 0x7F7F7F, 0xD2D2D2,
};

constexpr char kBold = 2;
constexpr char kColour = 3;
constexpr char kUnderline = 31;
// Lies outside the palette's 0 to 15, so nearestColour can't return it.
constexpr int kTransparent = 99;

// Two digits even for small numbers, so that a digit in the text after the code isn't read as part
// of it: colour 4 before the text "5" gives "045", not "45".
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Consume drops the tag without output; Unknown leaves it in the text for stripTags to judge.
enum class TagEffect { Font, Consume, Bold, Underline, Unknown };

struct TagRule {
    const char* prefix;
    TagEffect effect;
};

// Matched by prefix, first row wins, so longer names must stand before their own beginnings: with
// "B" ahead of "BR", a line break would switch bold on.
constexpr TagRule kTagRules[] = {
    {"FONT", TagEffect::Font},       {"HTML", TagEffect::Consume},  {"BODY", TagEffect::Consume},
    {"BINARY", TagEffect::Consume},  {"BR", TagEffect::Consume},    {"B", TagEffect::Bold},
    {"I", TagEffect::Consume},       {"U", TagEffect::Underline},   {"/U", TagEffect::Underline},
    {"/I", TagEffect::Consume},      {"/HTML", TagEffect::Consume}, {"/DATA", TagEffect::Consume},
    {"/BINARY", TagEffect::Consume}, {"/BODY", TagEffect::Consume}, {"/FONT", TagEffect::Consume},
    {"/B", TagEffect::Bold},
};

TagEffect classify(std::string_view tag) {
    for (const TagRule& rule : kTagRules) {
        if (base::startsWithFolded(tag, rule.prefix)) {
            return rule.effect;
        }
    }
    return TagEffect::Unknown;
}

// Reads name=value pairs after the tag name and writes a colour code for each COLOR or BACK. The
// foreground is passed by reference because a later BACK must repeat it. COLOR="#FF0000"
// BACK="#0000FF" writes colour 04, then 04,12.
void fontAttributes(std::string_view tag, int& foreground, std::string& out) {
    const std::size_t blank = tag.find(' ');
    if (blank == std::string_view::npos) {
        return;
    }
    std::string_view rest = tag.substr(blank + 1);
    while (true) {
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) {
            return;
        }
        std::string_view name = rest.substr(0, equals);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        rest.remove_prefix(equals + 1);
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
        std::string_view value;
        if (!rest.empty() && rest.front() == '"') {
            // A quote that is never closed ends the parsing; codes written for earlier attributes
            // stay.
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) {
                return;
            }
            value = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        } else {
            const std::size_t end = rest.find(' ');
            value = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        }
        // Skips the "#" before the digits. The test for empty is needed because substr(1) throws
        // on an empty view.
        const std::string_view hex = value.empty() ? value : value.substr(1);
        if (base::equalsFolded(name, "COLOR")) {
            foreground = nearestColour(parseHexColour(hex));
            out += kColour + twoDigits(foreground);
        } else if (base::equalsFolded(name, "BACK")) {
            const int background =
                base::equalsFolded(value, "transparent") ? kTransparent : nearestColour(parseHexColour(hex));
            // An IRC background can only follow a foreground number, so the current one is written
            // again.
            out += kColour + twoDigits(foreground) + "," + twoDigits(background);
        }
    }
}

// Entries that end in ">" match only the bare tag, while those without it also accept attributes:
// "<FONT" takes "<FONT SIZE=2>", but "<B>" leaves "<BLINK>" alone.
constexpr const char* kStrippedTags[] = {
    "<BODY",     "</BODY>", "<B>",   "</B>",    "<I>",   "</I>",    "<P>",      "</P>",
    "<HEAD",     "</HEAD>", "<FONT", "</FONT>", "<HTML", "</HTML>", "<TABLE",   "</TABLE>",
    "<A \6HREF", "</A>",    "<BR>",  "</BR>",   "<HR>",  "</HR>",   "<IMG SRC", "</IMG>",
};

}  // namespace

// A character that is no hex digit counts as 0 and still takes a place. Empty text gives 0, which
// is black.
std::uint32_t parseHexColour(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Straight-line distance in RGB, cut to a whole number. It ranges from 0 to 441 and ignores the
// bits above the lower 24.
int colourDistance(std::uint32_t a, std::uint32_t b) {
    auto channel = [](std::uint32_t value, int shift) { return static_cast<int>(value >> shift & 0xff); };
    const double red = channel(a, 16) - channel(b, 16);
    const double green = channel(a, 8) - channel(b, 8);
    const double blue = channel(a, 0) - channel(b, 0);
    return static_cast<int>(std::sqrt(red * red + green * green + blue * blue));
}

// The starting value lies above the largest distance, so the first entry is always accepted.
// 0x00FF00 is 3 away from 0x00FC00 and gives 9.
int nearestColour(std::uint32_t colour) {
    int best = 9999999;
    int index = 0;
    for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
        const int distance = colourDistance(colour, kPalette[static_cast<std::size_t>(i)]);
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    return index;
}

std::string tagsToIrc(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    // Black until a COLOR sets another; declared outside the loop so that it carries over from tag
    // to tag.
    int foreground = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            // One "<" stays one "<": the later pass copies it as it is.
            out.push_back('<');
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        while (!tag.empty() && tag.front() == ' ') {
            tag.remove_prefix(1);
        }
        switch (classify(tag)) {
            case TagEffect::Font:
                fontAttributes(tag, foreground, out);
                break;
            case TagEffect::Consume:
                break;
            // The bold byte is a toggle, so the opening and the closing tag both write the same
            // one; underline works alike.
            case TagEffect::Bold:
                out.push_back(kBold);
                break;
            case TagEffect::Underline:
                out.push_back(kUnderline);
                break;
            // Goes on with the next character instead of jumping to the ">", so a tag inside is
            // still found: "<x<B>" gives "<x" and a bold byte.
            case TagEffect::Unknown:
                // Copied as text with a single "<"; the later pass drops the tags it knows.
                out.push_back('<');
                continue;
        }
        i = close;
    }
    return out;
}

std::string stripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            out.push_back('<');
            continue;
        }
        const std::string_view at = text.substr(i);
        bool dropped = false;
        for (const char* tag : kStrippedTags) {
            if (base::startsWithFolded(at, tag)) {
                // Continues after the ">", which drops the attributes along with the tag name.
                i = close;
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            out.push_back('<');
        }
    }
    return out;
}

// Goes through the text once and doesn't search what it has inserted, so "&amp;amp;" becomes
// "&amp;" and no further.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(pattern, start);
        // An empty pattern returns the text unchanged; it would otherwise match at the same place
        // for ever.
        if (found == std::string_view::npos || pattern.empty()) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, found - start));
        out.append(replacement);
        start = found + pattern.size();
    }
}

// "&amp;" must be decoded last: "&amp;lt;" then ends as the literal "&lt;", whereas the other
// order would turn it into "<".
std::string convertOutgoing(std::string_view text) {
    return replaceAll(replaceAll(stripTags(tagsToIrc(text)), "&lt;", "<"), "&amp;", "&");
}

std::string stripFormattingCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because bytes from 0x80 up, as in UTF-8 text, could be negative as char and
        // would be dropped as control bytes.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20) {
            out.push_back(text[i]);
            continue;
        }
        if (text[i] != kColour) {
            continue;  // bold, underline, reverse, reset and the other control bytes
        }
        // Takes at most two digits, then a comma and at most two more: after the colour byte
        // "04,12hi" leaves "hi" and "123" leaves "3". A comma directly after the colour byte is
        // text.
        std::size_t j = i + 1;
        if (j < text.size() && base::isAsciiDigit(text[j])) {
            ++j;
            if (j < text.size() && base::isAsciiDigit(text[j])) {
                ++j;
            }
            if (j < text.size() && text[j] == ',') {
                ++j;
                for (int digits = 0; digits < 2 && j < text.size() && base::isAsciiDigit(text[j]); ++digits) {
                    ++j;
                }
            }
        }
        // The loop's own increment then lands on j, the first character after the code.
        i = j - 1;
    }
    return out;
}

}  // namespace irc
