#include "talk/core/window/history_renderer.h"

#include <algorithm>
#include <cstdio>

#include "richtext/html/html_import.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"
#include "talk/core/text/irc_codes.h"

namespace talk::window {
namespace {

/// The conversation lines whose nick and text word matching sees.
constexpr sdk::EventCode kMatchedCodes[] = {sdk::EventCode::privateMessage, sdk::EventCode::channelMessage,
                                            sdk::EventCode::incomingMessage, sdk::EventCode::ownMessage};
constexpr std::string_view kSeparator = "------------------------------------------------";

bool isBlank(std::string_view plain) {
    return std::all_of(plain.begin(), plain.end(), [](char c) { return c == ' '; });
}

/// Plain text as markup; a text without "<" is markup already and is kept as it is.
std::string escaped(std::string plain) {
    if (plain.find('<') == std::string::npos) {
        return plain;
    }
    return richtext::escapeMarkup(plain);
}

/// The IRC colour and style bytes as markup, or as nothing but the default colours.
std::string ircCodesToMarkup(std::string markup, bool formatting) {
    const text::TextFormatting codes = formatting ? text::TextFormatting::On : text::TextFormatting::Off;
    return text::convertStyleCodes(text::convertColourCodes(std::move(markup), codes), codes);
}

}  // namespace

bool HistoryRenderer::resolvedTextFormatting() const {
    bool formatting = true;
    if (services_.format != nullptr && services_.format->mediumTextFormatting) {
        formatting = services_.format->mediumTextFormatting(window_.mediumId());
    }
    switch (window_.textFormattingChoice()) {
        case 0:
            return true;
        case 1:
            return false;
        default:
            return formatting;
    }
}

std::string HistoryRenderer::transformLine(std::string markup, bool urls, bool sounds,
                                           bool* soundPlayed) const {
    markup = text::markLinks(std::move(markup), services_.linkColour, urls ? services_.urls : nullptr);
    text::EmoticonResult withEmoticons = text::insertEmoticons(
        std::move(markup), services_.emoticons, services_.mediumName, sounds ? services_.sounds : nullptr);
    if (soundPlayed != nullptr && withEmoticons.soundPlayed) {
        *soundPlayed = true;
    }
    return ircCodesToMarkup(std::move(withEmoticons.markup), resolvedTextFormatting());
}

bool HistoryRenderer::prepare(MessageRecord& record, bool replay) {
    if (record.prepared) {
        return false;
    }
    const bool formatting = resolvedTextFormatting();
    bool soundPlayed = false;
    if (record.text) {
        std::string markup;
        if (window_.mediumId() != 0) {
            // A host medium's message is HTML; its pictures come along in the same bytes.
            richtext::HtmlImportOptions options{.sizeMode = richtext::sizeModeOfMedium(window_.mediumId()),
                                                .takeFormatting = formatting,
                                                .breakMark = true,
                                                .pictureDirectory = services_.pictureDirectory};
            if (!services_.linkColour.empty()) {
                options.linkColour = services_.linkColour;
            }
            if (services_.urls != nullptr) {
                options.announceLink = [urls = services_.urls](std::string_view url) { urls->urlFound(url); };
            }
            markup = richtext::htmlToMarkup(*record.text, options);
        } else {
            markup = escaped(std::move(*record.text));
        }
        markup = text::markLinks(std::move(markup), services_.linkColour, services_.urls);
        text::EmoticonResult withEmoticons =
            text::insertEmoticons(std::move(markup), services_.emoticons, services_.mediumName,
                                  replay ? nullptr : services_.sounds);
        soundPlayed = withEmoticons.soundPlayed;
        markup = ircCodesToMarkup(std::move(withEmoticons.markup), formatting);
        if (record.utf8 && services_.charset != nullptr) {
            markup = services_.charset->fromUtf8(markup);
        }
        record.text = std::move(markup);
    }
    if (record.formattedText) {
        record.formattedText = escaped(std::move(*record.formattedText));
    }
    if (record.windowKey) {
        record.windowKey = ircCodesToMarkup(escaped(std::move(*record.windowKey)), formatting);
    }
    if (record.nick) {
        text::EmoticonResult withEmoticons = text::insertEmoticons(
            escaped(std::move(*record.nick)), services_.emoticons, services_.mediumName, services_.sounds);
        soundPlayed = soundPlayed || withEmoticons.soundPlayed;
        // The echo of the user's own action carries its text here, bold and colours included.
        record.nick = ircCodesToMarkup(std::move(withEmoticons.markup), formatting);
    }
    if (record.mask) {
        record.mask = escaped(std::move(*record.mask));
    }
    if (services_.wordMatch && std::ranges::find(kMatchedCodes, record.code) != std::end(kMatchedCodes)) {
        services_.wordMatch(record.nick, record.text);
    }
    record.prepared = true;
    return soundPlayed;
}

text::FormattedLine HistoryRenderer::formatRecord(const MessageRecord& record) const {
    static const text::FormatEnvironment kNoEnvironment;
    return text::formatEvent(record, window_.mediumId(),
                             text::switchFromChoice(window_.textFormattingChoice()),
                             text::switchFromChoice(window_.timeStampChoice()),
                             services_.format != nullptr ? *services_.format : kNoEnvironment);
}

HistoryRenderer::DisplayLine HistoryRenderer::displayLine(const MessageRecord& record, bool urls,
                                                          bool sounds) const {
    text::FormattedLine formatted = formatRecord(record);
    std::string line = std::move(formatted.line);
    if (!record.prepared) {
        line = transformLine(std::move(line), urls, sounds, nullptr);
    }
    DisplayLine shown{.prefix = std::move(formatted.prefix), .kind = formatted.kind};
    shown.paragraph.reserve(line.size() + line.size() / 4 + 2);
    shown.paragraph += richtext::kSoftBreak;
    text::appendForDisplay(shown.paragraph, line, window_.mediumId());
    shown.paragraph += richtext::kParagraphEnd;
    return shown;
}

std::vector<richtext::WrappedLine> HistoryRenderer::wrap(const DisplayLine& line, MessageRecord& record) {
    const richtext::WrapRequest request{line.paragraph, line.prefix, window_.usableWidth(),
                                        window_.baseStyle()};
    return richtext::wrapMarkupLine(request, window_.measurer(), record.layouts);
}

void HistoryRenderer::drawRecord(MessageRecord& record) {
    drawRecord(record, displayLine(record, true, true));
}

void HistoryRenderer::drawRecord(MessageRecord& record, const DisplayLine& line) {
    for (richtext::WrappedLine& wrapped : wrap(line, record)) {
        if (!isBlank(wrapped.plain)) {
            window_.lines().addLine(
                {std::move(wrapped.markup), wrapped.height, 0, static_cast<int>(record.sequence), line.kind});
        }
    }
}

bool HistoryRenderer::arrive(MessageHistory& history, RecordPtr record, bool replay, bool held) {
    if (record == nullptr) {
        return false;
    }
    const bool soundPlayed = prepare(*record, replay);
    MessageRecord& stored = history.append(std::move(record));
    const bool logged = !replay && window_.logs() && stored.code != sdk::EventCode::focusLine;
    if (!logged && held) {
        return soundPlayed;
    }
    // The log and the display share one formatting of the line.
    const DisplayLine line = displayLine(stored, true, true);
    if (logged) {
        log(line);
    }
    if (!held) {
        stored.shown = true;
        drawRecord(stored, line);
    }
    return soundPlayed;
}

void HistoryRenderer::logWithoutShowing(MessageRecord& record) {
    prepare(record, false);
    if (window_.logs()) {
        log(displayLine(record, true, true));
    }
}

void HistoryRenderer::log(const DisplayLine& line) {
    logLine_.clear();
    richtext::appendStripped(logLine_, line.line(), true);
    window_.writeLog(logLine_);
}

void HistoryRenderer::drawHeld(MessageHistory& history) {
    for (int index = history.size() - 1; index >= 0; --index) {
        MessageRecord* record = history.newestAt(index);
        if (record != nullptr && !record->shown) {
            record->shown = true;
            drawRecord(*record);
        }
    }
}

void HistoryRenderer::redrawAll(const MessageHistory& history) {
    if (history.size() == 0) {
        return;
    }
    richtext::LineBuffer& lines = window_.lines();
    const int offset = lines.firstLineOffset();
    lines.clearLines();
    for (int index = 0; index < history.size(); ++index) {
        MessageRecord* record = history.newestAt(index);
        if (record == nullptr || !record->shown) {
            continue;  // a held record is drawn once, when the hold ends
        }
        const DisplayLine shown = displayLine(*record, false, false);
        std::vector<richtext::WrappedLine> wrapped = wrap(shown, *record);
        for (auto line = wrapped.rbegin(); line != wrapped.rend(); ++line) {
            if (!isBlank(line->plain)) {
                lines.appendLine({std::move(line->markup), line->height, 0,
                                  static_cast<int>(record->sequence), shown.kind});
            }
        }
    }
    lines.restoreScrollAnchor(offset);
}

std::string HistoryRenderer::bufferText(const MessageHistory& history, const std::string& stamp) const {
    const std::string name(window_.windowName());
    std::string text;
    text += kSeparator;
    text += '\n';
    text += "Start of " + name + " buffer: " + stamp + "\n";
    history.forEachOldestFirst([&](const MessageRecord& record) {
        text += richtext::stripMarkup(formatRecord(record).line, false);
        text += '\n';
    });
    text += "End of " + name + " buffer: " + stamp + "\n";
    return text;
}

bool appendBufferFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace talk::window
