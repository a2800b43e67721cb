#pragma once
/// The road from a record to a window's display: prepared once on arrival (escape or HTML import,
/// links, emoticons, IRC codes, character set, word matching), logged once on arrival, and drawn
/// as wrapped lines into the display's line store. Also redraws the whole history and writes it
/// to a text file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "richtext/layout/line_buffer.h"
#include "richtext/layout/markup_wrap.h"
#include "talk/core/routing/message_record.h"
#include "talk/core/text/charset.h"
#include "talk/core/text/emoticons.h"
#include "talk/core/text/event_formatter.h"
#include "talk/core/text/links.h"
#include "talk/core/window/message_history.h"

namespace talk::window {

/// What the renderer reads from its window.
class RendererWindow {
public:
    virtual ~RendererWindow() = default;
    virtual int mediumId() const = 0;
    virtual std::string_view windowName() const = 0;
    /// The tri-states: 0 on, 1 off, 2 as the medium's or the global setting.
    virtual int textFormattingChoice() const = 0;
    virtual int timeStampChoice() const = 0;
    /// The logging choice resolved: 0 or 3.
    virtual bool logs() const = 0;
    virtual void writeLog(std::string_view plainLine) = 0;
    virtual richtext::LineBuffer& lines() = 0;
    virtual richtext::TextMeasurer& measurer() = 0;
    virtual int usableWidth() const = 0;
    virtual richtext::TextStyle baseStyle() const = 0;
};

/// What the transforms need from the plug-in; every pointer may be null (that step does nothing).
struct PipelineServices {
    const text::FormatEnvironment* format = nullptr;
    std::span<const text::EmoticonDefinition> emoticons;
    std::string mediumName;
    text::EmoticonSounds* sounds = nullptr;
    text::UrlListener* urls = nullptr;
    std::string linkColour;
    /// Where the pictures inside a host medium's messages are written; none: they are dropped.
    std::optional<std::filesystem::path> pictureDirectory;
    const text::CharsetConverter* charset = nullptr;
    /// Word matching on the sender and the text (markup); either may be absent.
    std::function<void(std::optional<std::string>& sender, std::optional<std::string>& text)> wordMatch;
};

class HistoryRenderer {
public:
    HistoryRenderer(RendererWindow& window, const PipelineServices& services)
        : window_(window), services_(services) {}

    /// Transforms the record's strings once; true when an emoticon played its sound. A record
    /// prepared already is left alone.
    bool prepare(MessageRecord& record, bool replay);

    text::FormattedLine formatRecord(const MessageRecord& record) const;

    /// A record arrives: prepared, kept in the history, logged once (unless replayed), and drawn
    /// unless the window holds its records (a hidden window or a selection in progress). Answers
    /// whether an emoticon played its sound.
    bool arrive(MessageHistory& history, RecordPtr record, bool replay, bool held);

    /// A line that is logged but never shown (the own line of a window that closes after sending):
    /// prepared and written to the session log when the window logs.
    void logWithoutShowing(MessageRecord& record);

    /// Draws every record not yet shown, oldest first, and marks it shown.
    void drawHeld(MessageHistory& history);
    /// Rebuilds the display from the records shown so far and keeps the view on the same line.
    void redrawAll(const MessageHistory& history);

    /// The history as the buffer file has it: separator, start line, plain lines oldest first,
    /// end line; `stamp` is the time of both head lines.
    std::string bufferText(const MessageHistory& history, const std::string& stamp) const;

private:
    /// The display line of a record: formatted, transformed when the record was not prepared,
    /// escaped for display. Null prefix means nothing to show.
    struct DisplayLine {
        /// The line as the wrap reads it: a soft break mark, the line and the paragraph end.
        std::string paragraph;
        std::string prefix;
        richtext::LineKind kind = richtext::LineKind::Ordinary;

        std::string_view line() const { return std::string_view(paragraph).substr(1, paragraph.size() - 2); }
    };
    DisplayLine displayLine(const MessageRecord& record, bool urls, bool sounds) const;
    std::string transformLine(std::string markup, bool urls, bool sounds, bool* soundPlayed) const;
    std::vector<richtext::WrappedLine> wrap(const DisplayLine& line, MessageRecord& record);
    void drawRecord(MessageRecord& record);
    void drawRecord(MessageRecord& record, const DisplayLine& line);
    /// Writes the line to the window's log as plain text.
    void log(const DisplayLine& line);
    bool resolvedTextFormatting() const;

    RendererWindow& window_;
    const PipelineServices& services_;
    /// The plain text of the line being logged, kept from line to line for its capacity.
    std::string logLine_;
};

/// What the save dialog offers and what a failed write says, for the window that asks for the file.
inline constexpr std::string_view kBufferFilters[][2] = {{"All (*.*)", "*.*"},
                                                         {"Log Files (*.log)", "*.log"}};
inline constexpr std::string_view kBufferWriteError = "Unable to write to buffer";
inline constexpr std::string_view kBufferWriteErrorCaption = "Velloran: Write Error";

/// Appends `text` to the file at `path` in text mode; false when it cannot be opened or written.
bool appendBufferFile(const std::string& path, std::string_view text);

}  // namespace talk::window
