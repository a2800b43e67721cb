/*
 * Duplicates a record field by field, and fills its text from a buffer by length rather than up to
 * a terminator.
 */
#include "talk/core/routing/message_record.h"

namespace talk {

MessageRecord MessageRecord::copy() const {
    MessageRecord other;
    other.windowKey = windowKey;
    other.nick = nick;
    other.text = text;
    other.formattedText = formattedText;
    other.mask = mask;
    other.code = code;
    other.connection = connection;
    other.time = time;
    other.prepared = prepared;
    return other;
}

void MessageRecord::setTextBytes(const char* data, int n) {
    if (data == nullptr || n < 0) {
        text.reset();
        return;
    }
    // Zero bytes gives a present, empty text, not an absent one.
    text.emplace(data, static_cast<std::size_t>(n));
}

}  // namespace talk
