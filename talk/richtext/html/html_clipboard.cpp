/*
 * Cuts the HTML out of a clipboard block by the byte offsets in its header, then converts it with
 * the fragment's bounds marked. The whole HTML is converted, not the fragment alone, so that codes
 * set around the fragment are known. The text outside the bounds is then reduced to its codes.
 */
#include "richtext/html/html_clipboard.h"

#include <charconv>

#include "richtext/edit/edit_style.h"
#include "richtext/html/html_import.h"

namespace richtext {
namespace {

constexpr std::string_view kStartMarker = "123-HTMLSTART-321";
constexpr std::string_view kEndMarker = "123-HTMLEND-321";

// Leading zeros are fine, blanks are not: "StartHTML:0000000105" gives 105, "StartHTML: 105"
// nothing. A missing key or an overflowing number gives nothing too.
std::optional<long long> headerNumber(std::string_view block, std::string_view key) {
    const std::size_t at = block.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = at + key.size();
    const std::size_t end = std::min(block.find('\n', start), block.size());
    long long value = 0;
    const auto result = std::from_chars(block.data() + start, block.data() + end, value);
    return result.ec == std::errc() ? std::optional(value) : std::nullopt;
}

// One pass over the text: what was put in is not searched again. `from` must not be empty, or
// `pos` would never advance.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t found; (found = text.find(from, pos)) != std::string::npos;) {
        out.append(text, pos, found - pos);
        out += to;
        pos = found + from.size();
    }
    out.append(text, pos);
    return out;
}

}  // namespace

std::optional<std::string_view> htmlFromClipboardBlock(std::string_view block) {
    const auto start = headerNumber(block, "StartHTML:");
    const auto end = headerNumber(block, "EndHTML:");
    if (!start || !end || *start < 0 || *start >= *end ||
        static_cast<unsigned long long>(*end) > block.size()) {
        return std::nullopt;
    }
    return block.substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(*end - *start));
}

std::optional<std::string> pasteSpecialMarkup(std::string_view block) {
    const auto html = htmlFromClipboardBlock(block);
    if (!html) {
        return std::nullopt;
    }
    // The importer drops comment tags, so both bounds become plain words that pass through it as
    // text.
    std::string marked = replaceAll(std::string(*html), "<!--StartFragment-->", kStartMarker);
    marked = replaceAll(std::move(marked), "<!--EndFragment-->", kEndMarker);
    const std::string markup = htmlToMarkup(
        marked,
        {.sizeMode = HtmlSizeMode::HtmlSizes, .dropTitle = true, .takeFormatting = true, .breakMark = true});
    const std::size_t start = markup.find(kStartMarker);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t fragment = start + kStartMarker.size();
    const std::size_t end = markup.find(kEndMarker, fragment);
    // Without an end marker the fragment runs to the end of the markup and no codes follow it.
    const std::size_t fragmentEnd = end == std::string::npos ? markup.size() : end;
    std::string out = keepCodesOnly(std::string_view(markup).substr(0, start));
    out += markup.substr(fragment, fragmentEnd - fragment);
    if (end != std::string::npos) {
        out += keepCodesOnly(std::string_view(markup).substr(end + kEndMarker.size()));
    }
    return out;
}

}  // namespace richtext
