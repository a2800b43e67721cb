#pragma once
/// The connection groups of the plug-in and the first step of every engine event: find (or, for a
/// new connection's console, create) the group of the record's connection and hand it over.

#include <memory>
#include <vector>

#include "talk/core/routing/connection_group.h"

namespace talk {

class GroupDispatcher {
public:
    explicit GroupDispatcher(GroupHost& host) : host_(host) {}

    /// Creates the mass-messaging group and the DCC folder, in that order.
    void createBuiltInGroups();
    /// Routes one engine event; a record no group takes is destroyed.
    void dispatch(RecordPtr record);

    /// The engine group (medium 0) of a connection, or null.
    ConnectionGroup* findEngineGroup(int connectionId);
    ConnectionGroup* findGroup(int connectionId, int mediumId);
    ConnectionGroup& addGroup(int connectionId, int mediumId);
    void removeGroup(const ConnectionGroup& group);
    void clear() { groups_.clear(); }

    struct GroupRecord {
        int connectionId;
        int mediumId;
        std::unique_ptr<ConnectionGroup> group;
    };
    const std::vector<GroupRecord>& groups() const { return groups_; }

private:
    GroupHost& host_;
    std::vector<GroupRecord> groups_;
};

}  // namespace talk
