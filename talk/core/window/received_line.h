#pragma once
/// What a window does with a conversation line as it arrives: the description handed to the
/// broadcast listeners, and the turning of a received "/me " line into an action line.

#include <optional>
#include <string_view>

#include "talk/core/routing/message_record.h"

namespace talk::window {

/// A conversation line as the listeners see it; the views point into the record.
struct BroadcastFields {
    std::string_view kind;  ///< "incoming_groupMessage", "information_standard", ...
    const OptionalText* otherParty = nullptr;
    const OptionalText* text = nullptr;
};

/// The fields for a line of this record in a channel (`channel` true) or another conversation
/// window; nothing for a code that is no conversation line.
std::optional<BroadcastFields> broadcastFields(const MessageRecord& record, bool channel);

/// Incoming, own and replayed lines whose plain text begins with "/me " (any case) become action
/// lines: the first occurrence of those four characters leaves the text and soft-break
/// marks go, except after a blank; "/ME " also turns the sender to capitals. True when converted.
bool convertMeAction(MessageRecord& record);

}  // namespace talk::window
