#include "richtext/control/message_html.h"

#include <filesystem>

#include "base/file_read.h"
#include "richtext/edit/nick_completion.h"
#include "richtext/pictures/decoded_picture.h"

namespace richtext {
namespace {

constexpr int kHostMediumFirst = 1;

}  // namespace

std::optional<HtmlPicture> readHtmlPicture(const std::string& path) {
    auto bytes = base::readFile(std::filesystem::u8path(path));
    if (!bytes) {
        return std::nullopt;
    }
    const auto decoded = decodePicture(*bytes);
    if (!decoded) {
        return std::nullopt;
    }
    return HtmlPicture{std::move(*bytes), decoded->width, decoded->height};
}

std::optional<SubmittedLine> submittedLine(const std::vector<std::string>& paragraphs,
                                           const FontPreamble& preamble, int mediumId) {
    auto html = exportHtml(paragraphs, preamble, mediumId, readHtmlPicture);
    if (!html) {
        return std::nullopt;
    }
    SubmittedLine line;
    line.html = std::move(*html);
    line.plainText = editPlainText(paragraphs);
    line.command = commandWordOf(line.plainText);
    return line;
}

std::optional<std::string> clipboardHtml(std::string_view markup, const FontPreamble& preamble,
                                         int mediumId) {
    if (mediumId < kHostMediumFirst) {
        return std::nullopt;
    }
    return markupToHtml(markup, preamble, mediumId);
}

}  // namespace richtext
