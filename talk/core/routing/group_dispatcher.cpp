#include "talk/core/routing/group_dispatcher.h"

#include <algorithm>

#include "sdk/event_codes.h"
#include "talk/core/settings/ini_store.h"

namespace talk {
namespace {

enum Event : int {
    kNewConsole = of(sdk::EventCode::newConsole),
    kConnectionClosed = of(sdk::EventCode::connectionClosing)
};

}  // namespace

ConnectionGroup& GroupDispatcher::addGroup(int connectionId, int mediumId) {
    groups_.push_back(
        GroupRecord{connectionId, mediumId, std::make_unique<ConnectionGroup>(host_, mediumId)});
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
    std::erase_if(groups_, [&](const GroupRecord& record) { return record.group.get() == &group; });
}

void GroupDispatcher::dispatch(RecordPtr record) {
    if (sdk::isDccEvent(static_cast<sdk::EventCode>(record->code))) {
        record->connection = kDccFolderConnection;
    }
    const int code = record->code;
    if (ConnectionGroup* group = findEngineGroup(record->connection)) {
        group->route(std::move(record));
        if (code == kConnectionClosed) {
            removeGroup(*group);
        }
        return;
    }
    if (code != kNewConsole) {
        return;
    }
    ConnectionGroup& group = addGroup(record->connection, kEngineMedium);
    group.setConnectionName(record->sender);
    group.setOwnNick(record->key);
    group.setEngineNumber(settings::leadingInt(record->text.value_or("")));
    group.route(std::move(record));
}

}  // namespace talk
