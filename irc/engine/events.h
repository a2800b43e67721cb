#pragma once
/// What the engine hands the host: events with their codes, nick-list changes and the names batch
/// of a NAMES reply, as plain values. `bridge/` turns them into the records of the host interface.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace irc {

/// Event codes; 1 to 999 are server numerics passed through under their own number.
enum class Event : std::int32_t {
    Status = -1,
    NoticeToUser = 1000,
    ChannelNotice = 1001,
    ServerNotice = 1002,
    PrivateMessage = 1003,
    ChannelMessage = 1004,
    Joined = 1005,
    OwnJoin = 1006,
    Parted = 1007,
    OwnPart = 1008,
    Quit = 1009,
    Topic = 1010,
    Invite = 1011,
    NickChanged = 1012,
    OwnNick = 1013,
    Kill = 1014,
    UserMode = 1015,
    ChannelMode = 1016,
    Kicked = 1017,
    OwnKick = 1018,
    Wallops = 1019,
    ServerError = 1020,
    PrivateAction = 1021,
    ChannelAction = 1022,
    CtcpPingReply = 1023,
    CtcpReply = 1024,
    RegistrationNotice = 1030,
    OwnMessage = 1031,
    OwnNotice = 1032,
    Connecting = 1033,
    NewConsole = 1034,
    Pong = 1035,
    Opped = 1036,
    Deopped = 1037,
    Voiced = 1038,
    Devoiced = 1039,
    BytesSent = 1040,
    BytesReceived = 1041,
    Disconnected = 1042,
    ChannelModes = 1043,
    CloseChannel = 1044,
    Closing = 1046,
    NickInUse = 1047,
    OwnAction = 1048,
    OwnDescribe = 1049,
    DccChatOpen = 1025,
    DccEchatOpen = 1026,
    DccEchatLine = 1028,
    DccChatLine = 1029,
    DccOwnLine = 1054,
    DccClosed = 1056,
    DccCloseWindow = 1057,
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
    std::optional<std::string> window;
    std::optional<std::string> text;
    std::optional<std::string> formatted;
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
