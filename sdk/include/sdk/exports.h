#pragma once
/// The exported functions of both plug-ins, as the host finds them with GetProcAddress. The names
/// are undecorated (the .def files of sdk/exports), and every one is cdecl.

#include "sdk/event_codes.h"
#include "sdk/layout.h"

namespace sdk {

struct EventRecord;
struct ListItem;
struct PrefEntryNode;
struct PrefInfoBlock;
struct BuddyGroupLink;

/// The six host functions that `talk` is handed; only the last three are ever called.
namespace host {
using OpaqueCallback = std::intptr_t(SDK_CALL*)();
using GetList = OpaqueCallback;
using InitList = OpaqueCallback;
using ChannelList = OpaqueCallback;
/// A typed line or slash command for the medium plug-in of a connection.
using SendToEngine = std::int32_t(SDK_CALL*)(std::int32_t connectionId, const char* windowName,
                                             const char* text);
/// One channel-list result.
using ListResults = std::int32_t(SDK_CALL*)(const char* server, const char* channel, const char* topic,
                                            std::int32_t users);
/// Gives a record id back to the medium plug-in that made it.
using FmmTrap = void(SDK_CALL*)(std::int32_t recordId);
}  // namespace host

/// The callback of every host list: (two host values, kind, item, value); always answers 0.
using ListCallback = std::int32_t(SDK_CALL*)(std::intptr_t first, std::intptr_t second, std::int32_t kind,
                                             ListItem* item, std::intptr_t value);

/// `talk`'s exports, named as in talk.def.
namespace talk_exports {
using InitControl = void(SDK_CALL*)(std::int32_t kind, std::intptr_t second, std::intptr_t third);
using Create = void(SDK_CALL*)(WindowHandle hostWindow, std::intptr_t hostValue);
/// `unload`, `setConstraints`, `setRoot` and `setTaskList` are one empty routine.
using Unload = void(SDK_CALL*)();
using SetConstraints = void(SDK_CALL*)(std::intptr_t any);
using SetRoot = void(SDK_CALL*)(std::intptr_t any);
using SetTaskList = void(SDK_CALL*)(std::intptr_t any);
using AddStuff = void(SDK_CALL*)(std::int32_t connectionId, const char* nick, const char* windowKey,
                                 const char* text, const char* formattedText, EventCode code,
                                 std::int32_t time, const char* mask, std::int32_t prepared);
using GetDllType = const char*(SDK_CALL*)();
using SetGetList = host::GetList(SDK_CALL*)(host::GetList callback);
using SetChannelList = host::ChannelList(SDK_CALL*)(host::ChannelList callback);
using SetInitList = host::InitList(SDK_CALL*)(host::InitList callback);
using SetSendToEngine = host::SendToEngine(SDK_CALL*)(host::SendToEngine callback);
using SetListResults = host::ListResults(SDK_CALL*)(host::ListResults callback);
/// kind: a `NickChange`; record: an `OpenQueryRecord`, `NickRecord` or `NickRenamePair`.
using AddPtr = void(SDK_CALL*)(std::int32_t connectionId, std::int32_t kind, void* record);
using SetMConstraints = void(SDK_CALL*)(std::int32_t first, std::int32_t second, std::int32_t third,
                                        std::int32_t fourth);
using SetFmmTrap = host::FmmTrap(SDK_CALL*)(host::FmmTrap callback);
using GetNumTopicEntries = std::int32_t(SDK_CALL*)();
using GetPrefEntries = PrefEntryNode*(SDK_CALL*)(const char* topic);
using ShowPrefs = void(SDK_CALL*)(std::int32_t show, WindowHandle parent, const char* topic,
                                  const char* entry);
using GetPrefName = const char*(SDK_CALL*)(std::int32_t index);
/// A component request or a host table; the answer may be a pointer.
using AddCompPtr = std::intptr_t(SDK_CALL*)(std::int32_t code, void* block);
using SetSkin = void(SDK_CALL*)(const char* path);
using SetConfig = void(SDK_CALL*)(const char* path);
using SetVariableBool = void(SDK_CALL*)(const char* name, std::int32_t value);
using GetBuildTime = const char*(SDK_CALL*)();
using StatusUpdate = ListCallback;
using PrefApply = void(SDK_CALL*)(std::intptr_t ignored);
using PrefOk = void(SDK_CALL*)(std::intptr_t ignored);
using PrefCancel = void(SDK_CALL*)();
using HideAll = void(SDK_CALL*)();
/// 0 when `name` is "temp" and the path was stored.
using SetDirectory = std::int32_t(SDK_CALL*)(const char* name, const char* path);
using GetMinorVersion = std::int32_t(SDK_CALL*)();
using ShowPrefsPtr = void(SDK_CALL*)(std::int32_t show, WindowHandle parent, const char* topic,
                                     const char* entry, PrefInfoBlock* info);
}  // namespace talk_exports

/// `irc`'s exports, named as in irc.def.
namespace irc_exports {
using Create = std::int32_t(SDK_CALL*)();
using InitControl = std::int32_t(SDK_CALL*)(std::int32_t first, std::int32_t second, std::int32_t third);
/// The engine thread's handle.
using Start = ThreadHandle(SDK_CALL*)();
using Unload = std::int32_t(SDK_CALL*)();
using SetWnd = WindowHandle(SDK_CALL*)(WindowHandle hostWindow);
using SetConfig = void(SDK_CALL*)(const char* directory);
using SetGlobal = void(SDK_CALL*)(const char* directory);
using SetNumber = std::int32_t(SDK_CALL*)(std::int32_t instance);
/// connectionId -1 with a target "=nick" or "^nick" is a DCC chat line; other targets a host command.
using SendToEngine = std::int32_t(SDK_CALL*)(std::int32_t connectionId, const char* windowName,
                                             const char* text);
using FmmTrap = void(SDK_CALL*)(std::int32_t recordId);
using AddCompPtr = std::intptr_t(SDK_CALL*)(std::int32_t code, void* block);
using GetDllType = const char*(SDK_CALL*)();
using GetMediumName = const char*(SDK_CALL*)();
using GetMediumDescription = const char*(SDK_CALL*)();
using GetBuildTime = const char*(SDK_CALL*)();
using GetVersion = std::int32_t(SDK_CALL*)();
using GetMinorVersion = std::int32_t(SDK_CALL*)();
using HideAll = std::int32_t(SDK_CALL*)();
using SetConstraints = void(SDK_CALL*)();
/// type 1 or 4 enters the page; any other type leaves it (1: validation failed, stay).
using ShowConnectionWizard = std::int32_t(SDK_CALL*)(std::int32_t type, WindowHandle parent);
using ConnectionWizardOk = std::int32_t(SDK_CALL*)();
using ConnectionWizardCancel = std::int32_t(SDK_CALL*)();
using BuddyWizardShow = std::int32_t(SDK_CALL*)(std::int32_t show, WindowHandle parent,
                                                const BuddyGroupLink* groups, std::int32_t import,
                                                std::int32_t value, const char* iniFile);
using BuddyWizardOk = std::int32_t(SDK_CALL*)();
using BuddyWizardCancel = std::int32_t(SDK_CALL*)();
}  // namespace irc_exports

/// What the plug-ins' `getDllType` answer.
inline constexpr const char* kTalkDllType = "talk";
inline constexpr const char* kIrcDllType = "connect";

}  // namespace sdk
