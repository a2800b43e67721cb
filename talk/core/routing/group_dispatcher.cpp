/*
 * Keeps the connection groups in one vector and passes each engine event to the group of its
 * connection. An event without a group is dropped unless it is a newConsole, which creates one; a
 * connectionClosing event still reaches its group before that group is removed. DCC events are
 * redirected to the folder group, so createBuiltInGroups must run before they arrive.
 */
#include "talk/core/routing/group_dispatcher.h"

#include <algorithm>

#include "sdk/event_codes.h"
#include "talk/core/settings/ini_store.h"

namespace talk {
ConnectionGroup& GroupDispatcher::addGroup(int connectionId, int mediumId) {
    groups_.push_back(
        GroupRecord{connectionId, mediumId, std::make_unique<ConnectionGroup>(host_, mediumId)});
    // The group lives on the heap, so this reference survives growth of the vector and ends only
    // with the group's record.
    return *groups_.back().group;
}

void GroupDispatcher::createBuiltInGroups() {
    struct BuiltIn {
        int connection;
        int recordMedium;
        int groupMedium;
        const char* name;
    };
    constexpr BuiltIn kBuiltIns[] = {
        {kMassMessagingConnection, kMassMessagingMedium, kMassMessagingMedium, "Mass Messaging Windows"},
        {kDccFolderConnection, kEngineMedium, kEngineMedium, "DCC Folder"},
    };
    for (const BuiltIn& builtIn : kBuiltIns) {
        ConnectionGroup& group = addGroup(builtIn.connection, builtIn.recordMedium);
        group.setConnectionName(builtIn.name);
        group.setOwnNick(builtIn.name);
        auto empty = std::make_unique<MessageRecord>();
        empty->connection = builtIn.connection;
        group.route(std::move(empty));
    }
}

ConnectionGroup* GroupDispatcher::findGroup(int connectionId, int mediumId) {
    for (const GroupRecord& record : groups_) {
        if (record.connectionId == connectionId && record.mediumId == mediumId) {
            return record.group.get();
        }
    }
    return nullptr;
}

ConnectionGroup* GroupDispatcher::findEngineGroup(int connectionId) {
    return findGroup(connectionId, kEngineMedium);
}

void GroupDispatcher::removeGroup(const ConnectionGroup& group) {
    // Matches by address. Erasing the record destroys the group, so the caller's reference dangles
    // afterwards.
    std::erase_if(groups_, [&](const GroupRecord& record) { return record.group.get() == &group; });
}

void GroupDispatcher::dispatch(RecordPtr record) {
    if (sdk::isDccEvent(record->code)) {
        record->connection = kDccFolderConnection;
    }
    // Read before route takes the record away, because the closing check still needs it.
    const sdk::EventCode code = record->code;
    if (ConnectionGroup* group = findEngineGroup(record->connection)) {
        group->route(std::move(record));
        if (code == sdk::EventCode::connectionClosing) {
            removeGroup(*group);
        }
        return;
    }
    if (code != sdk::EventCode::newConsole) {
        return;
    }
    ConnectionGroup& group = addGroup(record->connection, kEngineMedium);
    // The group takes its names and number from the record here, before the record is moved into
    // route.
    group.setConnectionName(record->nick);
    group.setOwnNick(record->windowKey);
    group.setEngineNumber(settings::leadingInt(record->text.value_or("")));
    group.route(std::move(record));
}

}  // namespace talk
