#pragma once
/// The records the host relays between the plug-ins, at the width of the build (a word that can
/// carry a pointer is a pointer). Kept here until the shared record headers carry them.

#include <cstdint>

namespace host {

using Text = const char*;

/// WM_USER+20: one engine event, owned by the engine until its id comes back through `fmmTrap`.
struct EventRecord {
    std::int32_t connectionId;
    Text nick;
    Text windowKey;
    Text text;
    Text formattedText;
    std::int32_t code;
    std::int32_t recordId;
    std::int32_t time;
    Text mask;
    std::int32_t reserved;
    std::int32_t flags;
};

enum class NickOperation : std::int32_t { add = 1, remove = 2, rename = 3 };

/// WM_USER+21 wParam.
struct NickListOperation {
    std::int32_t connectionId;
    NickOperation operation;
    std::int32_t recordId;
};

/// WM_USER+21 lParam for additions and removals.
struct NickRecord {
    Text channel;
    Text nick;
    Text text;
    std::int32_t operatorMark;
    std::int32_t voiceMark;
    std::int32_t recordId;
    void* extra;
};

/// WM_USER+21 lParam for a rename.
struct NickRenamePair {
    NickRecord* oldNick;
    NickRecord* newNick;
    std::int32_t recordId;
};

inline constexpr int kTargetNameSize = 256;

/// WM_USER+80 wParam: the frame of a component request; lParam is the code's argument block.
struct HostRequest {
    char target[kTargetNameSize];
    std::int32_t code;
    std::int32_t instance;
};

/// The argument of `addCompPtr` code 313.
struct ComponentTableRecord {
    char name[kTargetNameSize];
    const void* table;
};

/// One link of the chain of media that `addCompPtr` code 400 announces.
struct MediumRecord {
    Text name;
    std::int32_t id;
};
struct MediumLink {
    MediumLink* next;
    MediumRecord* medium;
};

/// Codes of `addCompPtr` that the host uses to hand things over.
enum class HandOver : std::int32_t { componentTable = 313, media = 400 };

/// Window messages of the relay.
enum class RelayMessage : unsigned { engineEvent = 0x400 + 20, nickList = 0x400 + 21, request = 0x400 + 80 };

}  // namespace host
