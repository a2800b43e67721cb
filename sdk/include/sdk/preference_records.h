#pragma once
/// What `talk` exchanges with the host's preferences dialog: the sub-entries of a topic and the
/// block that describes the page shown.

#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

/// One sub-entry of a topic; `talk` owns the list for as long as it is loaded.
struct PrefEntryNode {
    PrefEntryNode* next = nullptr;
    PrefEntryNode* previous = nullptr;
    Text name = nullptr;
};
SDK_LAYOUT(PrefEntryNode, 12);
SDK_OFFSET(PrefEntryNode, next, 0);
SDK_OFFSET(PrefEntryNode, previous, 4);
SDK_OFFSET(PrefEntryNode, name, 8);

/// The host's block that `showPrefsPtr` fills for the page it shows.
struct PrefInfoBlock {
    std::int32_t reserved = 0;  ///< never written by `talk`
    char pageName[128]{};
    char description[1024]{};
    void* banner = nullptr;  ///< a bitmap owned by `talk`; the host only draws it
};
SDK_LAYOUT(PrefInfoBlock, 1160);
SDK_OFFSET(PrefInfoBlock, pageName, 4);
SDK_OFFSET(PrefInfoBlock, description, 132);
SDK_OFFSET(PrefInfoBlock, banner, 1156);

/// "toolkit" codes 222 (read; the answer is the value) and 223 (set): one of the host's own
/// variables, such as "pref_focus_window".
struct ToolkitVariableRequest {
    static constexpr Component kTarget = Component::toolkit;

    Text name = nullptr;
    std::int32_t value = 0;  ///< 0 when read
};
SDK_LAYOUT(ToolkitVariableRequest, 8);
SDK_OFFSET(ToolkitVariableRequest, value, 4);

/// A link of the host's chain of contact groups given to `buddyWizardShow`.
struct BuddyGroupLink {
    BuddyGroupLink* next = nullptr;
    std::intptr_t reserved = 0;
    Text name = nullptr;
};
SDK_LAYOUT(BuddyGroupLink, 12);
SDK_OFFSET(BuddyGroupLink, name, 8);

/// The data of "Events: New Event": a new event for which the host lets the user choose actions,
/// offered from a preference page.
struct NewEventRecord {
    std::int32_t kind = 1;
    Text name = nullptr;  ///< "User: <type>"
    std::int32_t reserved[3]{};
    WindowHandle page = nullptr;  ///< the page that offered it
};
SDK_LAYOUT(NewEventRecord, 24);
SDK_OFFSET(NewEventRecord, name, 4);
SDK_OFFSET(NewEventRecord, page, 20);

}  // namespace sdk
