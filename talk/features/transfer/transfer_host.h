#pragma once
/// What the file-transfer manager needs from outside: the host's windows and dialogs, the file
/// system, the shell, the alerts and the clock. The Win32 side implements it over the toolkit and
/// the system dialogs; tests record. Any of these calls may destroy a transfer (a dialog runs the
/// message loop), so the manager looks its transfer up again after each one that can.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "talk/features/transfer/transfer_session.h"

namespace talk::transfer {

/// The "File Transfers" settings of talk.ini.
enum class AcceptPolicy : std::int32_t { accept = 0, ask = 1, refuse = 2 };

struct TransferSettings {
    std::string directory;
    bool subfolderPerMedium = true;
    bool subfolderPerScreenName = true;
    bool subfolderPerSender = false;
    AcceptPolicy fromContacts = AcceptPolicy::ask;
    AcceptPolicy fromOthers = AcceptPolicy::ask;
    bool resumeExisting = false;  ///< "If file exists" 1: automatic accepts continue the file
    bool virusCheck = false;
    std::string virusProgram;
    bool minimizeOnAccept = false;
    bool closeOnComplete = false;
    bool expandGroup = true;  ///< Task List/"Expand"
};

/// The save dialog's answer; the Resume dialog (shown whenever the chosen file exists) sets
/// `resume`.
struct SaveChoice {
    enum class Outcome { chosen, cancelled, failed };
    Outcome outcome = Outcome::cancelled;
    std::string path;
    bool resume = false;
};

class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Windows of a transfer; -1 when the toolkit made none.
    virtual int openAcceptWindow(const TransferSession& session) = 0;  ///< made hidden
    virtual int openSendWindow(const TransferSession& session) = 0;    ///< shown and in front
    virtual int openStatusWindow(const TransferSession& session, bool visible) = 0;
    virtual void showWindow(int window) = 0;  ///< "setVisible" 1 and "bringToFront" 1
    virtual void hideWindow(int window) = 0;
    virtual void toggleMinimize(int window) = 0;
    virtual void killWindow(int window) = 0;
    virtual void updateControls(int window, const ControlUpdates& updates) = 0;
    /// The send window's file name and description.
    virtual std::string sendWindowText(int window, std::string_view control) = 0;

    // Dialogs: each may run for a while, and anything may happen meanwhile.
    virtual std::optional<std::string> chooseFileToSend() = 0;
    virtual SaveChoice chooseSaveFile(const TransferSession& session, std::string_view proposed) = 0;
    virtual bool askDifferentLocation() = 0;  ///< "Choose a different location?"
    virtual std::optional<std::string> chooseFolder(const std::string& title) = 0;

    /// `ShellExecuteA` "open" of a program with its parameters (or none).
    virtual void shellOpen(const std::string& program, const std::string& parameters) = 0;
    /// The file's size, or nothing when it does not exist.
    virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
    /// Makes the folder when missing; an existing one is no error.
    virtual bool makeFolder(const std::string& path) = 0;

    /// Fires "File Transfer: Pending Event", then queues the alert "File Transfer: Initial
    /// Visibility" with the transfer's number as its data; the alert id, -1 without events.
    virtual std::intptr_t queueAlert(std::int32_t number, const std::string& text) = 0;
    virtual void cancelAlert(std::intptr_t alert) = 0;

    /// The "AIM Mode" flag of the medium's window setup; nothing when it has none.
    virtual std::optional<bool> aimMode(std::string_view medium) = 0;
    /// The own nick of the connection group, when there is one.
    virtual std::optional<std::string> ownNick(std::string_view medium, std::int32_t connection) = 0;

    virtual std::int64_t now() = 0;
    virtual TimeOfDay localTime(std::int64_t when) = 0;
};

}  // namespace talk::transfer
