#pragma once
/// The host's "list" component as the plug-ins drive it: the `ListRequest` block, its operations,
/// the 216-byte `ListItem` and the icon state sets, and the notifications that come back.

#include "sdk/exports.h"
#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

struct MenuNode;

/// Operations of code 1 (items).
enum class ListOperation : std::int32_t {
    clear = 0,
    add = 1,     ///< argument a `ListItem`; the answer is the new entry id
    update = 2,  ///< argument a `ListItem` naming the entry in `entryId`
    remove = 3,  ///< argument a pointer to the entry id
    registerList = 4,
};
/// The only operation of code 3; the answer is the number of children.
inline constexpr std::int32_t kCountChildren = 1;

/// Operations of code 4 (scrolling).
enum class ScrollOperation : std::int32_t {
    start = 0,        ///< argument +1 up, -1 down
    stop = 1,         ///< argument 0
    setPosition = 2,  ///< argument the scroll bar's position record
};

/// The argument of every "list" request.
struct ListRequest {
    static constexpr Component kTarget = Component::list;

    std::int32_t listId = 0;
    std::int32_t operation = 0;  ///< a `ListOperation`, `kCountChildren` or a `ScrollOperation`
    std::intptr_t argument = 0;  ///< an item, a pointer to an entry id, or a number
    std::int32_t reserved = 0;
};
SDK_LAYOUT(ListRequest, 16);
SDK_OFFSET(ListRequest, argument, 8);

/// Three or more states of one entry's icon or button; every array belongs to the sender and lives
/// for the call.
struct IconStateSet {
    std::int32_t count = 0;
    std::int32_t* zeroWords = nullptr;  ///< `count` words of 0
    void* zeroBlocks = nullptr;         ///< `count` zeroed 16-byte blocks
    std::int32_t reserved[3]{};
    std::int32_t shownState = 0;       ///< -1 none
    std::int32_t* oneWords = nullptr;  ///< `count` words of 1
    void* reserved32 = nullptr;
    const char* const* imageNames = nullptr;  ///< `count` skin image names
    const char* const* stateNames = nullptr;  ///< "normal", "hover", "select"
};
SDK_LAYOUT(IconStateSet, 44);
SDK_OFFSET(IconStateSet, zeroWords, 4);
SDK_OFFSET(IconStateSet, zeroBlocks, 8);
SDK_OFFSET(IconStateSet, shownState, 24);
SDK_OFFSET(IconStateSet, oneWords, 28);
SDK_OFFSET(IconStateSet, imageNames, 36);
SDK_OFFSET(IconStateSet, stateNames, 40);

/// The standard state names of a set.
inline constexpr const char* kIconStates[3] = {"normal", "hover", "select"};

/// The word at byte 24 of an update whose state sets change, and the change mask of a new text.
inline constexpr std::int32_t kStateSetsChange = 0x1000000;

/// What an update changes (`ListItem::changeMask`).
enum ListChange : std::int32_t {
    kChangeNothing = 0,
    kChangeGlowEnd = 0x1,  ///< then 0x100, after a glow ends
    kChangeGlowEndState = 0x100,
    kChangeGlow = 0x1000,
    kChangeText = 0x1000000,
};

/// What else an update changes (`ListItem::updateMask`).
enum ListUpdate : std::int32_t {
    kUpdateExpanded = 0x1,
    kUpdateMenu = 0x10,
};

/// Which state set an update carries (`ListItem::changedSet`).
enum ListChangedSet : std::int32_t {
    kImageSetChanged = 0x1,
    kButtonSetChanged = 0x10,
};

/// Style flags of a register request.
enum ListStyle : std::int32_t {
    kChannelBarStyle = 0x101000,
    kNickListStyle = 0x1101000,
};
/// The word at byte 100 of a register request.
inline constexpr std::int32_t kRegisterFlag = 0x10;

/// The position of a new window entry, and of a folder.
inline constexpr std::int32_t kPositionLast = -1;
inline constexpr std::int32_t kPositionFolder = -2;
/// The parent and entry id of "none" and "new".
inline constexpr std::int32_t kNoEntry = -1;

/// Byte 92: the list's callback in a register request, an entry's menu otherwise.
union ListEntryHandler {
    MenuNode* menu = nullptr;
    ListCallback callback;
};

/// One entry of a list request; the sender zeroes it and writes the fields it names. The receiver
/// decodes it by the operation and the masks.
struct ListItem {
    std::int32_t imageSetCount = 0;
    IconStateSet* imageSet = nullptr;
    std::int32_t buttonSetCount = 0;
    IconStateSet* buttonSet = nullptr;
    std::int32_t adding = 0;  ///< 1 when an entry is added
    std::int32_t reserved20 = 0;
    std::int32_t position = 0;  ///< when adding; in an update `kStateSetsChange`
    std::int32_t parent = 0;    ///< -1 top level
    std::int32_t entryId = 0;   ///< -1 when adding
    std::int32_t reserved36[3]{};
    std::int32_t adding48 = 0;  ///< 1 when an entry is added
    std::int32_t folder = 0;    ///< 1 for an entry that holds others
    Text secondText = nullptr;  ///< the empty string when adding
    std::int32_t reserved60 = 0;
    Text text = nullptr;
    void* owner = nullptr;        ///< handed back in notifications
    std::int32_t changeMask = 0;  ///< `ListChange`
    std::int32_t updateMask = 0;  ///< `ListUpdate`
    std::int32_t changedSet = 0;  ///< -1 when adding; `ListChangedSet`
    std::int32_t reserved84 = 0;  ///< -1 when adding
    std::int32_t expanded = 0;
    ListEntryHandler handler{};
    std::int32_t style = 0;    ///< `ListStyle` of a register request
    std::int32_t glow = 0;     ///< `kRegisterFlag` when registering; 1 on, 0 off in a glow update
    Text stateName = nullptr;  ///< a glow state ("textglow", "nickglow") or an entry type ("FileTransfer")
    std::int32_t reserved108[5]{};
    Text glowForeName = nullptr;  ///< "textglow-fore" or "nickglow-fore"
    std::int32_t reserved132 = 0;
    std::int32_t minusOnes[6]{};  ///< six -1 when adding; 140, 148 and 156 -1 when a glow ends
    std::int32_t adding160 = 0;   ///< 1 when adding
    std::int32_t reserved164[7]{};
    ListCallback clickCallback = nullptr;  ///< a camera entry's own callback
    std::int32_t reserved196[5]{};
};
SDK_LAYOUT(ListItem, 216);
SDK_OFFSET(ListItem, imageSetCount, 0);
SDK_OFFSET(ListItem, imageSet, 4);
SDK_OFFSET(ListItem, buttonSetCount, 8);
SDK_OFFSET(ListItem, buttonSet, 12);
SDK_OFFSET(ListItem, adding, 16);
SDK_OFFSET(ListItem, position, 24);
SDK_OFFSET(ListItem, parent, 28);
SDK_OFFSET(ListItem, entryId, 32);
SDK_OFFSET(ListItem, adding48, 48);
SDK_OFFSET(ListItem, folder, 52);
SDK_OFFSET(ListItem, secondText, 56);
SDK_OFFSET(ListItem, text, 64);
SDK_OFFSET(ListItem, owner, 68);
SDK_OFFSET(ListItem, changeMask, 72);
SDK_OFFSET(ListItem, updateMask, 76);
SDK_OFFSET(ListItem, changedSet, 80);
SDK_OFFSET(ListItem, reserved84, 84);
SDK_OFFSET(ListItem, expanded, 88);
SDK_OFFSET(ListItem, handler, 92);
SDK_OFFSET(ListItem, style, 96);
SDK_OFFSET(ListItem, glow, 100);
SDK_OFFSET(ListItem, stateName, 104);
SDK_OFFSET(ListItem, glowForeName, 128);
SDK_OFFSET(ListItem, minusOnes, 136);
SDK_OFFSET(ListItem, adding160, 160);
SDK_OFFSET(ListItem, clickCallback, 192);

/// The fixed words of every add request; the caller then sets text, parent, sets and the rest.
ListItem newListEntry();

/// What a list reports through its callback (`statusUpdate`).
enum class ListNotice : std::int32_t {
    activated = 5,
    doubleClicked = 6,
    menuCommand = 9,  ///< the value's low 16 bits are the command
    scrollPosition = 10,
    size = 11,
};

}  // namespace sdk
