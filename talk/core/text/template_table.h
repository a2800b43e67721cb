#pragma once
/// The line templates of the event codes: the vocabulary of every event line. Letters of a row's
/// values: C colour of the line, c colour of the message text, t time stamp, K window key,
/// S sender, T text, 1 and 2 the extra strings.

namespace talk::text {

struct TemplateRow {
    const char* codes;   ///< codes and ranges, "1-3,5"
    const char* format;  ///< null for a code that shows only the placeholder line
    const char* values;
};

/// The row of `code`, or null for a code without a template.
const TemplateRow* findTemplate(int code);

}  // namespace talk::text
