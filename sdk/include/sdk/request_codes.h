#pragma once
/// The components a `HostRequest` can name, and the codes each of them answers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk {

enum class Component : std::int32_t {
    talk,      ///< the message-window plug-in
    connect,   ///< a medium plug-in, chosen by the request's instance (the IRC engine is one)
    list,      ///< the host's tree lists: channel bar, nick lists, transfers, cameras
    buddy,     ///< the host's contact list
    toolkit,   ///< the host's skinned windows
    events,    ///< the host's named events
    dcc,       ///< the host's DCC component
    velloran,  ///< the host itself
};

/// The target name a `HostRequest` carries for a component.
constexpr std::string_view componentName(Component component) {
    switch (component) {
        case Component::talk:
            return "talk";
        case Component::connect:
            return "connect";
        case Component::list:
            return "list";
        case Component::buddy:
            return "buddy";
        case Component::toolkit:
            return "toolkit";
        case Component::events:
            return "events";
        case Component::dcc:
            return "dcc";
        case Component::velloran:
            return "velloran";
    }
    return {};
}

/// The component a target name means; names compare exactly, as the host routes them.
std::optional<Component> componentNamed(std::string_view name);

/// The instance of a "connect" request that means "any medium plug-in".
inline constexpr std::int32_t kAnyInstance = -1;
/// The instance of every request to the host's own components.
inline constexpr std::int32_t kHostInstance = 0;

/// What `talk`'s `addCompPtr` answers.
enum class TalkCode : std::int32_t {
    openQuery = 0,  ///< `OpenQueryRecord`, routed as `addPtr` kind 0
    queryDialog = 1,
    joinDialog = 2,
    dccCommand = 10,
    dccCommandAnswered = 11,  ///< the caller's own block is sent on and may be filled
    connectionUp = 20,
    connectionDown = 21,
    incomingMessage = 22,
    ownMessage = 23,
    notice = 24,
    openMessageWindow = 27,  ///< `QueryWindowRequest`; the answer is the entry number
    awayState = 31,
    incomingAction = 32,
    ownAction = 33,
    statusIcons = 36,
    addNickRecords = 37,  ///< `NamesListRequest`
    byteCounts = 38,
    bringToFront = 40,
    closeWindowConsole = 41,
    toggleVisibility = 42,
    buddyIcon = 45,
    editBar = 47,
    openChatWindow = 50,
    nickNames = 51,
    openMultipleRecipients = 61,
    webcamFrameRequest = 62,
    webcamFrameRelease = 63,
    webcamHasCaptureWindow = 65,
    webcamShowDialog = 66,
    webcamAddViewer = 67,
    webcamRemoveViewer = 68,
    webcamRemoteFrame = 69,
    addEditAlias = 72,
    removeEditAlias = 73,
    webcamDriverPresent = 74,
    addKeyboardAlias = 75,
    removeKeyboardAlias = 76,
    closeConsole = 77,
    sendIntoWindow = 79,
    removeBroadcastListener = 80,
    addBroadcastListener = 81,
    attachMenu = 100,  ///< `MenuAttachRequest`
    ignored = 200,
    valueQuery = 202,
    windowMenuText = 300,
    probe = 310,  ///< answers 1
    initValue = 311,
    componentTable = 313,  ///< `ComponentTableRecord`
    media = 400,
    keepText = 403,
    transferOffer = 500,  ///< `TransferRecord`
    transferEvent = 501,  ///< `TransferEvent`
    transferInfo = 503,   ///< `TransferInfo`
};

/// What a medium plug-in's `addCompPtr` answers: the IRC engine's codes, and those `talk` and the
/// webcam windows send to any medium.
enum class ConnectCode : std::int32_t {
    addStoredContact = 3,
    removeContact = 4,
    newContact = 15,
    consoleClosed = 21,
    sendText = 22,  ///< `MessageApiImItem`
    typingStarted = 25,
    openQuery = 26,  ///< `OpenQueryRequest`
    windowClosed = 28,
    dccPrompt = 30,  ///< `DccPromptRequest`, sent by the engine to itself
    linkClicked = 35,
    connectAll = 39,  ///< the argument is 1 (reconnect) or 0 (disconnect), not a block
    ownBuddyIcon = 45,
    editBarText = 46,
    toolbarButton = 48,
    clearBuddyIcon = 49,
    profileStatus = 54,
    closePreferences = 55,
    connectProfile = 56,
    serverManager = 57,
    accountPreferences = 58,
    deleteProfile = 59,
    sendTextToRecipient = 60,  ///< as `sendText`, for one recipient of a mass message
    webcamGoOnline = 64,
    webcamRemoveViewer = 68,
    webcamRemoteWindowClosed = 70,
    webcamRestart = 71,
    menuCommand = 100,  ///< `MenuCommandRecord`
    probe = 310,        ///< answers 1
    initValue = 311,
    componentTable = 313,  ///< `ComponentTableRecord`
    statusTree = 401,
    transferReply = 500,
    transferCancel = 501,
    transferQuery = 502,
};

/// The host's "list" component.
enum class ListCode : std::int32_t {
    items = 1,          ///< `ListOperation` on entries
    countChildren = 3,  ///< operation 1, a `ListItem` naming the entry
    scroll = 4,         ///< `ScrollOperation`
};

/// The host's contact list.
enum class BuddyCode : std::int32_t {
    addContact = 3,
    contactTooltip = 10,
    addContactFromMenu = 15,  ///< `ContactAddRequest`
    connectionState = 16,
    contactState = 17,
    attachMenu = 100,  ///< `BuddyMenuAttachRequest`
};

/// The host itself.
enum class VelloranCode : std::int32_t {
    registerDialog = 6,    ///< the argument is the dialog's window handle
    unregisterDialog = 7,  ///< the argument is the dialog's window handle
    profileStatus = 11,    ///< a chain of `MediumStatusRecord`
    profileDeleted = 12,   ///< one `MediumStatusRecord`
};

/// The host's events component, as a request target.
enum class EventsCode : std::int32_t {
    hostVariable = 222,  ///< `HostVariableRequest`; the answer is the value
};

/// The host's toolkit, as a request target.
enum class ToolkitCode : std::int32_t {
    hostVariable = 222,
    setHostVariable = 223,
};

/// The host's DCC component; `talk` only passes these on.
enum class DccCode : std::int32_t {
    command = 10,
    commandAnswered = 11,
};

}  // namespace sdk
