#pragma once
/// Where the records of sdk/ meet talk's own: an engine event becomes a MessageRecord, a nick
/// record a nick-list member, and the nick-list changes of addPtr and request 37 reach the group's
/// windows. Every record of the engine is given back through the group's host, whether or not a
/// window took it, so that none stays pending in the medium plug-in.

#include <cstdint>

#include "sdk/event_record.h"
#include "sdk/nick_list.h"
#include "talk/core/routing/message_record.h"
#include "talk/core/window/nick_list.h"

namespace talk {

class ConnectionGroup;

/// The arguments of addStuff, in their order.
struct AddStuffArguments {
    std::int32_t connectionId = 0;
    const char* nick = nullptr;
    const char* windowKey = nullptr;
    const char* text = nullptr;
    const char* formattedText = nullptr;
    sdk::EventCode code = sdk::EventCode{};
    std::int32_t time = 0;
    const char* mask = nullptr;
    std::int32_t prepared = 0;
};

/// A new record holding copies of every argument.
RecordPtr recordFromAddStuff(const AddStuffArguments& arguments);
/// The engine's event as the host relays it to addStuff: nick, key, text, formatted text, code,
/// time and mask.
RecordPtr recordFromEvent(const sdk::EventRecord& event);

/// A nick record as a member of a window's nick list (its marks, second text and menu).
window::NickDescription nickDescriptionOf(const sdk::NickRecord& record);

/// addPtr kinds 1 to 3 for an engine group: `record` is a NickRecord (1, 2) or a NickRenamePair
/// (3). Other kinds do nothing here.
void applyNickChange(ConnectionGroup& group, sdk::NickChange change, const void* record);

/// Request 37: the first group of `groups` (already those of the address's connection and medium)
/// with a window of that name takes the members. For an engine group (medium 0) every record id
/// goes back, also when no window was found. Answers the number of members added.
int addNamesBatch(ConnectionGroup* const* groups, std::size_t count, const sdk::NamesListRequest& request);

}  // namespace talk
