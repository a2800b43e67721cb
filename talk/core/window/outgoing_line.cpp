/*
 * Turns a typed line into a window command, a sound event or pieces for the engine, with free
 * functions that keep no state. In a TypedLine a present but empty command word marks an ordinary
 * line, while a null one means no sound and no closing after send. For the engine, planEngineSend
 * picks plain or formatted text, has commandBeforeFormatting bring a channel's "/me" to the front,
 * cuts the result with cutPieces and gives every piece the same target.
 */
#include "talk/core/window/outgoing_line.h"

#include "base/ascii.h"
#include "talk/core/text/replace_text.h"

namespace talk::window {
namespace {

constexpr std::string_view kBreakTag = "<br>";
constexpr std::string_view kMe = "/me ";

bool isQueryLike(WindowType type) {
    return type == WindowType::Query || type == WindowType::MultipleRecipients;
}

// Drops "</...>" tags (and blanks) at the end of a piece.
void dropClosingTags(std::string& piece) {
    while (true) {
        while (!piece.empty() && base::isAsciiSpace(piece.back())) {
            piece.pop_back();
        }
        if (piece.empty() || piece.back() != '>') {
            return;
        }
        const std::size_t open = piece.rfind("</");
        // The last "</" must own the final ">": in "a</b> c>" that tag closes earlier, so the text
        // stays as it is.
        if (open == std::string::npos || piece.find('>', open) != piece.size() - 1) {
            return;
        }
        piece.resize(open);
    }
}

bool isDocumentTag(std::string_view tag) {
    for (const std::string_view name : {std::string_view("<html"), std::string_view("<body")}) {
        // The size test guards the index after it. The next character must end the name, so
        // "<bodyx>" is no document tag.
        if (base::startsWithFolded(tag, name) && tag.size() > name.size() &&
            (tag[name.size()] == '>' || tag[name.size()] == ' ')) {
            return true;
        }
    }
    return false;
}

}  // namespace

// For "<html><body><b>/me waves" the scan ends with documentEnd 12 and text 15, and the result is
// "<html><body>/me <b>waves".
std::optional<std::string> commandBeforeFormatting(std::string_view html, std::string_view word) {
    std::size_t documentEnd = 0;
    std::size_t text = 0;
    bool formatted = false;
    while (text < html.size() && html[text] == '<') {
        const std::size_t close = html.find('>', text);
        if (close == std::string_view::npos) {
            break;
        }
        // Once a formatting tag is met, all later tags count as formatting, so documentEnd stays
        // at the end of the leading document tags.
        if (!formatted && isDocumentTag(html.substr(text, close + 1 - text))) {
            documentEnd = close + 1;
        } else {
            formatted = true;
        }
        text = close + 1;
    }
    if (!formatted || word.empty() || !base::startsWithFolded(html.substr(text), word)) {
        return std::string(html);
    }
    if (documentEnd == 0) {
        return std::nullopt;
    }
    std::size_t rest = text + word.size();
    // One blank is swallowed because one is always put back after the word.
    if (rest < html.size() && html[rest] == ' ') {
        ++rest;
    }
    return std::string(html.substr(0, documentEnd)) + std::string(html.substr(text, word.size())) + " " +
           std::string(html.substr(documentEnd, text - documentEnd)) + std::string(html.substr(rest));
}

std::string commandWordOf(std::string_view plain) {
    if (plain.empty() || plain.front() != '/') {
        return {};
    }
    return std::string(plain.substr(0, plain.find(' ')));
}

TypedLine applyAliasReplacement(std::string replacement) {
    TypedLine line;
    line.commandWord = commandWordOf(replacement);
    line.plain = replacement;
    line.text = std::move(replacement);
    return line;
}

WindowCommand windowCommandOf(const TypedLine& line) {
    // Tested on the plain text, as the command word ends at the blank before "-h". It has to come
    // before the "/clear" test, which would match this line as well.
    if (base::startsWithFolded(line.plain, "/clear -h")) {
        return WindowCommand::ClearInputHistory;
    }
    if (!line.commandWord) {
        return WindowCommand::None;
    }
    const std::string_view word = *line.commandWord;
    if (base::startsWithFolded(word, "/clear") && !base::equalsFolded(word, "/clearall")) {
        return WindowCommand::ClearHistory;
    }
    if (base::startsWithFolded(word, "/detach")) {
        return WindowCommand::Detach;
    }
    if (base::startsWithFolded(word, "/runwordwraptest")) {
        return WindowCommand::WordWrapTest;
    }
    return WindowCommand::None;
}

std::string_view outboundEvent(WindowType type, const TypedLine& line, int mediumId, bool soundsOff) {
    if (!line.commandWord || soundsOff) {
        return {};
    }
    const std::string_view word = *line.commandWord;
    // On medium 0 slash commands make no sound unless they begin with "/me"; on other mediums they
    // do.
    if (mediumId == 0 && word.starts_with('/') && !base::startsWithFolded(word, "/me")) {
        return {};
    }
    if (isQueryLike(type)) {
        return "Message: IM Outbound";
    }
    return type == WindowType::Channel ? "Message: Chat Outbound" : std::string_view{};
}

std::vector<std::string> cutPieces(std::string_view text) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t lineFeed = text.find('\n');
        const std::size_t tag = text.find(kBreakTag);
        if (lineFeed == std::string_view::npos && tag == std::string_view::npos) {
            break;
        }
        // The earlier separator wins, so "a<br>b\nc" gives "a", "b" and "c". An empty text gives
        // one empty piece, so the result is never empty.
        const bool byTag =
            tag != std::string_view::npos && (lineFeed == std::string_view::npos || tag < lineFeed);
        const std::size_t at = byTag ? tag : lineFeed;
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + (byTag ? kBreakTag.size() : 1));
    }
    pieces.emplace_back(text);
    // The document's closing tags end up on the last piece; left there, they would be sent as part
    // of the command.
    if (pieces.back().starts_with('/')) {
        dropClosingTags(pieces.back());
    }
    return pieces;
}

std::vector<EnginePiece> planEngineSend(WindowType type, const TypedLine& line, std::string_view windowName) {
    std::string target(windowName);
    switch (type) {
        case WindowType::DccChat:
            target = "=" + target;
            break;
        case WindowType::EncryptedDccChat:
            target = "^" + target;
            break;
        case WindowType::DccConference:
        case WindowType::EncryptedDccConference:
        case WindowType::MultipleRecipients:
            return {};
        default:
            break;
    }
    const bool isMe = line.commandWord && base::startsWithFolded(*line.commandWord, "/me");
    const bool meInQuery = isMe && isQueryLike(type);
    const bool plainText =
        (line.commandWord && line.commandWord->starts_with('/')) || type == WindowType::Console;
    // Commands and console lines go out as plain text, "/me" in a query included. A channel's
    // "/me" keeps its formatting, as does an ordinary line outside the console.
    const bool usePlain = meInQuery || (plainText && !(isMe && type == WindowType::Channel));
    std::string text = usePlain ? line.plain : line.text;
    if (!usePlain && isMe) {
        // Bold or a colour switched on before "/me": the engine must still read the command.
        std::optional<std::string> moved = commandBeforeFormatting(text, *line.commandWord);
        // No result means formatting before the word but no document tag, so the plain text is
        // sent and the styles are lost.
        text = moved ? std::move(*moved) : line.plain;
    }
    std::vector<std::string> pieces = cutPieces(text);
    if (meInQuery && !pieces.empty()) {
        // With windowName "Bob", "/me waves\nhi" goes out as "/describe Bob waves" and "hi"; only
        // the first piece is rewritten.
        text::replaceFirst(pieces.front(), kMe, "/describe " + std::string(windowName) + " ");
    }
    std::vector<EnginePiece> planned;
    planned.reserve(pieces.size());
    for (std::string& piece : pieces) {
        planned.push_back(EnginePiece{target, std::move(piece)});
    }
    return planned;
}

std::string textForMedium(int mediumId, std::string_view text, const text::CharsetConverter* charset) {
    return mediumId == text::kUtf8Medium && charset != nullptr ? charset->toUtf8(text) : std::string(text);
}

bool closesAfterSend(WindowType type, const TypedLine& line, bool closeAfterSendApplies) {
    // An empty word passes the slash test, which is how an ordinary line is told from a command.
    return line.commandWord && !line.commandWord->starts_with('/') && isQueryLike(type) &&
           closeAfterSendApplies;
}

}  // namespace talk::window
