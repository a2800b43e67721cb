#pragma once
/// The one numbering of events that both plug-ins share: IRC numerics pass through as 1 to 999,
/// the engine's own events are 1000 to 1059, `talk` makes 2000 to 2005, and -1 is a status line.

#include <cstdint>

namespace sdk {

enum class EventCode : std::int32_t {
    statusLine = -1,  ///< the text travels in the window-key field

    // The IRC numerics that talk routes or shows apart from the rest, by their standard reply
    // names; every other numeric passes through unnamed.
    myInfo = 4,  ///< names the server
    traceLink = 200,
    traceConnecting = 201,
    traceHandshake = 202,
    traceUnknown = 203,
    traceOperator = 204,
    traceUser = 205,
    traceServer = 206,
    traceNewType = 208,
    statsLinkInfo = 211,
    statsCommands = 212,
    statsCLine = 213,
    statsNLine = 214,
    statsILine = 215,
    statsKLine = 216,
    statsQLine = 217,
    statsYLine = 218,
    endOfStats = 219,
    userModeIs = 221,
    statsLLine = 241,
    statsOLine = 243,
    statsDebug = 249,
    adminMe = 256,
    adminLocation1 = 257,
    adminLocation2 = 258,
    adminEmail = 259,
    traceEnd = 262,
    away = 301,
    userHost = 302,
    isOn = 303,
    unAway = 305,
    nowAway = 306,
    whoisRegisteredNick = 307,
    whoisUser = 311,
    whoisServer = 312,
    whoisOperator = 313,
    whowasUser = 314,
    endOfWho = 315,
    whoisIdle = 317,
    endOfWhois = 318,
    whoisChannels = 319,
    listStart = 321,
    listEntry = 322,
    listEnd = 323,
    channelModeIs = 324,
    creationTime = 329,
    noTopic = 331,
    topicIs = 332,
    topicWhoTime = 333,
    inviting = 341,
    version = 351,
    whoReply = 352,
    namesReply = 353,
    links = 364,
    endOfLinks = 365,
    endOfNames = 366,
    banList = 367,
    endOfBanList = 368,
    endOfWhowas = 369,
    info = 371,
    endOfInfo = 374,
    endOfMotd = 376,
    youAreOperator = 381,
    rehashing = 382,
    serverTime = 391,
    noSuchNick = 401,
    noSuchServer = 402,
    noSuchChannel = 403,
    cannotSendToChannel = 404,
    tooManyChannels = 405,
    wasNoSuchNick = 406,
    tooManyTargets = 407,
    noRecipient = 411,
    noTextToSend = 412,
    noTopLevel = 413,
    wildTopLevel = 414,
    unknownCommand = 421,
    noMotd = 422,
    noNicknameGiven = 431,
    erroneousNickname = 432,
    nicknameInUse = 433,
    unavailableResource = 437,
    userNotInChannel = 441,
    notOnChannel = 442,
    userOnChannel = 443,
    notRegistered = 451,
    needMoreParameters = 461,
    alreadyRegistered = 462,
    noPermissionForHost = 463,
    passwordMismatch = 464,
    bannedFromServer = 465,
    channelIsFull = 471,
    unknownMode = 472,
    inviteOnlyChannel = 473,
    bannedFromChannel = 474,
    badChannelKey = 475,
    noPrivileges = 481,
    channelOperatorNeeded = 482,
    noOperatorHost = 491,
    userModeUnknownFlag = 501,
    usersDoNotMatch = 502,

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
    dccConferenceStarted = 1050,           ///< not made by the engine
    encryptedDccConferenceStarted = 1051,  ///< not made by the engine
    dccConferenceLine = 1052,              ///< not made by the engine
    encryptedDccConferenceLine = 1053,     ///< not made by the engine
    ownDccChatLine = 1054,
    ownDccConferenceLine = 1055,  ///< not made by the engine
    dccSessionLost = 1056,
    closeDccWindow = 1057,
    dccError = 1058,        ///< not made by the engine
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
