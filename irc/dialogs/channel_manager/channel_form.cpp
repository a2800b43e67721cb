/*
 * Turns a channel record into the fields of an editable form, and the edited form back into the
 * IRC lines that carry the changes. formFromRecord and formAccess serve the opening of the dialog;
 * applyChannelForm later compares the form with the record as it is at that moment. Its result is
 * either a failed check with no lines, or a passed check with at most one TOPIC and one MODE line.
 * The functions work on values alone and send nothing, so the caller has to pass the lines on.
 */
#include "irc/dialogs/channel_manager/channel_form.h"

#include "base/civil_time.h"

namespace irc::dialogs {
namespace {

/// A topic is one line: every break becomes one blank.
std::string oneLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR is dropped here; the LF after it becomes the blank. "a\r\nb" gives "a b",
        // while "a\n\nb" gives two blanks.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // CR LF is one break
        }
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

/// The flag letters that follow the key and limit in the mode line, in order.
struct ModeLetter {
    ChannelMode bit;
    char letter;
};
constexpr ModeLetter kTrailingModes[] = {
    {kModeModerated, 'm'}, {kModeNoOutside, 'n'}, {kModePrivate, 'p'},
    {kModeSecret, 's'},    {kModeTopicLock, 't'},
};

// Adds a sign and letter only where form and record differ, and each letter brings its own sign. A
// record with n and t and a form with m and n give "+m-t".
void toggle(std::string& line, const ChannelRecord& record, const ChannelForm& form, ChannelMode bit,
            char letter) {
    const bool wanted = (form.modes & bit) != 0;
    if (wanted != ((record.modes & bit) != 0)) {
        line += wanted ? '+' : '-';
        line += letter;
    }
}

}  // namespace

ChannelForm formFromRecord(const ChannelRecord& record) {
    ChannelForm form{.topic = record.topic.value_or(""), .modes = record.modes};
    if (record.modes & kModeKey) {
        // Key and limit are filled only while their mode bit is set, so a value left in the record
        // without its mode does not show up in the form.
        form.key = record.key.value_or("");
    }
    if (record.modes & kModeLimit) {
        form.limit = std::to_string(record.limit);
    }
    return form;
}

const char* checkText(ChannelFormCheck check) {
    switch (check) {
        case ChannelFormCheck::KeyRequired:
            return "Error: Key value required!";
        case ChannelFormCheck::LimitRequired:
            return "Error: Limit value required!";
        case ChannelFormCheck::Ok:
            break;
    }
    return "";
}

ChannelFormAccess formAccess(const ChannelRecord& record, bool op) {
    return ChannelFormAccess{.topic = op || (record.modes & kModeTopicLock) == 0, .modes = op};
}

ChannelFormResult applyChannelForm(const ChannelRecord& record, bool op, const ChannelForm& form) {
    ChannelFormResult result;
    const bool topicLocked = (record.modes & kModeTopicLock) != 0;
    if (!op && topicLocked) {
        return result;
    }
    // The checks come first, so that a refused OK sends nothing (not even the topic) and the next
    // one does not send the topic twice.
    if (op && (form.modes & kModeKey) && form.key.empty()) {
        result.check = ChannelFormCheck::KeyRequired;
        return result;
    }
    if (op && (form.modes & kModeLimit) && form.limit.empty()) {
        result.check = ChannelFormCheck::LimitRequired;
        return result;
    }
    const std::string topic = oneLine(form.topic);
    // An empty topic box sends nothing, so emptying it leaves the channel's topic as it is.
    if (!topic.empty() && (!record.topic || *record.topic != topic)) {
        result.lines.push_back("TOPIC " + record.name + " :" + topic + "\n");
    }
    if (!op) {
        return result;
    }
    const std::string start = "MODE " + record.name + " ";
    std::string line = start;
    toggle(line, record, form, kModeInviteOnly, 'i');
    const bool keySet = (record.modes & kModeKey) != 0;
    const bool keyWanted = (form.modes & kModeKey) != 0;
    const std::string storedKey = record.key.value_or("");
    if (keyWanted && !keySet) {
        line += "+k " + form.key + " ";
    } else if (!keyWanted && keySet) {
        line += "-k " + storedKey + " ";
    } else if (keyWanted && keySet && form.key != storedKey) {
        // A changed key: the server wants the old one removed first.
        line += "-k " + storedKey + " +k " + form.key + " ";
    }
    // With key "a" stored, "b" typed and a limit of 5, the line for #c reads "MODE #c -k a +k b +l
    // 5 " before the trailing letters.
    if (form.modes & kModeLimit) {
        line += "+l " + form.limit + " ";  // always repeated
    } else if (record.modes & kModeLimit) {
        line += "-l";
    }
    for (const ModeLetter& mode : kTrailingModes) {
        toggle(line, record, form, mode.bit, mode.letter);
    }
    // A line still equal to its start has no change in it and is not sent.
    if (line != start) {
        result.lines.push_back(line + "\n");
    }
    return result;
}

BanRow banRow(const BanEntry& entry, std::int64_t localOffset) {
    BanRow row{.mask = entry.mask, .setBy = entry.setBy.value_or("")};
    // A negative time stands for an unknown one and leaves the date empty; zero is formatted as a
    // date.
    if (entry.time >= 0) {
        row.date = base::formatCtime(base::civilFromUnix(entry.time, localOffset));
    }
    return row;
}

}  // namespace irc::dialogs
