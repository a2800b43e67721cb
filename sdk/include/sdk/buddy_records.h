#pragma once
/// What a medium tells the host's contact list ("buddy") and the host itself ("velloran") about
/// its contacts, connections and profiles.

#include "sdk/layout.h"
#include "sdk/message_api.h"
#include "sdk/request_codes.h"

namespace sdk {

struct MenuNode;

/// One of the four status objects a medium makes at start and frees at unload.
struct StatusObject {
    std::int32_t reserved[2]{};
    Text name = nullptr;  ///< "online", "offline", "away", "maybe"
};
SDK_LAYOUT(StatusObject, 12);

enum class StatusType : std::int32_t {
    online = 0,
    offline = 1,
    away = 5,
    maybe = 18,
};

enum class ContactState : std::int32_t {
    offline = 0,
    maybe = 5,
    online = 10,
};

/// Code 10: a contact's tooltip.
struct ContactTooltipRequest {
    static constexpr Component kTarget = Component::buddy;
    static constexpr BuddyCode kCode = BuddyCode::contactTooltip;

    std::int32_t reserved0 = 0;
    Text contactText = nullptr;
    std::int32_t reserved8 = 0;
    Text tooltip = nullptr;
};
SDK_LAYOUT(ContactTooltipRequest, 16);

/// Codes 16 (a connection's state) and 17 (a contact's state).
struct BuddyStateRecord {
    static constexpr Component kTarget = Component::buddy;

    std::int32_t connectionId = 0;
    Text contactText = nullptr;  ///< 17 only
    Text serverName = nullptr;   ///< 17 only
    std::int32_t reserved12[4]{};
    StatusType statusType = StatusType::online;  ///< 16 only
    std::int32_t reserved32 = 0;
    const StatusObject* status = nullptr;
    ContactState state = ContactState::offline;  ///< 17 only
};
SDK_LAYOUT(BuddyStateRecord, 44);
SDK_OFFSET(BuddyStateRecord, serverName, 8);
SDK_OFFSET(BuddyStateRecord, statusType, 28);
SDK_OFFSET(BuddyStateRecord, status, 36);
SDK_OFFSET(BuddyStateRecord, state, 40);

/// Code 100 to "buddy": a menu root for a contact or a connection's item; kind 11 sends no root.
struct BuddyMenuAttachRequest {
    static constexpr Component kTarget = Component::buddy;
    static constexpr BuddyCode kCode = BuddyCode::attachMenu;

    std::int32_t connectionId = 0;  ///< -1 for contacts
    std::int32_t value = 0;         ///< 0, or a list value the caller gives
    Text name = nullptr;
    std::int32_t windowId = -1;
    MenuAttachKind kind = MenuAttachKind::contact;
    MenuNode* root = nullptr;
};
SDK_LAYOUT(BuddyMenuAttachRequest, 24);
SDK_OFFSET(BuddyMenuAttachRequest, kind, 16);
SDK_OFFSET(BuddyMenuAttachRequest, root, 20);

/// "velloran" codes 11 (a chain, one per profile) and 12 (a deleted profile).
struct MediumStatusRecord {
    Text medium = nullptr;
    Text profile = nullptr;
    Text status = nullptr;        ///< "Online", "Away", "Offline"
    std::int32_t statusCode = 0;  ///< 0 for "Offline"
    std::int32_t lastConnect = 0;
    IconHandle icon = nullptr;
    std::int32_t reserved = 0;
    MediumStatusRecord* next = nullptr;
};
SDK_LAYOUT(MediumStatusRecord, 32);
SDK_OFFSET(MediumStatusRecord, icon, 20);
SDK_OFFSET(MediumStatusRecord, next, 28);

/// A node of the status tree the engine answers to code 401, left to the host: the root
/// {0, 0, medium node}, the medium {"IRC", 0, status node}, the status {0, 0, "Away"}.
struct StatusTreeNode {
    Text name = nullptr;
    std::int32_t reserved = 0;
    const void* child = nullptr;  ///< the next node, or the status node's text
};
SDK_LAYOUT(StatusTreeNode, 12);

}  // namespace sdk
