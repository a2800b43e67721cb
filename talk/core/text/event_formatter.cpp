/*
 * Builds the display line of one event from its record. formatEvent first settles the switches,
 * wraps the record's strings in WorkingText objects, which escape them unless the record is
 * prepared, and makes the colour codes and the stamp. Some event codes have their line put
 * together in the switch; the rest take a row of the template table, whose letters pick the values
 * that fill sets in for each "%s". Views into the record, the working copy and local strings are
 * passed around, so these must outlive the filling.
 */
#include "talk/core/text/event_formatter.h"

#include <cstdio>
#include <initializer_list>
#include <span>
#include <vector>

#include "sdk/event_codes.h"
#include "talk/core/text/irc_codes.h"
#include "talk/core/text/markup_reader.h"
#include "talk/core/text/template_table.h"
#include "talk/core/text/time_stamp.h"

namespace talk::text {
namespace {

constexpr std::string_view kTransparent = "<bc999000000";
constexpr std::string_view kPlaceholderLine = "<bc999000000<fc198255000*** Nothing";
constexpr std::string_view kPlaceholderPrefix = "<bc999000000<fc198255000<i*** <n";
constexpr std::string_view kContinuation = "<i*** <n";

/// A field the record leaves out shows as nothing: a malformed server line (a topic reply without
/// its channel) gives "*** Topic of : ...", never a placeholder word in the text.
std::string_view valueOf(const OptionalText& text) {
    return text ? std::string_view(*text) : std::string_view();
}

/// One of the record's strings as the template sees it: escaped for the engine unless prepared.
/// A prepared record's string is read where it stands, so that a line copies none of them.
class WorkingText {
public:
    WorkingText(const OptionalText& value, int mediumId, bool formatting, bool prepared,
                const FormatEnvironment& environment)
        : value_(&value) {
        // An absent string stays absent, not empty, so the later tests on copy.text and
        // copy.windowKey still see the gap.
        if (!value || prepared) {
            return;
        }
        // Medium 0 does not go through the HTML import even when the host supplies one; its
        // strings are escaped as plain text.
        if (mediumId != 0 && environment.importHtml) {
            made_ = environment.importHtml(*value, mediumId, formatting);
        } else {
            made_ = escapeMarkup(*value);
        }
        value_ = &made_;
    }
    // A copy's value_ could still point at the made_ of the original and dangle once that is gone.
    WorkingText(const WorkingText&) = delete;
    WorkingText& operator=(const WorkingText&) = delete;

    const OptionalText& get() const { return *value_; }
    explicit operator bool() const { return value_->has_value(); }

private:
    OptionalText made_;
    const OptionalText* value_;
};

// The record's strings as the template sees them.
struct WorkingCopy {
    // formatEvent fills these by position, so the order here and in its braces must stay the same.
    // The braces build each member in place, as a WorkingText cannot be copied.
    WorkingText windowKey, nick, text, formattedText, mask;
};

// Makes one pass over the template and never scans a value, so a "%s" typed by a user stays text.
// A "%s" beyond the last value vanishes, a surplus value is ignored and another "%" is copied:
// "%s: 5% %s" with the one value "a" gives "a: 5% ".
std::string fill(std::string_view templ, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(templ.size() + 64);
    auto next = values.begin();
    for (std::size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] == '%' && i + 1 < templ.size() && templ[i + 1] == 's') {
            if (next != values.end()) {
                out += *next++;
            }
            ++i;
        } else {
            out += templ[i];
        }
    }
    return out;
}

std::string fill(std::string_view templ, std::initializer_list<std::string_view> values) {
    return fill(templ, std::span<const std::string_view>(values.begin(), values.size()));
}

// Normalises the line as a whole, after filling, so the blanks of the template get soft breaks as
// well. A prepared line passes unchanged.
FormattedLine ordinary(std::string line, bool prepared, int mediumId) {
    return FormattedLine{prepared ? std::move(line) : escapeForDisplay(line, mediumId),
                         std::string(kContinuation), LineKind::Ordinary};
}

/// One component of a colour code in three digits, as "%03d" writes it; every line asks for two.
void appendComponent(std::string& out, int value) {
    constexpr int kLargest = 999;
    // Outside 0 to 999 the arithmetic below would not give decimal digits, so snprintf writes the
    // number, with more than three characters if it needs them: 1000 gives "1000".
    if (value < 0 || value > kLargest) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03d", value);
        out += digits;
        return;
    }
    out += static_cast<char>('0' + value / 100);
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// A picture or link code carries a kParameterEnd of its own, which would end the "<lb" parameter
// too early; formatEvent therefore shows such a sender without that code around it.
bool holdsPictureOrLink(std::string_view sender) {
    return sender.find("<p") != std::string_view::npos || sender.find("<lc") != std::string_view::npos;
}

}  // namespace

// The numbers run against the enum, where Off is 0 and On is 1, so a cast would swap the two. An
// unknown choice falls back to Default.
Switch switchFromChoice(int choice) {
    switch (choice) {
        case 0:
            return Switch::On;
        case 1:
            return Switch::Off;
        default:
            return Switch::Default;
    }
}

int colourKindOf(sdk::EventCode code) {
    return code == sdk::EventCode::action ? settings::kActionColourKind : sdk::of(code);
}

// A table entry wins over the built-in colours. The action kind is looked up as part 0 whatever
// the caller asks, so its message text has the colour of the rest of the line.
std::string colourTag(const settings::ColourTable* colours, int kind, int part) {
    if (kind == settings::kActionColourKind) {
        part = 0;
    }
    if (colours != nullptr) {
        if (const settings::ColourEntry* entry = colours->find(kind, part)) {
            std::string tag = "<fc";
            appendComponent(tag, entry->red);
            appendComponent(tag, entry->green);
            appendComponent(tag, entry->blue);
            return tag;
        }
    }
    // Reached without a table or without an entry in it. For the two message kinds, a part other
    // than 0 or 1 gives an empty tag, which leaves the colour in force as it was.
    switch (static_cast<sdk::EventCode>(kind)) {
        case sdk::EventCode::incomingMessage:
            return part == 0 ? "<fc000128255" : part == 1 ? "<fc000000000" : "";
        case sdk::EventCode::ownMessage:
            return part == 0 ? "<fc255050050" : part == 1 ? "<fc000000000" : "";
        case sdk::EventCode::information:
            return "<fc255000000";
        default:
            return "<fc000000000";
    }
}

std::string stampText(const FormatEnvironment& environment, Switch stamps, std::int64_t time) {
    const bool on = stamps == Switch::Default ? environment.timeStampsOn : stamps == Switch::On;
    if (!on) {
        return {};
    }
    const base::CivilTime civil =
        environment.localTime ? environment.localTime(time) : base::civilFromUnix(time);
    return escapeMarkup(formatTimestamp(environment.timeStampFormat, civil)) + " ";
}

FormattedLine formatEvent(const MessageRecord& record, int mediumId, Switch textFormatting, Switch stamps,
                          const FormatEnvironment& environment) {
    // The window's own choice beats the medium's; with neither, formatting is on. The result
    // matters only to importHtml.
    const bool formatting =
        textFormatting == Switch::Default
            ? (environment.mediumTextFormatting ? environment.mediumTextFormatting(mediumId) : true)
            : textFormatting == Switch::On;
    const bool prepared = record.prepared;
    const WorkingCopy copy{{record.windowKey, mediumId, formatting, prepared, environment},
                           {record.nick, mediumId, formatting, prepared, environment},
                           {record.text, mediumId, formatting, prepared, environment},
                           {record.formattedText, mediumId, formatting, prepared, environment},
                           {record.mask, mediumId, formatting, prepared, environment}};
    const sdk::EventCode code = record.code;
    const std::string c0 = colourTag(environment.colours, colourKindOf(code), 0);
    const std::string c1 = colourTag(environment.colours, colourKindOf(code), 1);
    const std::string stamp = stampText(environment, stamps, record.time);
    const std::string_view windowKey = valueOf(copy.windowKey.get());
    const std::string_view nick = valueOf(copy.nick.get());
    const std::string_view text = valueOf(copy.text.get());

    switch (code) {
        case sdk::EventCode::privateMessage:
        case sdk::EventCode::channelMessage: {
            std::string line;
            line.reserve(kTransparent.size() + c0.size() + stamp.size() + 2 * nick.size() + c1.size() +
                         text.size() + 16);
            line += kTransparent;
            line += c0;
            line += stamp;
            if (holdsPictureOrLink(nick)) {
                line += "<<";
                line += nick;
                line += "> ";
            } else {
                // For the nick "ann" this writes "<lbann", the parameter end, "<<ann>" and "<\l ",
                // shown as "<ann> " because the doubled "<" reads as one character.
                line += "<lb";
                line += nick;
                line += kParameterEnd;
                line += "<<";
                line += nick;
                line += "><\\l ";
            }
            line += c1;
            // Only the message text is normalised here; the sender stays as it is. Missing text
            // leaves one blank in an unprepared record's line and nothing in a prepared one's.
            if (copy.text && prepared) {
                line += text;
            } else if (copy.text) {
                line += escapeForDisplay(text, mediumId);
            } else if (!prepared) {
                line += ' ';
            }
            return FormattedLine{std::move(line), std::string(kPlaceholderPrefix), LineKind::Ordinary};
        }
        case sdk::EventCode::kill: {
            std::string line;
            // IRC nicks hold no dot while server names usually do: "hub.local" takes this branch,
            // "bob" one of the others. The reason, if there is one, comes in windowKey.
            if (nick.find('.') != std::string_view::npos) {
                line = fill("<bc999000000%s*** You have been rejected by server %s", {c0, nick});
            } else if (copy.windowKey) {
                line =
                    fill("<bc999000000%s*** You have been killed by operator %s (%s)", {c0, nick, windowKey});
            } else {
                line = fill("<bc999000000%s*** You have been killed by operator %s (No Reason Given)",
                            {c0, nick});
            }
            return FormattedLine{line, "<bc999000000<i*** <n" + c0, LineKind::Ordinary};
        }
        case sdk::EventCode::privateAction:
        case sdk::EventCode::channelAction:
            return FormattedLine{fill("<bc999000000%s%s* %s %s", {c0, stamp, nick, text}),
                                 std::string(kPlaceholderPrefix), LineKind::Ordinary};
        case sdk::EventCode::focusLine:
            return FormattedLine{"<<hr>", "", LineKind::Rule};
        default:
            break;
    }

    const TemplateRow* row = findTemplate(code);
    // No row at all means an unknown code, shown by its number, 42 as "(042)". A row without a
    // format is a known code with no template and gets the placeholder line.
    if (row == nullptr) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", static_cast<int>(sdk::of(code)));
        return ordinary(fill("<bc999000000%s*** Unknown Message (%s)", {c0, number}), prepared, mediumId);
    }
    if (row->format == nullptr) {
        return FormattedLine{std::string(kPlaceholderLine), std::string(kPlaceholderPrefix),
                             LineKind::Ordinary};
    }
    // The echo of a line sent to a chat wears the colours of the user's own private message.
    const bool dccEcho = code == sdk::EventCode::ownMessageEcho;
    const int echoKind = colourKindOf(sdk::EventCode::ownPrivateMessage);
    // Kept in named strings because `values` holds only views; a temporary would be gone before
    // fill reads it.
    const std::string echoC0 = dccEcho ? colourTag(environment.colours, echoKind, 0) : c0;
    const std::string echoC1 = dccEcho ? colourTag(environment.colours, echoKind, 1) : c1;
    // The letters of a row are the skin's: each names what fills the template's next "%s".
    std::vector<std::string_view> values;
    // The order of the letters is the order of the "%s": "CtS" supplies colour, stamp and nick. An
    // unknown letter adds nothing, so the values after it move up one place.
    for (const char letter : std::string_view(row->values)) {
        switch (letter) {
            case 'C':  // the colour of the line
                values.push_back(echoC0);
                break;
            case 'c':  // the colour of the message text
                values.push_back(echoC1);
                break;
            case 't':
                values.push_back(stamp);
                break;
            case 'K':
                values.push_back(windowKey);
                break;
            case 'S':
                values.push_back(nick);
                break;
            case 'T':
                values.push_back(text);
                break;
            case '1':
                values.push_back(valueOf(copy.formattedText.get()));
                break;
            case '2':
                values.push_back(valueOf(copy.mask.get()));
                break;
            default:
                break;
        }
    }
    return ordinary(fill(row->format, values), prepared, mediumId);
}

}  // namespace talk::text
