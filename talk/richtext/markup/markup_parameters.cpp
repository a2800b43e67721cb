/*
 * Reads and writes the parameters of link and picture codes. A reader first copies the parameter
 * without soft break marks, then takes fields off the front of a shrinking view, giving up at the
 * first one that is missing or malformed. The views point into that local copy, so results are
 * stored as strings before it goes. The writers put the fields down in the order the readers
 * expect.
 */
#include "richtext/markup/markup_parameters.h"

#include <charconv>

#include "base/ascii.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {
namespace {

constexpr std::string_view kVersion = "1.0";

/// Takes the text up to the next `separator` off the front of `rest`; nothing when there is none.
std::optional<std::string_view> takeUntil(std::string_view& rest, char separator) {
    // `rest` is left untouched when the separator is missing; otherwise the separator is consumed
    // with the field.
    const std::size_t end = rest.find(separator);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return field;
}

/// Takes "\"text\"" off the front of `rest`.
std::optional<std::string_view> takeQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    // The opening quote is gone even if no closing one follows, so a caller must stop on failure
    // and not try `rest` again.
    rest.remove_prefix(1);
    return takeUntil(rest, '"');
}

int decimal(std::string_view text) {
    int value = 0;
    // Parsing stops at the first byte that is no digit: "12x" gives 12. Empty, non-numeric or
    // overflowing text leaves the 0 in place.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string withoutSoftBreaks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != kSoftBreak) {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<LinkParameter> parseLinkParameter(std::string_view parameter) {
    const std::string clean = withoutSoftBreaks(parameter);
    std::string_view rest = clean;
    const auto version = takeUntil(rest, ':');
    if (!version || !base::equalsFolded(*version, kVersion)) {
        return std::nullopt;
    }
    const auto kind = takeUntil(rest, ':');
    if (!kind) {
        return std::nullopt;
    }
    const auto tooltip = takeQuoted(rest);
    // The tooltip is read by its quotes and may therefore hold ":"; the colon after the closing
    // quote must be checked and removed separately.
    if (!tooltip || tooltip->empty() || rest.empty() || rest.front() != ':') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    const auto spare = takeUntil(rest, ':');
    // `hand` stays empty when `spare` is missing, so the one test below covers both.
    const auto hand = spare ? takeUntil(rest, ':') : std::nullopt;
    if (!hand) {
        return std::nullopt;
    }
    // What remains is the value, colons included: 1.0:web:"Go":0:1:a:b gives spare 0, hand 1 and
    // value "a:b".
    return LinkParameter{.kind = std::string(*kind),
                         .tooltip = std::string(*tooltip),
                         .spare = decimal(*spare),
                         .hand = decimal(*hand),
                         .value = std::string(rest)};
}

std::string linkCode(const LinkParameter& link) {
    // Fields are written without escaping, so a kind with ":" or a tooltip with a quote would be
    // cut short when parsed.
    return "<lc1.0:" + link.kind + ":\"" + link.tooltip + "\":" + std::to_string(link.spare) + ":" +
           std::to_string(link.hand) + ":" + link.value + kParameterEnd;
}

std::optional<PictureParameter> parsePictureParameter(std::string_view parameter) {
    const std::string clean = withoutSoftBreaks(parameter);
    std::string_view rest = clean;
    // pictureCode writes a colon between "<p" and the version, so the parameter may start with
    // one.
    while (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
    }
    const auto version = takeUntil(rest, ':');
    if (!version || !base::equalsFolded(*version, kVersion)) {
        return std::nullopt;
    }
    const auto source = takeUntil(rest, ':');
    if (!source) {
        return std::nullopt;
    }
    PictureParameter picture;
    if (base::equalsFolded(*source, "skin")) {
        picture.source = PictureSource::Skin;
    } else if (base::equalsFolded(*source, "file")) {
        picture.source = PictureSource::File;
    } else {
        return std::nullopt;
    }
    const auto label = takeQuoted(rest);
    // Unlike a link's tooltip, the label may be empty; text after the second quoted field is
    // ignored.
    if (!label || rest.empty() || rest.front() != ':') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    const auto text = takeQuoted(rest);
    if (!text) {
        return std::nullopt;
    }
    picture.label = *label;
    picture.text = *text;
    return picture;
}

std::string pictureCode(PictureSource source, std::string_view label, std::string_view text) {
    std::string code = "<p:1.0:";
    code += source == PictureSource::Skin ? "skin" : "file";
    code += ":\"";
    code += label;
    code += "\":\"";
    code += text;
    code += '"';
    code += kParameterEnd;
    return code;
}

}  // namespace richtext
