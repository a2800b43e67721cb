#include "talk/core/window/line_broadcast.h"

#include "sdk/message_api.h"
#include "talk/core/window/received_line.h"

namespace talk::window {

void broadcastLine(WindowHost& host, const ConnectionGroup& group, WindowType type, const std::string& name,
                   const MessageRecord& record) {
    if (type != WindowType::Query && type != WindowType::Channel && type != WindowType::MultipleRecipients) {
        return;
    }
    const auto fields = window::broadcastFields(record, type == WindowType::Channel);
    if (!fields) {
        return;
    }
    const std::string medium = host.mediumName(group.mediumId());
    const std::string kind(fields->kind);
    sdk::BroadcastItem item;
    item.medium = medium.c_str();
    item.connectionId = group.connectionId();
    item.otherParty = *fields->otherParty ? (*fields->otherParty)->c_str() : nullptr;
    item.kind = kind.c_str();
    item.text = *fields->text ? (*fields->text)->c_str() : nullptr;
    item.channel = type == WindowType::Channel ? name.c_str() : nullptr;
    host.broadcastMessage(&item);
}

}  // namespace talk::window
