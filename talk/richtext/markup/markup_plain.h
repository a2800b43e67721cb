#pragma once
/// Markup turned into plain text: for logs, searching, link detection, the wrap engine's
/// measuring and the clipboard. All of them read codes through the one scanner, so a cut code ends
/// the text instead of being skipped past the string's end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

/// The drawable text: codes left out, "<<" as "<", soft breaks and TAB dropped. The text between
/// "<i" and "<n" stays, so that an invisible indent keeps its width.
std::string markupToPlain(std::string_view markup);

/// The text a reader sees: codes and hidden text left out, an emoticon as its text, and with
/// `withLinks` every link but a tooltip announced as "(Link: address)" before its text.
std::string stripMarkup(std::string_view markup, bool withLinks = false);
/// The same text appended to `out`.
void appendStripped(std::string& out, std::string_view markup, bool withLinks = false);

/// The text an emoticon picture stands for, or nothing for any other picture.
std::string emoticonTextOf(std::string_view pictureParameter);

/// A selection given as its lines in reading order, from `startCharacter` of the first line to
/// `endCharacter` of the last (exclusive). Positions are byte offsets into the markup.
struct SelectionText {
    std::vector<std::string_view> lines;
    std::size_t startCharacter = 0;
    std::size_t endCharacter = 0;
};

/// The selected markup, preceded by the style codes in force at its start.
std::string selectionToMarkup(const SelectionText& selection);

/// The selected plain text: a paragraph end as CR LF (but not at the very end), an emoticon as its
/// text, hidden text and file pictures left out.
std::string selectionToPlainText(const SelectionText& selection);

}  // namespace richtext
