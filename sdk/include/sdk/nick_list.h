#pragma once
/// The nick-list changes that `irc` hands to the host with WM_USER+21 and that reach `talk`'s
/// `addPtr`, and the NAMES batch that `irc` sends as "talk" request 37.

#include "sdk/chain_link.h"
#include "sdk/layout.h"
#include "sdk/request_codes.h"
#include "sdk/window_address.h"

namespace sdk {

struct MenuNode;

enum class NickChange : std::int32_t {
    openQuery = 0,  ///< `addPtr` kind 0: an `OpenQueryRecord`, not a nick-list change
    add = 1,
    remove = 2,
    rename = 3,
};

/// One member of a channel's nick list: what `irc` says of a nick and what `talk` copies.
struct NickRecord {
    Text channel = nullptr;
    Text nick = nullptr;
    Text secondText = nullptr;      ///< shown beside the nick; always null from `irc`
    std::int32_t operatorMark = 0;  ///< 1 operator, 0 not, -1 ungrouped (added by name only)
    std::int32_t voiceMark = 0;     ///< 1 voiced
    std::int32_t recordId = 0;      ///< -1 inside a `NickRenamePair`
    MenuNode* menu = nullptr;       ///< a kind-4 menu root in a NAMES batch, else null
};
SDK_LAYOUT(NickRecord, 28);
SDK_OFFSET(NickRecord, channel, 0);
SDK_OFFSET(NickRecord, nick, 4);
SDK_OFFSET(NickRecord, secondText, 8);
SDK_OFFSET(NickRecord, operatorMark, 12);
SDK_OFFSET(NickRecord, voiceMark, 16);
SDK_OFFSET(NickRecord, recordId, 20);
SDK_OFFSET(NickRecord, menu, 24);

/// The header of WM_USER+21; its own record id is returned through `fmmTrap` too.
struct NickListOperation {
    std::int32_t connectionId = 0;
    NickChange change = NickChange::add;
    std::int32_t recordId = 0;
};
SDK_LAYOUT(NickListOperation, 12);
SDK_OFFSET(NickListOperation, connectionId, 0);
SDK_OFFSET(NickListOperation, change, 4);
SDK_OFFSET(NickListOperation, recordId, 8);

/// The lParam of a rename: both inner records carry the record id -1.
struct NickRenamePair {
    NickRecord* oldNick = nullptr;
    NickRecord* newNick = nullptr;
    std::int32_t recordId = 0;
};
SDK_LAYOUT(NickRenamePair, 12);
SDK_OFFSET(NickRenamePair, oldNick, 0);
SDK_OFFSET(NickRenamePair, newNick, 4);
SDK_OFFSET(NickRenamePair, recordId, 8);

/// The members a NAMES reply added to a channel: a chain of `ChainLink`s whose values are
/// `NickRecord`s. `talk` finds the window by name, so the list entry stays -1.
struct NamesListRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::addNickRecords;

    WindowAddress window;
    ChainLink* names = nullptr;  ///< values are `NickRecord`s
};
SDK_LAYOUT(NamesListRequest, 20);
SDK_OFFSET(NamesListRequest, window, 0);
SDK_OFFSET(NamesListRequest, names, 16);

/// A chain link of a NAMES batch carries a nick record.
using NamesItem = ChainLink;

}  // namespace sdk
