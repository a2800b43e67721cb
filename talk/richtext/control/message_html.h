#pragma once
/// The HTML a control hands on: a finished message of the edit box, its pictures read from their
/// files, and the form a copied selection takes on the clipboard beside the plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/control/control_host.h"
#include "richtext/html/html_export.h"

namespace richtext {

/// A picture file as a message carries it: its bytes, read once, and the size their decoding gives;
/// nothing when the file cannot be read or holds no picture.
std::optional<HtmlPicture> readHtmlPicture(const std::string& path);

/// The message for the edit box's paragraphs, or nothing when they hold nothing to send.
std::optional<SubmittedLine> submittedLine(const std::vector<std::string>& paragraphs,
                                           const FontPreamble& preamble, int mediumId);

/// The clipboard's HTML for a selection's markup; only host media (ids from 1) exchange HTML.
std::optional<std::string> clipboardHtml(std::string_view markup, const FontPreamble& preamble, int mediumId);

}  // namespace richtext
