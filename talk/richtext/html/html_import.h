#pragma once
/// HTML from host media and the clipboard turned into markup, with the pictures of a BINARY block
/// written to files of safe names in a directory of ours. Linear on any input; a peer's sizes and
/// names are checked before they reach memory or the file system.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace richtext {

enum class HtmlSizeMode { Points = 0, HtmlSizes = 1 };

struct HtmlImportOptions {
    HtmlSizeMode sizeMode = HtmlSizeMode::Points;
    bool dropTitle = false;
    bool takeFormatting = true;
    bool breakMark = false;  ///< BR gives a line feed, a blank and a soft break mark
    /// Where received pictures go; without one IMG elements are dropped.
    std::optional<std::filesystem::path> pictureDirectory;
    /// Told every link target, when set.
    std::function<void(std::string_view url)> announceLink;
    /// The colour code links are drawn in.
    std::string linkColour = "<fc000000255";
};

/// How a medium's FONT SIZE values read: HTML sizes 1 to 7 for medium 1, points for the others.
constexpr HtmlSizeMode sizeModeOfMedium(int mediumId) {
    return mediumId == static_cast<int>(HtmlSizeMode::HtmlSizes) ? HtmlSizeMode::HtmlSizes
                                                                 : HtmlSizeMode::Points;
}

/// Converts `html` (all of its bytes: a BINARY block may hold zeros) to markup.
std::string htmlToMarkup(std::string_view html, const HtmlImportOptions& options);

/// "#rrggbb", or "red", "green", "blue", as nine digits; nothing for a text that names no colour.
std::optional<std::string> htmlColorToMarkup(std::string_view colour);

/// The four digits of a FONT SIZE: an HTML size 1 to 7, or points clamped to 1..999 and scaled.
std::string htmlSizeToMarkup(std::string_view size, HtmlSizeMode mode);

/// Every hex digit counts 0 to 15, anything else 0.
int parseHexNumber(std::string_view text);

/// The six entities a reader decodes: &lt; &gt; &quot; &copy; &#146; &amp; ("&lt;" as `lessThan`).
std::string decodeEntities(std::string_view text, std::string_view lessThan);

/// Reserves a new file for a peer's picture name in `directory`: the name made safe, the path kept
/// within 259 characters, and "name.1.ext", "name.2.ext"... tried while a file exists. Nothing on
/// any other error.
std::optional<std::filesystem::path> reservePictureFile(const std::filesystem::path& directory,
                                                        std::string_view name);

}  // namespace richtext
