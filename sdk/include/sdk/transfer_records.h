#pragma once
/// The four records of a file transfer between `talk` (the windows and decisions) and a medium
/// (sockets and files). What a record points to is the sender's and lives for the call.

#include <string_view>

#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

/// One file of a multi-file offer.
struct FileNameNode {
    FileNameNode* next = nullptr;
    FileNameNode* previous = nullptr;
    Text name = nullptr;
};
SDK_LAYOUT(FileNameNode, 12);

/// Code 500 both ways: an offer or a request to send, and the reply or the start order.
struct TransferRecord {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::transferOffer;

    std::int32_t connectionId = 0;
    std::int32_t transferId = 0;  ///< 0 in a new offer; `talk` writes the new number back
    std::int32_t accepted = 0;
    std::int32_t resume = 0;  ///< continue the local file at `resumeOffset`
    std::int32_t incoming = 0;
    std::int32_t resumeSupported = 0;
    std::int32_t askOrPick = 0;  ///< incoming: ask first; outgoing: let the user choose the file
    /// The upper 32 bits of the size, for files of 4 GiB and more; 0 from a medium that never sets
    /// it, so that `fileSize` alone stays the size for every file below 4 GiB.
    std::uint32_t fileSizeHigh = 0;
    std::int32_t reserved32 = 0;
    std::int32_t showSendWindow = 0;
    std::int32_t queryFirst = 0;  ///< ask the medium with a `TransferQuery` first
    std::int32_t isContact = 0;
    Text medium = nullptr;
    std::uint32_t fileSize = 0;  ///< the lower 32 bits of the size
    std::uint32_t resumeOffset = 0;
    Text localNick = nullptr;  ///< null: the connection's own nick
    Text remoteNick = nullptr;
    Text path = nullptr;  ///< the offered name, the chosen local path, or the file to send
    Text description = nullptr;
    std::int32_t fileCount = 0;  ///< 0 for one file
    FileNameNode* fileNames = nullptr;
    std::int32_t privateLength = 0;
    const void* privateData = nullptr;  ///< the medium's, given back unchanged
    std::int32_t privateValue = 0;
    std::int16_t privateShort = 0;
    std::int16_t padding = 0;
    std::int32_t windowId = 0;  ///< outgoing: the message window's entry number
    Text contactString = nullptr;
};
SDK_LAYOUT(TransferRecord, 108);
SDK_OFFSET(TransferRecord, askOrPick, 24);
SDK_OFFSET(TransferRecord, fileSizeHigh, 28);
SDK_OFFSET(TransferRecord, showSendWindow, 36);
SDK_OFFSET(TransferRecord, queryFirst, 40);
SDK_OFFSET(TransferRecord, isContact, 44);
SDK_OFFSET(TransferRecord, medium, 48);
SDK_OFFSET(TransferRecord, fileSize, 52);
SDK_OFFSET(TransferRecord, resumeOffset, 56);
SDK_OFFSET(TransferRecord, localNick, 60);
SDK_OFFSET(TransferRecord, remoteNick, 64);
SDK_OFFSET(TransferRecord, path, 68);
SDK_OFFSET(TransferRecord, description, 72);
SDK_OFFSET(TransferRecord, fileCount, 76);
SDK_OFFSET(TransferRecord, fileNames, 80);
SDK_OFFSET(TransferRecord, privateLength, 84);
SDK_OFFSET(TransferRecord, privateData, 88);
SDK_OFFSET(TransferRecord, privateValue, 92);
SDK_OFFSET(TransferRecord, privateShort, 96);
SDK_OFFSET(TransferRecord, windowId, 100);
SDK_OFFSET(TransferRecord, contactString, 104);

/// The kinds of a `TransferEvent`, compared without regard to case.
inline constexpr std::string_view kTransferProgress = "progress";
inline constexpr std::string_view kTransferStatus = "status";
inline constexpr std::string_view kTransferError = "error";
inline constexpr std::string_view kTransferComplete = "complete";
inline constexpr std::string_view kTransferClose = "close";
inline constexpr std::string_view kTransferCancel = "cancel";  ///< `talk` to the medium

/// Code 501 both ways: a change of a running transfer, or the user's cancel.
struct TransferEvent {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::transferEvent;

    std::int32_t connectionId = 0;
    std::int32_t transferId = 0;
    Text medium = nullptr;
    Text kind = nullptr;
    Text text = nullptr;     ///< a status sentence, or null
    std::int32_t delta = 0;  ///< "progress": bytes moved since the last event
};
SDK_LAYOUT(TransferEvent, 24);
SDK_OFFSET(TransferEvent, kind, 12);
SDK_OFFSET(TransferEvent, delta, 20);

/// Which fields of a `TransferInfo` are read.
enum TransferInfoField : std::int32_t {
    kInfoFileSize = 0x1,
    kInfoResumePosition = 0x10,
    kInfoLocalNick = 0x100,
    kInfoRemoteNick = 0x1000,
    kInfoPath = 0x10000,
};

/// Code 503: corrections of a transfer's facts.
struct TransferInfo {
    static constexpr Component kTarget = Component::talk;
    static constexpr TalkCode kCode = TalkCode::transferInfo;

    std::int32_t transferId = 0;
    std::int32_t mask = 0;  ///< `TransferInfoField`s
    std::uint32_t fileSize = 0;
    std::uint32_t resumePosition = 0;
    Text localNick = nullptr;
    Text remoteNick = nullptr;
    Text path = nullptr;
};
SDK_LAYOUT(TransferInfo, 28);
SDK_OFFSET(TransferInfo, resumePosition, 12);
SDK_OFFSET(TransferInfo, path, 24);

/// The `result` of a query no medium answered, which counts as a refusal.
inline constexpr std::int32_t kTransferUnanswered = -1;

/// Code 502 to "connect": may a send to a message window go ahead? Answered in place.
struct TransferQuery {
    static constexpr Component kTarget = Component::connect;
    static constexpr ConnectCode kCode = ConnectCode::transferQuery;

    std::int32_t connectionId = 0;
    std::int32_t transferId = 0;
    std::int32_t windowId = 0;
    std::int32_t result = kTransferUnanswered;  ///< 0 refuses
    std::int32_t answer = 0;                    ///< 1 to show the send window
    Text medium = nullptr;
    Text contactString = nullptr;
};
SDK_LAYOUT(TransferQuery, 28);
SDK_OFFSET(TransferQuery, result, 12);
SDK_OFFSET(TransferQuery, contactString, 24);

}  // namespace sdk
