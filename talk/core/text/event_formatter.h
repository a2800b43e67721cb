#pragma once
/// Makes the markup line of one event: the template of its code filled with the record's
/// strings, its colour and, for most events, a time stamp. Pure: the record is not changed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/civil_time.h"
#include "richtext/layout/line_buffer.h"
#include "talk/core/routing/message_record.h"
#include "talk/core/settings/colour_table.h"

namespace talk::text {

/// A per-window choice handed to the formatter: off, on, or the global setting.
enum class Switch { Off = 0, On = 1, Default = 2 };

/// Turns a window's tri-state (0 on, 1 off, 2 default) into a formatter switch.
Switch switchFromChoice(int choice);

/// The formatter's kind of line is the one the display stores and paints.
using richtext::LineKind;

struct FormattedLine {
    std::string line;
    std::string prefix;  ///< continuation prefix for wrapped lines
    LineKind kind = LineKind::Ordinary;
};

/// What the formatter reads besides the record.
struct FormatEnvironment {
    const settings::ColourTable* colours = nullptr;  ///< the table that "Use Skin" chose
    bool timeStampsOn = false;
    std::string timeStampFormat = "[%h:%m]";
    /// "Text Formatting" of the medium's display settings (true when there are none).
    std::function<bool(int mediumId)> mediumTextFormatting;
    /// The local civil time of a moment; UTC when unset.
    std::function<base::CivilTime(std::int64_t)> localTime;
    /// HTML of a host medium made into markup (the flag: take formatting); escaped when unset.
    std::function<std::string(std::string_view html, int mediumId, bool formatting)> importHtml;
};

/// The kind of the colour table that colours an event's lines: the event's code, but one kind
/// for every action line.
int colourKindOf(sdk::EventCode code);

/// The colour code "<fc" and nine digits for a kind of the colour table and a part, with the
/// built-in fall-backs; may be empty.
std::string colourTag(const settings::ColourTable* colours, int kind, int part);

/// The stamp text of a line: empty when stamps are off, else the expanded format (its "<"
/// doubled, so it can start no code) and one blank.
std::string stampText(const FormatEnvironment& environment, Switch stamps, std::int64_t time);

FormattedLine formatEvent(const MessageRecord& record, int mediumId, Switch textFormatting, Switch stamps,
                          const FormatEnvironment& environment);

}  // namespace talk::text
