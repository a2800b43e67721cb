#pragma once
/// talk's own copy of one event: what the host relayed through addStuff, or a line talk made
/// itself. Absent strings stay absent (they print as "(null)" in a line).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/layout/markup_wrap.h"
#include "sdk/event_codes.h"

namespace talk {

using OptionalText = std::optional<std::string>;

inline OptionalText optionalText(const char* text) {
    return text == nullptr ? OptionalText{} : OptionalText{text};
}

struct MessageRecord {
    OptionalText windowKey;      ///< a channel, a nick, "Console"; the line itself for a status line
    OptionalText nick;           ///< who caused the event
    OptionalText text;           ///< the message text or the event's main string
    OptionalText formattedText;  ///< the engine's format expanded with its arguments
    OptionalText mask;           ///< the sender's mask, or the event's other name (an old nick)
    sdk::EventCode code = sdk::EventCode{};
    int connection = 0;
    std::int64_t time = 0;      ///< seconds since 1970, UTC
    int textLength = 0;         ///< bytes of the text including its terminator
    std::int64_t sequence = 0;  ///< given by the window's history
    bool shown = false;
    bool utf8 = false;
    bool prepared = false;
    /// The wrap's measures of this record's chunks, so that a redraw measures only what changed.
    std::vector<richtext::ChunkMeasure> layouts;

    /// A copy for a second window: the five strings, code, connection, time and prepared flag.
    /// Its sequence number, shown flag and text length start afresh.
    MessageRecord copy() const;

    /// Stores exactly `n` bytes of `data` as the text (kept zero-terminated, the length staying
    /// n); null data or a negative n leaves no text.
    void setTextBytes(const char* data, int n);
};

using RecordPtr = std::unique_ptr<MessageRecord>;

}  // namespace talk
