#pragma once
/// One file transfer as `talk` keeps it: its copy of the medium's record, its windows and list
/// entry, the status it shows and the numbers of its progress. It decides what its status window
/// shows; the window itself is the host's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/menu_node.h"
#include "sdk/transfer_records.h"

namespace talk::transfer {

inline constexpr int kNoWindow = -1;
inline constexpr int kNoEntry = -1;
inline constexpr std::intptr_t kNoAlert = -1;
/// The size the medium is told for a file to send whose size cannot be read.
inline constexpr std::uint32_t kUnreadableSize = 0xFFFFFFFF;

enum class StatusWord { pending, transferring, error, complete, close };

/// The menu commands of a transfer (only the low 16 bits of a command count).
enum TransferCommand : std::int32_t {
    kCommandClose = 40011,
    kCommandExecute = 40046,
    kCommandOpenFolder = 40047,
};

/// How a control of the status window changes.
enum class ControlVerb { setText, setTextDelay, enable, disable, setProgress };

struct ControlUpdate {
    std::string control;
    ControlVerb verb = ControlVerb::setText;
    std::string text;
    float fraction = 0;  ///< setProgress
    bool operator==(const ControlUpdate&) const = default;
};
using ControlUpdates = std::vector<ControlUpdate>;

inline constexpr std::string_view kWaitingIncoming = "Waiting for accept/deny to establish connection";
inline constexpr std::string_view kWaitingOutgoing = "Waiting for other side to establish connection";
inline constexpr std::string_view kTrying = "Trying to establish file transfer.";

/// The local time of day, for "startTime".
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};

class TransferSession {
public:
    /// Copies every string of the record; `number` is the one the manager assigned.
    TransferSession(const sdk::TransferRecord& record, std::int32_t number);
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    /// The record `talk` sends for this transfer; it points into this session and lives while the
    /// session does and is not changed.
    sdk::TransferRecord toRecord(bool accepted);

    /// "(%d%%) %s - %s": the last shown percent, the remote nick, the local path's base name.
    const std::string& listEntryText();

    /// How the status window is filled: when it opens, or again for a resend.
    enum class FillMode { open, resend };

    /// Every control of the status window. A window opened after the transfer ended shows the
    /// end's sentence and buttons, and one opened while it runs keeps its counts; before the start,
    /// and for a resend, the counts go back to the resume offset and the sentence is `kTrying`.
    ControlUpdates statusFill(FillMode mode, const std::optional<TimeOfDay>& startClock);

    /// What a "progress" event of `delta` bytes changes at time `now`; `percentChanged` tells the
    /// caller to update the list entry.
    struct Progress {
        ControlUpdates updates;
        bool percentChanged = false;
    };
    Progress onProgress(std::int64_t delta, std::int64_t now, const TimeOfDay& clock);

    /// The status word and sentence of the other event kinds; the buttons they change.
    ControlUpdates onStatusEvent(std::string_view kind, sdk::Text text);

    /// A correction from the medium; the controls it changes.
    ControlUpdates onInfo(const sdk::TransferInfo& info);

    /// The size of the local file to send, or none when it cannot be read: such a file shows no
    /// size and no bytes remaining, and the medium is told `kUnreadableSize`.
    void takeLocalSize(std::optional<std::uint64_t> localSize);

    /// For a resend: a new number, counting again from 0.
    void restartAs(std::int32_t number, std::int64_t now);

    std::int32_t number;
    int statusWindow = kNoWindow;
    int acceptWindow = kNoWindow;
    int sendWindow = kNoWindow;
    int listEntry = kNoEntry;
    std::intptr_t pendingAlert = kNoAlert;

    bool incoming = false;
    bool resumeSupported = false;
    bool resume = false;
    bool isContact = false;
    std::int32_t connection = 0;
    std::int32_t windowId = 0;
    std::string medium;
    std::uint64_t size = 0;
    bool sizeUnreadable = false;
    std::uint64_t resumeOffset = 0;
    std::string localPath;
    std::string description;
    std::optional<std::string> localNick;
    std::string remoteNick;
    std::optional<std::string> contactString;
    std::int32_t fileCount = 0;
    std::vector<std::string> fileNames;
    std::string privateBlock;
    std::int32_t privateValue = 0;
    std::int16_t privateShort = 0;

    std::string statusSentence;
    std::uint64_t bytesDone = 0;
    std::int64_t startTime = 0;
    int lastPercent = 0;
    StatusWord status = StatusWord::pending;

    sdk::MenuChain doneMenu;
    sdk::MenuChain runningMenu;

private:
    ControlUpdates counts(ControlVerb verb) const;
    ControlUpdates nickControls() const;

    std::string listText_;
    std::vector<sdk::FileNameNode> nameNodes_;
};

}  // namespace talk::transfer
