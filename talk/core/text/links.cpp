/*
 * Finds web and FTP addresses in a line of markup and wraps them in link codes. markLinks skips
 * from one stop byte to the next, reads the markup step there and asks prefixAt whether an address
 * starts; linkEnd then finds where it stops, and linkText turns its soft breaks into blanks. The
 * new line is pieced together from the untouched stretches, with `copied` marking how far the
 * input has been used, and the links between them.
 */
#include "talk/core/text/links.h"

#include <array>

#include "base/ascii.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/percent_encoding.h"
#include "talk/core/text/markup_reader.h"

namespace talk::text {
namespace {

constexpr std::array<std::string_view, 6> kSchemes = {"http://",  "HTTP://", "https://",
                                                      "HTTPS://", "ftp://",  "FTP://"};
constexpr std::array<std::string_view, 2> kHostPrefixes = {"www.", "WWW."};
constexpr std::string_view kHttp = "http://";

/// The bytes where an address can start or a code begin; the others are passed over.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    stops['<'] = true;
    for (const std::string_view prefix : kSchemes) {
        stops[static_cast<unsigned char>(prefix.front())] = true;
    }
    for (const std::string_view prefix : kHostPrefixes) {
        stops[static_cast<unsigned char>(prefix.front())] = true;
    }
    return stops;
}();

bool endsLink(char c) {
    switch (c) {
        case ')':
        case ' ':
        case '\n':
        case '\r':
        case '"':
        case '\x02':
        case '\x03':
        case '\x0f':
        case '\x16':
        case '\x1f':
            return true;
        default:
            return false;
    }
}

enum class PrefixKind { None, Scheme, Host };

PrefixKind prefixAt(std::string_view markup, std::size_t pos) {
    const std::string_view rest = markup.substr(pos);
    for (const std::string_view scheme : kSchemes) {
        if (rest.starts_with(scheme)) {
            return PrefixKind::Scheme;
        }
    }
    for (const std::string_view host : kHostPrefixes) {
        if (rest.starts_with(host)) {
            return PrefixKind::Host;
        }
    }
    return PrefixKind::None;
}

// The end of a link that starts at `start`: the first ending character among the plain ones,
// or a code that opens or closes another link.
std::size_t linkEnd(std::string_view markup, std::size_t start) {
    std::size_t pos = start;
    while (pos < markup.size()) {
        // Goes by steps rather than bytes, so that "<<" counts as one plain "<" and a colour code
        // inside an address is passed over whole.
        const MarkupStep step = stepMarkup(markup, pos);
        if (step.element == MarkupElement::Plain && endsLink(step.plain)) {
            break;
        }
        if (step.element == MarkupElement::Code && (step.opensLink() || step.endsLink())) {
            break;
        }
        pos += step.length;
    }
    return pos;
}

// A "www." link needs a letter or digit right after its first dot.
bool hostIsPlausible(std::string_view link) {
    const std::size_t dot = link.find('.');
    return dot != std::string_view::npos && dot + 1 < link.size() && base::isAsciiAlnum(link[dot + 1]);
}

std::string linkText(std::string_view raw) {
    std::string text(raw);
    for (char& c : text) {
        if (c == kSoftBreak) {
            c = ' ';
        }
    }
    if (!text.empty() && text.back() == '\t') {
        text.pop_back();
    }
    return text;
}

// Whether any of the address prefixes occurs in the markup at all: most lines hold none.
bool mayHoldAddress(std::string_view markup) {
    // A prefix added to the tables above must also be found here, or its lines are returned
    // unread; "://" covers the schemes.
    return markup.find("://") != std::string_view::npos || markup.find("www.") != std::string_view::npos ||
           markup.find("WWW.") != std::string_view::npos;
}

}  // namespace

std::string markLinks(std::string markup, std::string_view linkColour, UrlListener* listener) {
    // A web link already in the line means that it was marked before; a second pass would find the
    // address in the link's shown text and wrap it again.
    if (!mayHoldAddress(markup) || markup.find("<lc1.0:web:") != std::string::npos) {
        return markup;
    }
    const std::string_view text(markup);
    std::string out;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!kStops[static_cast<unsigned char>(text[pos])]) {
            ++pos;
            continue;
        }
        const MarkupStep step = stepMarkup(text, pos);
        const PrefixKind kind = step.element == MarkupElement::Plain ? prefixAt(text, pos) : PrefixKind::None;
        if (kind == PrefixKind::None) {
            pos += step.length;
            continue;
        }
        std::size_t start = pos;
        if (kind == PrefixKind::Host && pos - copied >= kHttp.size() &&
            base::equalsFolded(text.substr(pos - kHttp.size(), kHttp.size()), kHttp)) {
            start = pos - kHttp.size();
        }
        const std::size_t end = linkEnd(text, pos);
        const std::string link = linkText(text.substr(start, end - start));
        if (kind == PrefixKind::Host && !hostIsPlausible(text.substr(pos, end - pos))) {
            pos = end;
            continue;
        }
        // The listener gets the address as plain text and the code holds its percent-encoded form,
        // while the shown text keeps its markup.
        const std::string address = richtext::markupToPlain(link);
        if (listener != nullptr) {
            listener->urlFound(address);
        }
        const std::string encoded = richtext::percentEncode(address);
        out.append(text, copied, start - copied);
        out += "<fc998000000";
        out += linkColour;
        out += "<u<lc1.0:web:\"" + encoded + "\":1:1:" + encoded + kParameterEnd;
        out += link;
        out += "<\\l<fc999000000<\\u";
        copied = end;
        pos = end;
    }
    // A link ends past its first byte, so 0 can only mean that none was made.
    if (copied == 0) {
        return markup;
    }
    out.append(text, copied);
    return out;
}

}  // namespace talk::text
