#pragma once
/// What the engine hands the host: events with their codes, nick-list changes and the names batch
/// of a NAMES reply, as plain values. `bridge/` turns them into the records of the host interface.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/event_codes.h"

namespace irc {

/// The engine's names of the shared event codes; 1 to 999 are server numerics passed through
/// under their own number.
enum class Event : std::int32_t {
    Status = sdk::of(sdk::EventCode::statusLine),
    NoticeToUser = sdk::of(sdk::EventCode::noticeToUser),
    ChannelNotice = sdk::of(sdk::EventCode::noticeToChannel),
    ServerNotice = sdk::of(sdk::EventCode::serverNotice),
    PrivateMessage = sdk::of(sdk::EventCode::privateMessage),
    ChannelMessage = sdk::of(sdk::EventCode::channelMessage),
    Joined = sdk::of(sdk::EventCode::otherJoined),
    OwnJoin = sdk::of(sdk::EventCode::ownJoin),
    Parted = sdk::of(sdk::EventCode::otherParted),
    OwnPart = sdk::of(sdk::EventCode::ownPart),
    Quit = sdk::of(sdk::EventCode::userQuit),
    Topic = sdk::of(sdk::EventCode::topicChanged),
    Invite = sdk::of(sdk::EventCode::invitation),
    NickChanged = sdk::of(sdk::EventCode::otherNickChanged),
    OwnNick = sdk::of(sdk::EventCode::ownNickChanged),
    Kill = sdk::of(sdk::EventCode::kill),
    UserMode = sdk::of(sdk::EventCode::userModeChanged),
    ChannelMode = sdk::of(sdk::EventCode::channelModeChanged),
    Kicked = sdk::of(sdk::EventCode::otherKicked),
    OwnKick = sdk::of(sdk::EventCode::ownKicked),
    Wallops = sdk::of(sdk::EventCode::wallops),
    ServerError = sdk::of(sdk::EventCode::serverError),
    PrivateAction = sdk::of(sdk::EventCode::privateAction),
    ChannelAction = sdk::of(sdk::EventCode::channelAction),
    CtcpPingReply = sdk::of(sdk::EventCode::ctcpPingReply),
    CtcpReply = sdk::of(sdk::EventCode::ctcpReply),
    RegistrationNotice = sdk::of(sdk::EventCode::registrationNotice),
    OwnMessage = sdk::of(sdk::EventCode::ownPrivateMessage),
    OwnNotice = sdk::of(sdk::EventCode::ownNotice),
    Connecting = sdk::of(sdk::EventCode::connecting),
    NewConsole = sdk::of(sdk::EventCode::newConsole),
    Pong = sdk::of(sdk::EventCode::pongReceived),
    Opped = sdk::of(sdk::EventCode::operatorGained),
    Deopped = sdk::of(sdk::EventCode::operatorLost),
    Voiced = sdk::of(sdk::EventCode::voiceGained),
    Devoiced = sdk::of(sdk::EventCode::voiceLost),
    BytesSent = sdk::of(sdk::EventCode::bytesSent),
    BytesReceived = sdk::of(sdk::EventCode::bytesReceived),
    Disconnected = sdk::of(sdk::EventCode::disconnected),
    ChannelModes = sdk::of(sdk::EventCode::channelModes),
    CloseChannel = sdk::of(sdk::EventCode::closeChannelWindow),
    Closing = sdk::of(sdk::EventCode::connectionClosing),
    NickInUse = sdk::of(sdk::EventCode::nickInUse),
    OwnAction = sdk::of(sdk::EventCode::ownAction),
    OwnDescribe = sdk::of(sdk::EventCode::ownDescribe),
    DccChatOpen = sdk::of(sdk::EventCode::dccChatEstablished),
    DccEchatOpen = sdk::of(sdk::EventCode::encryptedDccChatEstablished),
    DccEchatLine = sdk::of(sdk::EventCode::encryptedDccChatLine),
    DccChatLine = sdk::of(sdk::EventCode::dccChatLine),
    DccOwnLine = sdk::of(sdk::EventCode::ownDccChatLine),
    DccClosed = sdk::of(sdk::EventCode::dccSessionLost),
    DccCloseWindow = sdk::of(sdk::EventCode::closeDccWindow),
};

constexpr Event numericEvent(int numeric) {
    return static_cast<Event>(numeric);
}

/// Events that pass the flood gate before they are shown.
constexpr bool isFloodGated(Event code) {
    switch (code) {
        case Event::NoticeToUser:
        case Event::ChannelNotice:
        case Event::PrivateMessage:
        case Event::ChannelMessage:
        case Event::PrivateAction:
        case Event::ChannelAction:
        case Event::CtcpPingReply:
        case Event::CtcpReply:
            return true;
        default:
            return false;
    }
}

/// Whether the emitter waits until the host has handled the message.
enum class Delivery { Post, Send };

struct HostEvent {
    int connectionId = 0;
    Event code = Event::Status;
    std::optional<std::string> nick;
    /// The channel or nick the event belongs to; a status line's text.
    std::optional<std::string> windowKey;
    std::optional<std::string> text;
    std::optional<std::string> formattedText;
    std::optional<std::string> mask;
    std::int64_t time = 0;
};

enum class NickChange { Add = 1, Remove = 2, Rename = 3 };

struct NickListChange {
    int connectionId = 0;
    NickChange change = NickChange::Add;
    std::optional<std::string> channel;
    std::string nick;
    /// The new nick of a rename.
    std::string newNick;
};

struct NamesEntry {
    int recordId = 0;
    std::string nick;
    bool op = false;
    bool voice = false;
};

/// The members a NAMES reply added, handed over in one request.
struct NamesBatch {
    int connectionId = 0;
    std::string channel;
    std::vector<NamesEntry> entries;
};

}  // namespace irc
