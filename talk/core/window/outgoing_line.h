#pragma once
/// The rules of a line the user sends: its command word, the window's own commands, the outbound
/// sound, and how a line for the engine is cut into pieces and addressed. The window acts on them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talk/core/routing/chat_window.h"
#include "talk/core/text/charset.h"

namespace talk::window {

/// The first word of a line that begins with "/", else empty (an ordinary line).
std::string commandWordOf(std::string_view plain);

/// A line after the edit aliases: its text, plain text and command word (null: none).
struct TypedLine {
    std::string text;   ///< what is sent: the HTML of the edit box, or an alias's replacement
    std::string plain;  ///< the plain text
    std::optional<std::string> commandWord;
};

/// What an edit alias made of the line: its replacement is also the plain text, and its command
/// word is found as for a typed line.
TypedLine applyAliasReplacement(std::string replacement);

enum class WindowCommand { None, ClearInputHistory, ClearHistory, Detach, WordWrapTest };
WindowCommand windowCommandOf(const TypedLine& line);

/// "Message: IM Outbound", "Message: Chat Outbound", or empty for no event.
std::string_view outboundEvent(WindowType type, const TypedLine& line, int mediumId, bool soundsOff);

/// Cuts a text at each line feed or "<br>"; the last rest is a piece even when empty. A last
/// piece that begins with "/" loses the closing tags of the document it ended.
std::vector<std::string> cutPieces(std::string_view text);

/// A channel's "/me" line whose formatting opens before the command word, as in "<b>/me waves":
/// the word is moved in front of that formatting, right after the document's own opening tags,
/// so that the engine still reads a command and the action keeps its styles. A line whose command
/// word stands first comes back as it is; none when the line opens with no document tag.
std::optional<std::string> commandBeforeFormatting(std::string_view html, std::string_view word);

struct EnginePiece {
    std::string target;
    std::string text;
};

/// The pieces a window of the engine sends, with their targets: "=" and "^" before the name of a
/// DCC and an encrypted DCC chat; conferences and multiple recipients send nothing. "/me " at the
/// start of a query's line becomes "/describe <name> " once, after the cut.
std::vector<EnginePiece> planEngineSend(WindowType type, const TypedLine& line, std::string_view windowName);

/// A line as a medium other than the engine takes it: the window's text is in the system's code
/// page, and one medium reads only UTF-8. Unchanged without a converter.
std::string textForMedium(int mediumId, std::string_view text, const text::CharsetConverter* charset);

/// Close after send: a query or multiple-recipients window closes after an ordinary line.
bool closesAfterSend(WindowType type, const TypedLine& line, bool closeAfterSendApplies);

}  // namespace talk::window
