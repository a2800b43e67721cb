#pragma once
/// The one numbering of events that both plug-ins share: IRC numerics pass through as 1 to 999,
/// the engine's own events are 1000 to 1059, `talk` makes 2000 to 2005, and -1 is a status line.

#include <cstdint>

namespace sdk {

enum class EventCode : std::int32_t {
    statusLine = -1,  ///< the text travels in the window-key field

    noticeToUser = 1000,
    noticeToChannel = 1001,
    serverNotice = 1002,  ///< from a server, or without a target
    privateMessage = 1003,
    channelMessage = 1004,  ///< also the user's own typed channel line
    otherJoined = 1005,
    ownJoin = 1006,  ///< sent and waited for
    otherParted = 1007,
    ownPart = 1008,  ///< own part or own kick
    userQuit = 1009,
    topicChanged = 1010,
    invitation = 1011,
    otherNickChanged = 1012,
    ownNickChanged = 1013,
    kill = 1014,
    userModeChanged = 1015,
    channelModeChanged = 1016,
    otherKicked = 1017,
    ownKicked = 1018,
    wallops = 1019,
    serverError = 1020,
    privateAction = 1021,
    channelAction = 1022,
    ctcpPingReply = 1023,
    ctcpReply = 1024,
    dccChatEstablished = 1025,
    encryptedDccChatEstablished = 1026,
    reserved1027 = 1027,
    encryptedDccChatLine = 1028,
    dccChatLine = 1029,
    registrationNotice = 1030,
    ownPrivateMessage = 1031,
    ownNotice = 1032,
    connecting = 1033,  ///< sent and waited for
    newConsole = 1034,  ///< sent and waited for
    pongReceived = 1035,
    operatorGained = 1036,
    operatorLost = 1037,
    voiceGained = 1038,
    voiceLost = 1039,
    bytesSent = 1040,      ///< the count as decimal text in the nick field
    bytesReceived = 1041,  ///< the count as decimal text in the nick field
    disconnected = 1042,
    channelModes = 1043,
    closeChannelWindow = 1044,
    queryWindowClosed = 1045,  ///< not made by the engine: a medium's query window has closed
    connectionClosing = 1046,
    nickInUse = 1047,
    ownAction = 1048,
    ownDescribe = 1049,
    ownDccChatLine = 1054,
    dccSessionLost = 1056,
    closeDccWindow = 1057,
    ownMessageEcho = 1059,  ///< not made by the engine; formatted as an own private message

    incomingMessage = 2000,
    ownMessage = 2001,
    information = 2002,
    action = 2003,
    focusLine = 2004,
    replayedLine = 2005,
};

/// The code's number, for the places that hold codes as plain integers.
constexpr std::int32_t of(EventCode code) {
    return static_cast<std::int32_t>(code);
}

/// DCC events travel without a connection: `talk` files them under its DCC folder.
constexpr bool isDccEvent(EventCode code) {
    const auto value = static_cast<std::int32_t>(code);
    return (value >= 1025 && value <= 1029) || (value >= 1050 && value <= 1058);
}

}  // namespace sdk
