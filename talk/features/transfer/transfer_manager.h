#pragma once
/// Every file transfer `talk` shows, for every medium: offers and send requests come in as
/// `TransferRecord`s, the settings decide whether an offer is taken, refused or put to the user,
/// and the user's commands go back to the medium. Transfers are named by their numbers: after each
/// dialog and each request (during which a transfer can be closed) the manager looks its transfer
/// up again and stops when it is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/host_request.h"
#include "sdk/transfer_records.h"
#include "talk/features/transfer/transfer_host.h"
#include "talk/features/transfer/transfer_session.h"

namespace talk::transfer {

class FileTransferManager {
public:
    /// The settings as they stand now: read at each decision, so that a change on the preference
    /// page takes effect with the next offer.
    using SettingsSource = std::function<TransferSettings()>;

    FileTransferManager(TransferHost& host, sdk::RequestPort& port, SettingsSource settings,
                        std::int32_t listId);
    ~FileTransferManager();
    FileTransferManager(const FileTransferManager&) = delete;
    FileTransferManager& operator=(const FileTransferManager&) = delete;

    /// Code 500 from a medium, or a file dropped on a message window. Writes the number and the
    /// immediate answer into the record; -1 when the transfer was dropped.
    std::int32_t addTransfer(sdk::TransferRecord& record);
    /// Code 501 from a medium.
    std::intptr_t onTransferEvent(const sdk::TransferEvent& event);
    /// Code 503 from a medium.
    std::intptr_t onTransferInfo(const sdk::TransferInfo& info);

    // The user's commands, by transfer number; a number that is gone does nothing.
    void acceptTransfer(std::int32_t number);
    void denyTransfer(std::int32_t number);
    void resendTransfer(std::int32_t number);
    void cancelTransfer(std::int32_t number);
    void closeTransfer(std::int32_t number);
    void removeTransfer(std::int32_t number);
    /// The send window's "Send" with its file name and description.
    void sendFromWindow(std::int32_t number);
    /// The send window's "Cancel" or close.
    void cancelSendWindow(std::int32_t number);
    void onMenuCommand(std::int32_t number, std::int32_t command);
    /// A click on the entry, or the transfer chosen in the task menu.
    void onEntryActivated(std::int32_t number);
    /// The queued alert was opened.
    void onAlertOpened(std::int32_t number);
    /// The accept window became visible: a pending alert is cancelled.
    void onAcceptWindowShown(std::int32_t number);
    /// The status window was shown, hidden or minimised.
    void onStatusWindowShown(std::int32_t number, bool shown);

    TransferSession* find(std::int32_t number);
    const std::vector<std::unique_ptr<TransferSession>>& transfers() const { return transfers_; }
    std::int32_t groupEntry() const { return groupEntry_; }
    TransferSettings settings() const { return settings_(); }

    /// The callback of the transfers' menu items: the cookie's transfer is checked against the
    /// live managers before use.
    static std::intptr_t SDK_CALL menuCallback(std::intptr_t first, std::intptr_t second, const char* event,
                                               sdk::MenuNode* node, void* data);

private:
    std::int32_t addOutgoing(std::int32_t number, sdk::TransferRecord& record);
    std::int32_t addIncoming(std::int32_t number, sdk::TransferRecord& record);
    void openStatusWindow(TransferSession& session);
    void sendToMedium(TransferSession& session, bool accepted);
    std::intptr_t requestList(std::int32_t code, std::int32_t operation, std::intptr_t argument);
    void ensureGroup();
    void addListEntry(TransferSession& session);
    /// The entry's text with the transfer's share as it is now.
    void updateListText(TransferSession& session);
    void killWindows(TransferSession& session);
    std::optional<std::string> chooseLocalPath(std::int32_t number, bool& accepted);

    TransferHost& host_;
    sdk::RequestPort& port_;
    SettingsSource settings_;
    std::int32_t listId_;
    std::vector<std::unique_ptr<TransferSession>> transfers_;
    std::int32_t nextNumber_ = 0;
    std::int32_t groupEntry_ = kNoEntry;
};

}  // namespace talk::transfer
