#pragma once
/// The argument blocks of the requests that `talk` answers: windows opened, closed and fed by the
/// IRC engine and by the host's other media, nick lists, aliases, listeners and value queries.

#include "sdk/chain_link.h"
#include "sdk/layout.h"
#include "sdk/request_codes.h"
#include "sdk/window_address.h"
#include "sdk/window_records.h"

namespace sdk {

struct MenuNode;

/// What `talk` calls with (a word, 0, an event name, the record, the registered context): alias and
/// listener callbacks.
using ComponentCallback = std::intptr_t(SDK_CALL*)(std::intptr_t first, std::intptr_t second,
                                                   const char* event, void* record, void* context);

/// Code 0: open a query through the engine's group of the connection.
struct OpenQueryRecord {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::openQuery;

    char name[256]{};
    std::int32_t connectionId = 0;
    std::int32_t reserved[3]{};
};
SDK_LAYOUT(OpenQueryRecord, 272);
SDK_OFFSET(OpenQueryRecord, connectionId, 256);

/// Codes 10 and 11: a DCC command for the host's "dcc" component; 0 asks `talk` to choose.
struct DccCommandArgs {
    static constexpr Component kTarget = Component::talk;

    std::int32_t value = 0;
    std::int32_t connectionId = 0;
};
SDK_LAYOUT(DccCommandArgs, 8);

/// Code 20: a host medium's connection is up.
struct ConnectionUpRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::connectionUp;

    std::int32_t connectionId = 0;
    Text ownNick = nullptr;
    std::int32_t engineNumber = 0;
    std::int32_t mediumId = 0;
    Text consoleTemplate = nullptr;
    Text connectionName = nullptr;
};
SDK_LAYOUT(ConnectionUpRequest, 24);
SDK_OFFSET(ConnectionUpRequest, consoleTemplate, 16);

/// Code 21: a host medium's connection is down.
struct ConnectionDownRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::connectionDown;

    std::int32_t connectionId = 0;
    std::int32_t reserved[2]{};
    std::int32_t mediumId = 0;
};
SDK_LAYOUT(ConnectionDownRequest, 16);
SDK_OFFSET(ConnectionDownRequest, mediumId, 12);

/// Codes 22, 23, 32 and 33 to "talk", and 22 and 60 to "connect": one line of a conversation.
struct MessageApiImItem {
    static constexpr Component kTarget = Component::talk;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;  ///< the window, or the target of a typed line
    Text text = nullptr;        ///< `textLength` bytes
    std::int32_t textLength = 0;
    std::int32_t mediumId = 0;
    std::int32_t reserved20 = 0;
    std::int32_t listEntry = kFindByName;
    std::int32_t prepared = 0;
    Text sender = nullptr;  ///< null: the window name, or the own nick for own lines
    std::int32_t utf8 = 0;
};
SDK_LAYOUT(MessageApiImItem, 40);
SDK_OFFSET(MessageApiImItem, mediumId, 16);
SDK_OFFSET(MessageApiImItem, listEntry, 24);
SDK_OFFSET(MessageApiImItem, sender, 32);
SDK_OFFSET(MessageApiImItem, utf8, 36);

/// Code 24: a notice for a window ("Console" when the name is null).
struct NoticeRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::notice;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    Text windowName = nullptr;
    Text text = nullptr;
    std::int32_t listEntry = kFindByName;
    std::int32_t prepared = 0;
};
SDK_LAYOUT(NoticeRequest, 24);
SDK_OFFSET(NoticeRequest, listEntry, 16);

/// Code 27: open a message window for a contact; the answer is the window's entry number, which
/// is the id the medium keeps for the window. `talk` writes two results back past the request's
/// own words, so the whole record is sent, zeroed.
struct QueryWindowRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::openMessageWindow;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;
    Text contactName = nullptr;
    Text buddyString = nullptr;  ///< the contact text of the nick's notify entry, or null
    Text ownName = nullptr;
    std::int32_t mediumId = 0;
    std::int32_t openMode = 0;  ///< the engine's own: 1 when it opens the window itself
    std::int32_t show = 0;
    EditCapabilities editBar;
    std::int32_t buddyIconChecksum = 0;  ///< written back
    std::int32_t toolkitWindow = 0;      ///< written back
};
SDK_LAYOUT(QueryWindowRequest, 96);
SDK_OFFSET(QueryWindowRequest, ownName, 16);
SDK_OFFSET(QueryWindowRequest, mediumId, 20);
SDK_OFFSET(QueryWindowRequest, openMode, 24);
SDK_OFFSET(QueryWindowRequest, show, 28);
SDK_OFFSET(QueryWindowRequest, editBar, 32);
SDK_OFFSET(QueryWindowRequest, buddyIconChecksum, 88);
SDK_OFFSET(QueryWindowRequest, toolkitWindow, 92);

namespace talk {
using OpenQuery = QueryWindowRequest;
}  // namespace talk

/// The edit bar of an IRC query window: bold, underline and both colours, with the engine's words.
constexpr EditCapabilities ircQueryEditBar() {
    EditCapabilities bar{};
    bar.bold = 1;
    bar.underline = 1;
    bar.reserved4 = 1;
    bar.backColour = 1;
    bar.textColour = 1;
    bar.reserved8 = 16;
    bar.reserved11 = 432;
    return bar;
}

enum class AwayState : std::int32_t {
    away = 0,
    back = 1,
};

/// Code 31: a connection is away or back.
struct AwayStateRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::awayState;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    AwayState state = AwayState::away;
    std::int32_t reserved = 0;
    Text awayMessage = nullptr;
};
SDK_LAYOUT(AwayStateRequest, 20);
SDK_OFFSET(AwayStateRequest, state, 8);
SDK_OFFSET(AwayStateRequest, awayMessage, 16);

/// Code 36: a status control of a window ("typing_icon", "encrypted_icon", "status").
struct StatusIconRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::statusIcons;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    Text windowName = nullptr;
    std::int32_t listEntry = kFindByName;
    Text controlName = nullptr;
    Text value = nullptr;
};
SDK_LAYOUT(StatusIconRequest, 24);
SDK_OFFSET(StatusIconRequest, controlName, 16);

/// Code 38: bytes a window's connection moved.
struct ByteCountRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::byteCounts;

    WindowAddress window;
    std::int32_t bytesSent = 0;      ///< set when not 0
    std::int32_t bytesReceived = 0;  ///< set when not 0
};
SDK_LAYOUT(ByteCountRequest, 24);

/// Codes 40, 41 and 42: one window brought forward, its console closed, or its visibility toggled.
struct WindowRequest {
    static constexpr Component kTarget = Component::talk;

    WindowAddress window;
};
SDK_LAYOUT(WindowRequest, 16);

/// Code 45: a contact's buddy icon for a window.
struct BuddyIconRecord {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::buddyIcon;

    WindowAddress window;
    const void* data = nullptr;
    std::int32_t size = 0;
    std::int32_t checksum = 0;  ///< not -1: only stored
    std::int32_t accepted = 0;
};
SDK_LAYOUT(BuddyIconRecord, 32);
SDK_OFFSET(BuddyIconRecord, data, 16);
SDK_OFFSET(BuddyIconRecord, size, 20);
SDK_OFFSET(BuddyIconRecord, checksum, 24);
SDK_OFFSET(BuddyIconRecord, accepted, 28);

/// Code 47: a window's edit bar.
struct EditBarRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::editBar;

    WindowAddress window;
    EditCapabilities editBar;
};
SDK_LAYOUT(EditBarRequest, 72);
SDK_OFFSET(EditBarRequest, editBar, 16);

/// Code 50: open a chat window; the answer is the entry number.
struct ChatWindowRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::openChatWindow;

    std::int32_t connectionId = 0;
    Text windowName = nullptr;
    Text ownName = nullptr;
    std::int32_t reserved12 = 0;
    std::int32_t mediumId = 0;
    std::int32_t show = 0;
    EditCapabilities editBar;
    std::int32_t toolkitWindow = 0;  ///< written back
    ChainLink* members = nullptr;    ///< values are `NickRecord`s
};
SDK_LAYOUT(ChatWindowRequest, 88);
SDK_OFFSET(ChatWindowRequest, mediumId, 16);
SDK_OFFSET(ChatWindowRequest, show, 20);
SDK_OFFSET(ChatWindowRequest, editBar, 24);
SDK_OFFSET(ChatWindowRequest, toolkitWindow, 80);
SDK_OFFSET(ChatWindowRequest, members, 84);

enum class NickNamesOperation : std::int32_t {
    remove = 0,
    add = 1,
    toggle = 2,  ///< any value but the other three
    clear = 3,
};

/// Code 51: names added to, removed from or toggled in a window's nick list.
struct NickNamesRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::nickNames;

    WindowAddress window;
    ChainLink* names = nullptr;  ///< values are nick texts
    NickNamesOperation operation = NickNamesOperation::remove;
};
SDK_LAYOUT(NickNamesRequest, 24);

/// One recipient of the multiple-recipients window; the sender's further words are not read.
struct RecipientRecord {
    std::int32_t connectionId = 0;
    Text displayName = nullptr;
    Text windowName = nullptr;  ///< at the recipient's medium
    Text text = nullptr;
    std::int32_t mediumId = 0;  ///< 0 is an engine contact
};
SDK_LAYOUT(RecipientRecord, 20);

/// Code 61: open the multiple-recipients window; the answer is the entry number.
struct MultipleRecipientsRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::openMultipleRecipients;

    std::int32_t toolkitWindow = 0;   ///< written back
    ChainLink* recipients = nullptr;  ///< values are `RecipientRecord`s
};
SDK_LAYOUT(MultipleRecipientsRequest, 8);

/// Codes 72 and 73: an edit alias takes over lines that start with its command word.
struct EditAliasRegistration {
    static constexpr Component kTarget = Component::talk;

    std::int32_t word = 0;
    std::int32_t aliasId = 0;  ///< written back by 72; names the alias for 73
    Text command = nullptr;
    ComponentCallback callback = nullptr;
    void* context = nullptr;
};
SDK_LAYOUT(EditAliasRegistration, 20);

/// The record of "edit_aliasRequest": the typed line's command word and plain text. The callback
/// may point `text` at a replacement of its own, which it is handed back with "edit_aliasFree".
struct EditAliasRequest {
    std::int32_t word = 0;
    std::int32_t aliasId = 0;
    Text command = nullptr;
    Text text = nullptr;
};
SDK_LAYOUT(EditAliasRequest, 16);
SDK_OFFSET(EditAliasRequest, text, 12);

/// Codes 75 and 76: a keyboard alias takes over a key combination.
struct KeyboardAliasRegistration {
    static constexpr Component kTarget = Component::talk;

    std::int32_t word = 0;
    std::int32_t aliasId = 0;  ///< written back by 75; names the alias for 76
    std::int32_t alt = 0;
    std::int32_t ctrl = 0;
    std::int32_t shift = 0;
    std::int32_t key = 0;  ///< the character in the low byte
    ComponentCallback callback = nullptr;
    void* context = nullptr;
};
SDK_LAYOUT(KeyboardAliasRegistration, 32);

/// The record of "keyboard_aliasRequest": the alias's keys; the callback may point `result` at a
/// text to insert at the caret, which it is handed back with "keyboard_aliasFree".
struct KeyboardAliasRequest {
    std::int32_t word = 0;
    std::int32_t aliasId = 0;
    std::int32_t alt = 0;
    std::int32_t ctrl = 0;
    std::int32_t shift = 0;
    std::int32_t key = 0;
    Text result = nullptr;
};
SDK_LAYOUT(KeyboardAliasRequest, 28);
SDK_OFFSET(KeyboardAliasRequest, result, 24);

/// Code 77: close a connection's console. Every word is sent, zeroed.
struct CloseConsoleRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::closeConsole;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    std::int32_t reserved[4]{};
};
SDK_LAYOUT(CloseConsoleRequest, 24);
SDK_OFFSET(CloseConsoleRequest, mediumId, 4);

/// Code 79: a line submitted into a contact's window as if typed.
struct SendIntoWindowRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::sendIntoWindow;

    std::int32_t reserved0 = 0;
    Text mediumName = nullptr;
    std::int32_t connectionId = 0;
    Text contactName = nullptr;
    std::int32_t reserved16 = 0;
    Text text = nullptr;
};
SDK_LAYOUT(SendIntoWindowRequest, 24);
SDK_OFFSET(SendIntoWindowRequest, text, 20);

/// Codes 80 and 81: a listener of every conversation line.
struct BroadcastListenerRequest {
    static constexpr Component kTarget = Component::talk;

    std::int32_t reserved = 0;
    std::int32_t listenerId = 0;  ///< written back by 81; names the listener for 80
    ComponentCallback callback = nullptr;
    void* context = nullptr;
};
SDK_LAYOUT(BroadcastListenerRequest, 16);

enum class MenuAttachKind : std::int32_t {
    console = 0,
    query = 1,
    channel = 2,
    member = 3,  ///< a nick in a channel's member list
    contact = 8,
    connectionItem = 9,
    noMenu = 11,  ///< sent without a root when a connection closes
    queryActions = 12,
};

/// One conversation line as the broadcast listeners receive it ("message_broadcast").
struct BroadcastItem {
    std::int32_t size = 32;  ///< the record's own size in the 32-bit build
    Text medium = nullptr;
    std::int32_t connectionId = 0;
    Text otherParty = nullptr;
    Text kind = nullptr;  ///< "incoming_groupMessage", "information_standard", ...
    Text text = nullptr;
    Text channel = nullptr;  ///< channel windows only
    std::int32_t reserved = 0;
};
SDK_LAYOUT(BroadcastItem, 32);
SDK_OFFSET(BroadcastItem, channel, 24);

/// Code 100 to "talk": a medium attaches a menu root to one of its windows. The window is found by
/// its entry, else by its name (for a member menu by the channel in `extra`).
struct MenuAttachRequest {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::attachMenu;

    std::int32_t connectionId = 0;
    std::int32_t mediumId = 0;
    Text name = nullptr;
    std::int32_t listEntry = kFindByName;
    MenuAttachKind kind = MenuAttachKind::console;
    MenuNode* root = nullptr;
    Text label = nullptr;  ///< the menu-bar label of kind 12; the engine gives "&Actions" here and in `extra`
    Text extra = nullptr;  ///< the channel of a member menu, "&Actions" for kind 12
};
SDK_LAYOUT(MenuAttachRequest, 32);
SDK_OFFSET(MenuAttachRequest, listEntry, 12);
SDK_OFFSET(MenuAttachRequest, kind, 16);
SDK_OFFSET(MenuAttachRequest, root, 20);
SDK_OFFSET(MenuAttachRequest, extra, 28);

/// Code 202: a value by name, of a window or of `talk`'s settings.
struct ValueQuery {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::valueQuery;

    Text name = nullptr;
    Text mediumName = nullptr;
    void* window = nullptr;  ///< one of `talk`'s message windows, or null
};
SDK_LAYOUT(ValueQuery, 12);

/// A medium the host announces with code 400.
struct MediumRecord {
    Text name = nullptr;
    std::int32_t mediumId = 0;
};
SDK_LAYOUT(MediumRecord, 8);

/// A link of the host's chain of media (code 400).
struct MediumLink {
    MediumLink* next = nullptr;
    const MediumRecord* medium = nullptr;
};
SDK_LAYOUT(MediumLink, 8);

/// "events" code 222: a host variable by name; the answer is its value.
struct HostVariableRequest {
    static constexpr Component kTarget = Component::events;
    static constexpr EventsCode kCode = EventsCode::hostVariable;

    Text name = nullptr;  ///< "playSounds"
    std::int32_t reserved = 0;
};
SDK_LAYOUT(HostVariableRequest, 8);

}  // namespace sdk
