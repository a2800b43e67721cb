#pragma once
/// The argument blocks of the requests a medium plug-in answers ("connect"): what `talk` tells the
/// medium of its windows, and the IRC engine's own codes, menu commands and DCC prompt.

#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

/// Codes 21 (console closed) and 25 (the first key typed into an edit line).
struct MediumWindowNotice {
    static constexpr Component kTarget = Component::connect;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;
    std::int32_t reserved8[2]{};
    std::int32_t mediumId = 0;
    std::int32_t reserved20 = 0;
    std::int32_t listEntry = -1;
};
SDK_LAYOUT(MediumWindowNotice, 28);
SDK_OFFSET(MediumWindowNotice, mediumId, 16);
SDK_OFFSET(MediumWindowNotice, listEntry, 24);

/// Code 26: open a query window for a nick.
struct OpenQueryRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::openQuery;

    std::int32_t connectionId = 0;
    Text nick = nullptr;
    std::int32_t reserved8[3]{};
    std::int32_t mediumId = 0;  ///< the engine acts only on 0
    std::int32_t openMode = 0;  ///< 1 from `talk`
    std::int32_t flag28 = 0;    ///< 1 from `talk`
    std::int32_t reserved32[16]{};
};
SDK_LAYOUT(OpenQueryRequest, 96);
SDK_OFFSET(OpenQueryRequest, mediumId, 20);
SDK_OFFSET(OpenQueryRequest, openMode, 24);
SDK_OFFSET(OpenQueryRequest, flag28, 28);

/// Code 21: a console was closed.
struct ConsoleClosedRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::consoleClosed;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;
    std::int32_t reserved8 = 0;
    std::int32_t reserved12 = 0;
    std::int32_t mediumId = 0;
    std::int32_t reserved20 = 0;
    std::int32_t listEntry = -1;
};
SDK_LAYOUT(ConsoleClosedRequest, 28);
SDK_OFFSET(ConsoleClosedRequest, windowName, 4);
SDK_OFFSET(ConsoleClosedRequest, mediumId, 16);
SDK_OFFSET(ConsoleClosedRequest, listEntry, 24);

/// Code 28: a window was closed.
struct WindowClosedRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::windowClosed;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;
    std::int32_t entryNumber = 0;
};
SDK_LAYOUT(WindowClosedRequest, 12);

/// Code 35: a link of a kind `talk` does not open itself was clicked.
struct LinkClickRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::linkClicked;

    Text linkKind = nullptr;
    Text linkValue = nullptr;  ///< as written in the markup, still percent-encoded
    WindowHandle controlWindow = nullptr;
    std::int32_t ownerEntry = 0;
    std::int32_t ownerConnection = 0;
};
SDK_LAYOUT(LinkClickRequest, 20);
SDK_OFFSET(LinkClickRequest, controlWindow, 8);
SDK_OFFSET(LinkClickRequest, ownerConnection, 16);

/// Code 45 to "connect": the user's own buddy icon for a connection.
struct OwnBuddyIconRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::ownBuddyIcon;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    std::int32_t reserved8[2]{};
    Text path = nullptr;
    std::int32_t reserved20[2]{};
    std::int32_t timeStamp = 0;
    std::int32_t reserved32 = 0;
};
SDK_LAYOUT(OwnBuddyIconRequest, 36);
SDK_OFFSET(OwnBuddyIconRequest, path, 16);
SDK_OFFSET(OwnBuddyIconRequest, timeStamp, 28);

/// Code 46: text from a window's edit bar (a link, or for the engine a line typed into a query).
struct EditBarTextRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::editBarText;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;  ///< the engine acts only on 0
    std::int32_t listEntry = 0;
    Text text = nullptr;  ///< the link address, or the line
    Text linkText = nullptr;
};
SDK_LAYOUT(EditBarTextRequest, 20);
SDK_OFFSET(EditBarTextRequest, text, 12);

/// Code 48: a medium's toolbar button was pressed.
struct ToolbarButtonRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::toolbarButton;

    WindowHandle parentWindow = nullptr;
    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;     ///< the engine acts only on 0
    std::int32_t entryNumber = 0;  ///< 0 for the "irctoolbar-" buttons
    std::int32_t reserved = 0;
    Text buttonName = nullptr;
};
SDK_LAYOUT(ToolbarButtonRequest, 24);
SDK_OFFSET(ToolbarButtonRequest, entryNumber, 12);
SDK_OFFSET(ToolbarButtonRequest, buttonName, 20);

/// Code 49: the user cleared a window's buddy icon.
struct ClearBuddyIconRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::clearBuddyIcon;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    std::int32_t entryNumber = 0;
    Text windowName = nullptr;
    std::int32_t reserved[5]{};
};
SDK_LAYOUT(ClearBuddyIconRequest, 36);

/// Codes 56 to 59: a profile of the medium (connect, server manager, preferences, delete).
struct ProfileRequest {
    static constexpr Component kTarget = Component::connect;

    Text mediumName = nullptr;   ///< the engine's preferences want exactly "IRC"
    Text profileName = nullptr;  ///< from `talk`: the connection name, or the own nick for other media
    std::int32_t reserved8[4]{};
    WindowHandle parentWindow = nullptr;
    std::int32_t reserved28 = 0;
};
SDK_LAYOUT(ProfileRequest, 32);
SDK_OFFSET(ProfileRequest, profileName, 4);
SDK_OFFSET(ProfileRequest, parentWindow, 24);

/// Code 100 to "connect": a chosen menu item, from a medium's own menus or `talk`'s window and
/// nick-list menus. The second word must be 0.
struct MenuCommandRecord {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::menuCommand;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    Text name = nullptr;  ///< a nick, window name or contact text
    std::int32_t windowId = 0;
    std::int32_t reserved16[2]{};
    std::int32_t command = 0;
    Text target = nullptr;               ///< the channel for member commands, else the name
    WindowHandle ownerWindow = nullptr;  ///< the parent of any prompt the command opens
};
SDK_LAYOUT(MenuCommandRecord, 36);
SDK_OFFSET(MenuCommandRecord, name, 8);
SDK_OFFSET(MenuCommandRecord, windowId, 12);
SDK_OFFSET(MenuCommandRecord, command, 24);
SDK_OFFSET(MenuCommandRecord, target, 28);
SDK_OFFSET(MenuCommandRecord, ownerWindow, 32);

/// The engine's menu commands are 4000 to 4043, and `talk` forwards 4000 to 4999.
inline constexpr std::int32_t kFirstMediumCommand = 4000;
inline constexpr std::int32_t kLastMediumCommand = 4999;

enum class DccPromptKind : std::int32_t {
    chat = 0,
    encryptedChat = 1,
};

/// Code 30: the engine asks itself, on the host's thread, to show the DCC accept prompt.
struct DccPromptRequest {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::dccPrompt;

    DccPromptKind kind = DccPromptKind::chat;
    std::int32_t connectionId = 0;
    std::int32_t reserved8 = 0;
    Text nick = nullptr;
    std::int32_t reserved16 = 0;
};
SDK_LAYOUT(DccPromptRequest, 20);
SDK_OFFSET(DccPromptRequest, nick, 12);

/// Codes 3, 4 and 15 to the engine, and "buddy" codes 3 and 15: a contact of the medium.
struct ContactAddRequest {
    static constexpr Component kTarget = Component::buddy;

    const void* group = nullptr;  ///< "buddy" 3: a `BuddyGroupLink`
    Text contactText = nullptr;   ///< nick, ":", mask count, ":", masks separated by ","
    std::int32_t mustBeZero = 0;
    Text nick = nullptr;
    Text nickOut = nullptr;  ///< the engine's 3 writes its own nick here
};
SDK_LAYOUT(ContactAddRequest, 20);
SDK_OFFSET(ContactAddRequest, contactText, 4);
SDK_OFFSET(ContactAddRequest, mustBeZero, 8);
SDK_OFFSET(ContactAddRequest, nick, 12);
SDK_OFFSET(ContactAddRequest, nickOut, 16);

/// Codes 70 and 71 to a camera medium: a remote camera's window closed, or restart it.
struct RemoteCameraRequest {
    static constexpr Component kTarget = Component::connect;

    std::int32_t connectionId = 0;
    Text userName = nullptr;
};
SDK_LAYOUT(RemoteCameraRequest, 8);

}  // namespace sdk
