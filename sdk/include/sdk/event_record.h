#pragma once
/// The engine event that `irc` hands to the host window with WM_USER+20 and that the host passes on
/// to `talk`'s `addStuff`. `irc` keeps the record until `fmmTrap` returns its id.

#include "sdk/event_codes.h"
#include "sdk/layout.h"

namespace sdk {

/// One engine event; every text is `irc`'s heap copy, and an empty text travels as null.
struct EventRecord {
    std::int32_t connectionId = 0;  ///< 0 for the empty console
    Text nick = nullptr;            ///< the sender
    Text windowKey = nullptr;       ///< channel or nick; the line itself for a status line
    Text text = nullptr;
    Text formattedText = nullptr;  ///< the emitter's format expanded with its arguments
    EventCode code = EventCode{};
    std::int32_t recordId = 0;  ///< handed back through `fmmTrap`
    std::int32_t time = 0;      ///< seconds since 1970
    Text mask = nullptr;        ///< the sender's mask or another extra text
    std::int32_t reserved = 0;
    std::int32_t flags = 0;  ///< always 0
};
SDK_LAYOUT(EventRecord, 44);
SDK_OFFSET(EventRecord, connectionId, 0);
SDK_OFFSET(EventRecord, nick, 4);
SDK_OFFSET(EventRecord, windowKey, 8);
SDK_OFFSET(EventRecord, text, 12);
SDK_OFFSET(EventRecord, formattedText, 16);
SDK_OFFSET(EventRecord, code, 20);
SDK_OFFSET(EventRecord, recordId, 24);
SDK_OFFSET(EventRecord, time, 28);
SDK_OFFSET(EventRecord, mask, 32);
SDK_OFFSET(EventRecord, reserved, 36);
SDK_OFFSET(EventRecord, flags, 40);

/// A record id is never -1: `fmmTrap(-1)` means nothing.
inline constexpr std::int32_t kNoRecordId = -1;

}  // namespace sdk
