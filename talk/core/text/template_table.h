#pragma once
/// The line templates of the event codes: the vocabulary of every event line, and the one place
/// that maps codes to their lines by number. Letters of a row's values, each filling the next
/// "%s": C colour of the line, c colour of the message text, t time stamp, K window key, S nick,
/// T text, 1 formatted text, 2 mask.

#include "sdk/event_codes.h"

namespace talk::text {

struct TemplateRow {
    const char* codes;   ///< codes and ranges, "1-3,5"
    const char* format;  ///< null for a code that shows only the placeholder line
    const char* values;
};

/// The row of `code`, or null for a code without a template.
const TemplateRow* findTemplate(sdk::EventCode code);

}  // namespace talk::text
