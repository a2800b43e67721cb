/*
 * Keeps the running transfers and steers them from the first record to removal, between the
 * medium, the host's windows and the contact list. addTransfer numbers a session, stores it and
 * branches by direction; window buttons, menu commands and medium events then come back with that
 * number. Host and medium calls can end a transfer midway, so the methods carry the number across
 * such a call and look the session up again. removeTransfer takes a session out and drops its
 * alert and list entry, but closing the windows is left to its callers.
 */
#include "talk/features/transfer/transfer_manager.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "sdk/menu_events.h"
#include "talk/features/transfer/list_entry.h"
#include "talk/features/transfer/transfer_paths.h"

namespace talk::transfer {
namespace {

constexpr std::int32_t kCommandMask = 0xFFFF;
constexpr const char* kExplorer = "explorer.exe";
constexpr const char* kSelectInFolder = "/n,/select,";

/// The managers alive on the user-interface thread, for checking menu cookies.
std::vector<FileTransferManager*>& liveManagers() {
    static std::vector<FileTransferManager*> managers;
    return managers;
}

// The block goes both ways: a query is filled in by the caller, and its result and answer are read
// back from the same struct after the call.
std::intptr_t toMedium(sdk::RequestPort& port, sdk::ConnectCode code, void* block) {
    return port.request(sdk::Component::connect, static_cast<std::int32_t>(code), sdk::kAnyInstance, block);
}

}  // namespace

FileTransferManager::FileTransferManager(TransferHost& host, sdk::RequestPort& port, SettingsSource settings,
                                         std::int32_t listId)
    : host_(host), port_(port), settings_(std::move(settings)), listId_(listId) {
    liveManagers().push_back(this);
}

// Leaves the list before the members are destroyed, so a menu selection can no longer reach this
// manager. The destroy events of its menus still free their cookies, since that branch does not
// consult the list.
FileTransferManager::~FileTransferManager() {
    std::erase(liveManagers(), this);
}

// Gives null once the transfer is gone, which is how callers learn that it ended during a call.
// The pointer survives additions to the list, because the vector holds owning pointers and not the
// sessions themselves.
TransferSession* FileTransferManager::find(std::int32_t number) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& session) { return session->number == number; });
    return found == transfers_.end() ? nullptr : found->get();
}

// Returns the new number, or -1 when the transfer was given up on the way. The number is written
// into the caller's record before the session is built from it.
std::int32_t FileTransferManager::addTransfer(sdk::TransferRecord& record) {
    const std::int32_t number = nextNumber_++;
    record.transferId = number;
    auto session = std::make_unique<TransferSession>(record, number);
    if (!session->localNick) {
        session->localNick = host_.ownNick(session->medium, session->connection);
    }
    // Built once the session is on the heap, because the menu cookies keep its address; moving the
    // owning pointer into the list leaves that address unchanged.
    buildTransferMenus(*session, &FileTransferManager::menuCallback);
    // Has to be in the list before the branch below, as both branches fetch the session by its
    // number.
    transfers_.push_back(std::move(session));
    return record.incoming ? addIncoming(number, record) : addOutgoing(number, record);
}

// Up to two questions come before anything is sent: the medium's query and the file dialog. Either
// one can end the transfer, and then the result is -1.
std::int32_t FileTransferManager::addOutgoing(std::int32_t number, sdk::TransferRecord& record) {
    bool showSendWindow = record.showSendWindow != 0;
    if (record.queryFirst) {
        TransferSession& session = *find(number);
        sdk::TransferQuery query{session.connection,
                                 number,
                                 session.windowId,
                                 sdk::kTransferUnanswered,
                                 0,
                                 session.medium.c_str(),
                                 session.contactString ? session.contactString->c_str() : nullptr};
        toMedium(port_, sdk::ConnectCode::transferQuery, &query);
        // The query points into strings of the session, so after the call just its plain result
        // and answer are read, and these live on this stack.
        if (find(number) == nullptr) {
            return -1;
        }
        // A result still at its starting value means that nobody answered, which counts like a
        // refusal.
        if (query.result == 0 || query.result == sdk::kTransferUnanswered) {
            removeTransfer(number);
            return -1;
        }
        // The answer replaces the record's own wish for a send window and is also written back for
        // the caller.
        showSendWindow = query.answer != 0;
        record.showSendWindow = query.answer;
    }
    if (record.askOrPick) {
        const auto chosen = host_.chooseFileToSend();
        if (find(number) == nullptr) {
            return -1;
        }
        if (!chosen) {
            removeTransfer(number);
            return -1;
        }
        find(number)->localPath = *chosen;
    }
    TransferSession& session = *find(number);
    // With a send window, the size and the reply to the medium wait until sendFromWindow, since
    // the user may still change the file name there.
    if (showSendWindow) {
        session.sendWindow = host_.openSendWindow(session);
    } else {
        session.takeLocalSize(host_.fileSize(session.localPath));
        sendToMedium(session, true);
        TransferSession* after = find(number);
        if (after == nullptr) {
            return -1;
        }
        openStatusWindow(*after);
    }
    // The list entry comes last, so a transfer given up above never had one to take out.
    ensureGroup();
    addListEntry(*find(number));
    return number;
}

// The caller gets the decision through the record: accepted stays 0 unless the policy accepts at
// once, and then the path and resume fields are filled in as well. When the user is to be asked,
// the number is returned with accepted still 0 and the answer follows later through sendToMedium.
std::int32_t FileTransferManager::addIncoming(std::int32_t number, sdk::TransferRecord& record) {
    record.accepted = 0;
    TransferSession& session = *find(number);
    const TransferSettings settings = settings_();
    const FolderSettings folderSettings{settings.directory, settings.subfolderPerMedium,
                                        settings.subfolderPerScreenName, settings.subfolderPerSender};
    const auto folders =
        downloadFolders(folderSettings, session.medium, session.localNick.value_or(""), session.remoteNick);
    // A file count of 0 stands for a single file, whose path is the last folder plus its name;
    // otherwise the last folder itself is the target.
    const auto path = session.fileCount == 0 ? localPathFor(folders.back(), session.localPath)
                                             : std::optional<std::string>(folders.back());
    if (!path || path->size() > kLongestLocalPath) {
        removeTransfer(number);
        return -1;
    }
    for (const std::string& folder : folders) {
        host_.makeFolder(folder);
    }
    session.localPath = *path;

    // A record that does not ask is accepted whatever the settings say. If it asks, a sender who
    // is a contact gets fromContacts and another sender gets fromOthers.
    const AcceptPolicy policy = !record.askOrPick   ? AcceptPolicy::accept
                                : session.isContact ? settings.fromContacts
                                                    : settings.fromOthers;
    if (policy == AcceptPolicy::refuse) {
        removeTransfer(number);
        return -1;
    }
    ensureGroup();
    addListEntry(session);
    if (policy == AcceptPolicy::accept) {
        const auto existing = host_.fileSize(session.localPath);
        if (existing && settings.resumeExisting) {
            session.resume = true;
            if (session.resumeSupported) {
                // bytesDone starts at the offset too, so the part already on disk counts towards
                // the percentage: with 500 bytes there, both become 500.
                session.resumeOffset = session.bytesDone = *existing;
            }
        }
        record.accepted = 1;
        record.resume = session.resume ? 1 : 0;
        record.resumeOffset = static_cast<std::uint32_t>(session.resumeOffset);
        record.path = session.localPath.c_str();
        openStatusWindow(session);
        return number;
    }
    session.acceptWindow = host_.openAcceptWindow(session);
    if (session.acceptWindow != kNoWindow) {
        // The window was made hidden. A flag of true shows it now, and false leaves it hidden
        // behind an alert; without a flag it just stays hidden until something such as a click on
        // the list entry shows it.
        const auto aim = host_.aimMode(session.medium);
        if (aim && *aim) {
            host_.showWindow(session.acceptWindow);
        } else if (aim) {
            const std::intptr_t alert =
                host_.queueAlert(number, "Incoming file transfer from " + session.remoteNick);
            if (TransferSession* after = find(number)) {
                after->pendingAlert = alert;
            }
        }
    }
    return number;
}

// Opens the window, fills it and brings the list text up to date. The setting to minimize affects
// incoming transfers, so an outgoing one is opened visible whatever it says.
void FileTransferManager::openStatusWindow(TransferSession& session) {
    const bool visible = !(session.incoming && settings_().minimizeOnAccept);
    const std::int32_t number = session.number;
    // Taken before the window is filled, so that the comparison at the end can tell whether
    // filling it moved the percentage.
    const int shownPercent = session.lastPercent;
    session.statusWindow = host_.openStatusWindow(session, visible);
    TransferSession* opened = find(number);
    if (opened == nullptr) {
        return;
    }
    // A start time of 0 means not started, and the window is then filled without a start clock.
    const auto startClock =
        opened->startTime != 0 ? std::optional(host_.localTime(opened->startTime)) : std::nullopt;
    host_.updateControls(opened->statusWindow,
                         opened->statusFill(TransferSession::FillMode::open, startClock));
    // A file that is there whole already (or in part) shows its share in the list at once too.
    opened = find(number);
    if (opened != nullptr && opened->lastPercent != shownPercent) {
        updateListText(*opened);
    }
}

// Without a list entry there is nothing to update. This happens for an outgoing transfer whose
// status window opens before its entry is added; the entry then takes the current text when it is
// made.
void FileTransferManager::updateListText(TransferSession& session) {
    if (session.listEntry == kNoEntry) {
        return;
    }
    EntryItem update = percentUpdate(session.listEntry, session.listEntryText());
    requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                static_cast<std::int32_t>(sdk::ListOperation::update),
                reinterpret_cast<std::intptr_t>(&update.item));
}

// Sends the session as it is now, with the accepted flag telling consent from refusal. The medium
// may end the transfer during the call, so callers must not go on using their reference
// afterwards.
void FileTransferManager::sendToMedium(TransferSession& session, bool accepted) {
    sdk::TransferRecord reply = session.toRecord(accepted);
    toMedium(port_, sdk::ConnectCode::transferReply, &reply);
}

// Runs the save dialog until there is a path, a cancel or no transfer any more. The number must
// belong to a live transfer on entry; accepted becomes true together with a returned path and is
// false in the other cases.
std::optional<std::string> FileTransferManager::chooseLocalPath(std::int32_t number, bool& accepted) {
    accepted = false;
    std::string proposed = find(number)->localPath;
    while (true) {
        const SaveChoice choice = host_.chooseSaveFile(*find(number), proposed);
        TransferSession* session = find(number);
        if (session == nullptr) {
            return std::nullopt;
        }
        if (choice.outcome == SaveChoice::Outcome::chosen) {
            accepted = true;
            session->resume = choice.resume;
            return choice.path;
        }
        // The question about another location is put after a failure and not after a cancel,
        // because the first condition already ends the loop.
        if (choice.outcome == SaveChoice::Outcome::cancelled || !host_.askDifferentLocation()) {
            return std::nullopt;
        }
        if (find(number) == nullptr) {
            return std::nullopt;
        }
        // The next round proposes no name, so the path that has just failed is not offered again.
        proposed.clear();
    }
}

// Closes the accept window, asks where to store, replies to the medium and opens the status
// window. A cancelled dialog still sends a reply, with accepted false, so that the medium learns
// of the refusal before the transfer is removed.
void FileTransferManager::acceptTransfer(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    if (session->acceptWindow != kNoWindow) {
        // The field is cleared before the host is called, so code that runs while the window
        // closes sees no accept window and does not close it a second time.
        host_.killWindow(std::exchange(session->acceptWindow, kNoWindow));
    }
    bool accepted = false;
    std::optional<std::string> path;
    if (session->fileCount == 0) {
        path = chooseLocalPath(number, accepted);
    } else {
        path = host_.chooseFolder("Choose a directory to store these " + std::to_string(session->fileCount) +
                                  " files.");
        accepted = path.has_value();
        // The folder path has to end in a backslash, so "C:\Files" becomes "C:\Files\". The empty
        // check comes first because back() must not be called on an empty string.
        if (path && (path->empty() || path->back() != '\\')) {
            *path += '\\';
        }
    }
    session = find(number);
    if (session == nullptr) {
        return;
    }
    if (accepted) {
        session->localPath = *path;
        if (session->resume) {
            // Continues from the size of the chosen file, or from 0 when it cannot be found. This
            // has to precede the reply, which carries the session's values.
            session->resumeOffset = session->bytesDone = host_.fileSize(session->localPath).value_or(0);
        }
    }
    sendToMedium(*session, accepted);
    session = find(number);
    if (session == nullptr) {
        return;
    }
    if (!accepted) {
        removeTransfer(number);
        return;
    }
    openStatusWindow(*session);
}

// The medium is told before the removal, because the reply is made from the session.
void FileTransferManager::denyTransfer(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    if (session->acceptWindow != kNoWindow) {
        host_.killWindow(std::exchange(session->acceptWindow, kNoWindow));
    }
    sendToMedium(*session, false);
    removeTransfer(number);
}

// Starts the same session over under a new number. Events that still carry the old number no
// longer find it, while the context menus go on working because their cookies hold the session's
// address and not its number.
void FileTransferManager::resendTransfer(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    const std::int32_t renumbered = nextNumber_++;
    // Renumbered before the medium is called, so that an event it sends during the query already
    // finds the session.
    session->restartAs(renumbered, host_.now());
    host_.updateControls(session->statusWindow, session->statusFill(TransferSession::FillMode::resend,
                                                                    host_.localTime(session->startTime)));
    sdk::TransferQuery query{session->connection,
                             renumbered,
                             0,
                             sdk::kTransferUnanswered,
                             0,
                             session->medium.c_str(),
                             session->contactString ? session->contactString->c_str() : nullptr};
    toMedium(port_, sdk::ConnectCode::transferQuery, &query);
    // The answer in the query is not looked at; what counts is that the transfer is still there
    // under its new number.
    if (TransferSession* after = find(renumbered)) {
        sendToMedium(*after, true);
    }
}

// Tells the medium and changes nothing here; windows, list entry and session stay until a caller
// closes the transfer or an event does.
void FileTransferManager::cancelTransfer(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    sdk::TransferEvent cancel{session->connection,         number,  session->medium.c_str(),
                              sdk::kTransferCancel.data(), nullptr, 0};
    toMedium(port_, sdk::ConnectCode::transferCancel, &cancel);
}

void FileTransferManager::killWindows(TransferSession& session) {
    for (int* window : {&session.statusWindow, &session.acceptWindow, &session.sendWindow}) {
        if (*window != kNoWindow) {
            host_.killWindow(std::exchange(*window, kNoWindow));
        }
    }
}

// Sends no word to the medium; a caller that wants the transfer stopped there cancels it first.
// The windows go first, since their numbers are lost with the session.
void FileTransferManager::closeTransfer(std::int32_t number) {
    if (TransferSession* session = find(number)) {
        killWindows(*session);
        removeTransfer(number);
    }
}

// Unknown numbers are ignored, so a second removal does no harm. The session lives until this
// method returns, which keeps its menus in existence while the list entry that points to them is
// taken out.
void FileTransferManager::removeTransfer(std::int32_t number) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& session) { return session->number == number; });
    if (found == transfers_.end()) {
        return;
    }
    // Out of the list first, so that nothing the host does meanwhile finds it half removed.
    std::unique_ptr<TransferSession> session = std::move(*found);
    transfers_.erase(found);
    if (session->pendingAlert != kNoAlert) {
        host_.cancelAlert(std::exchange(session->pendingAlert, kNoAlert));
    }
    if (session->listEntry != kNoEntry) {
        std::int32_t entry = std::exchange(session->listEntry, kNoEntry);
        requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                    static_cast<std::int32_t>(sdk::ListOperation::remove),
                    reinterpret_cast<std::intptr_t>(&entry));
        EntryItem group;
        group.item.entryId = groupEntry_;
        const std::intptr_t left =
            requestList(static_cast<std::int32_t>(sdk::ListCode::countChildren), sdk::kCountChildren,
                        reinterpret_cast<std::intptr_t>(&group.item));
        // The group goes with its last transfer. Its id is reset before the request, so that
        // ensureGroup builds a new group for the next one.
        if (left == 0 && groupEntry_ != kNoEntry) {
            std::int32_t groupId = std::exchange(groupEntry_, kNoEntry);
            requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                        static_cast<std::int32_t>(sdk::ListOperation::remove),
                        reinterpret_cast<std::intptr_t>(&groupId));
        }
    }
}

// Reads the name and description while the send window still exists, then takes the size, replies
// to the medium and swaps the send window for the status window.
void FileTransferManager::sendFromWindow(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr || session->sendWindow == kNoWindow) {
        return;
    }
    session->localPath = host_.sendWindowText(session->sendWindow, "filesend_filename");
    session->description = host_.sendWindowText(session->sendWindow, "filesend_description");
    session->takeLocalSize(host_.fileSize(session->localPath));
    sendToMedium(*session, true);
    session = find(number);
    if (session == nullptr) {
        return;
    }
    // Checked again, since the window may have been closed while the medium was working.
    if (session->sendWindow != kNoWindow) {
        host_.killWindow(std::exchange(session->sendWindow, kNoWindow));
    }
    openStatusWindow(*session);
}

// The medium hears of it first and may end the transfer itself, hence the fresh lookup before the
// rest is cleared away.
void FileTransferManager::cancelSendWindow(std::int32_t number) {
    cancelTransfer(number);
    if (TransferSession* session = find(number)) {
        killWindows(*session);
        removeTransfer(number);
    }
}

void FileTransferManager::onMenuCommand(std::int32_t number, std::int32_t command) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    // The low 16 bits select the command, so 0x20003 is treated as 3.
    switch (command & kCommandMask) {
        case kCommandClose:
            // Cancelling comes first because it takes the connection and medium from the session
            // that closing removes.
            cancelTransfer(number);
            closeTransfer(number);
            break;
        case kCommandExecute:
            if (!session->localPath.empty()) {
                host_.shellOpen(session->localPath, {});
            }
            break;
        case kCommandOpenFolder:
            if (!session->localPath.empty()) {
                host_.shellOpen(kExplorer, kSelectInFolder + quoteArgument(session->localPath));
            }
            break;
        default:
            break;
    }
}

void FileTransferManager::onEntryActivated(std::int32_t number) {
    TransferSession* session = find(number);
    if (session == nullptr) {
        return;
    }
    switch (entryClick(*session)) {
        case EntryClick::showAccept:
            host_.showWindow(session->acceptWindow);
            break;
        case EntryClick::showSend:
            host_.showWindow(session->sendWindow);
            break;
        case EntryClick::toggleStatus:
            host_.toggleMinimize(session->statusWindow);
            break;
        case EntryClick::nothing:
            break;
    }
}

void FileTransferManager::onAlertOpened(std::int32_t number) {
    TransferSession* session = find(number);
    if (session != nullptr && session->acceptWindow != kNoWindow) {
        // The opened alert has done its work, so its id is dropped without a cancel. This precedes
        // showing the window, as onAcceptWindowShown would otherwise still find an alert to
        // cancel.
        session->pendingAlert = kNoAlert;
        host_.showWindow(session->acceptWindow);
    }
}

// Once the window has been shown by some other route, such as a click on the list entry, the
// waiting alert is withdrawn.
void FileTransferManager::onAcceptWindowShown(std::int32_t number) {
    TransferSession* session = find(number);
    if (session != nullptr && session->pendingAlert != kNoAlert) {
        host_.cancelAlert(std::exchange(session->pendingAlert, kNoAlert));
    }
}

void FileTransferManager::onStatusWindowShown(std::int32_t number, bool shown) {
    TransferSession* session = find(number);
    if (session != nullptr && session->listEntry != kNoEntry) {
        EntryItem update = windowShownUpdate(session->listEntry, shown);
        requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                    static_cast<std::int32_t>(sdk::ListOperation::update),
                    reinterpret_cast<std::intptr_t>(&update.item));
    }
}

// Progress events update the figures and return early; other kinds go to the session as status
// events. The first change to complete also swaps the menu, starts the virus program if set and
// may close the transfer.
std::intptr_t FileTransferManager::onTransferEvent(const sdk::TransferEvent& event) {
    TransferSession* session = find(event.transferId);
    if (session == nullptr || event.kind == nullptr) {
        return 0;
    }
    const std::int32_t number = session->number;
    if (base::equalsFolded(event.kind, sdk::kTransferProgress)) {
        const auto progress = session->onProgress(event.delta, host_.now(), host_.localTime(host_.now()));
        host_.updateControls(session->statusWindow, progress.updates);
        // The list is asked to redraw when the percentage moved, not for each block of data.
        if (progress.percentChanged) {
            updateListText(*session);
        }
        return 0;
    }
    const StatusWord before = session->status;
    host_.updateControls(session->statusWindow, session->onStatusEvent(event.kind, event.text));
    // Passes once, on the step into complete. A repeated completion event stops here and does not
    // start the virus program again.
    if (session->status != StatusWord::complete || before == StatusWord::complete) {
        return 0;
    }
    if (session->listEntry != kNoEntry) {
        EntryItem update = completeUpdate(session->listEntry, session->doneMenu.get());
        requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                    static_cast<std::int32_t>(sdk::ListOperation::update),
                    reinterpret_cast<std::intptr_t>(&update.item));
    }
    session = find(number);
    const TransferSettings settings = settings_();
    if (session != nullptr && settings.virusCheck && session->incoming && !settings.virusProgram.empty()) {
        host_.shellOpen(settings.virusProgram, quoteArgument(session->localPath));
    }
    // Looked up once more, because starting the program may have ended the transfer.
    if (find(number) != nullptr && settings.closeOnComplete) {
        closeTransfer(number);
    }
    return 0;
}

std::intptr_t FileTransferManager::onTransferInfo(const sdk::TransferInfo& info) {
    if (TransferSession* session = find(info.transferId)) {
        host_.updateControls(session->statusWindow, session->onInfo(info));
    }
    return 0;
}

// What the result means depends on the request: the new entry's id for an add, the number of
// children for a count.
std::intptr_t FileTransferManager::requestList(std::int32_t code, std::int32_t operation,
                                               std::intptr_t argument) {
    sdk::ListRequest request{listId_, operation, argument, 0};
    return port_.request(sdk::Component::list, code, sdk::kHostInstance, &request);
}

void FileTransferManager::ensureGroup() {
    if (groupEntry_ != kNoEntry) {
        return;
    }
    EntryItem group = groupAddItem();
    groupEntry_ = static_cast<std::int32_t>(requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                                                        static_cast<std::int32_t>(sdk::ListOperation::add),
                                                        reinterpret_cast<std::intptr_t>(&group.item)));
    // The parent field is read after the add, where it serves as the id for expanding the group
    // and differs in role from the entry id returned above.
    if (settings_().expandGroup && group.item.parent != kNoEntry) {
        EntryItem expand = groupExpandedUpdate(group.item.parent);
        requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                    static_cast<std::int32_t>(sdk::ListOperation::update),
                    reinterpret_cast<std::intptr_t>(&expand.item));
    }
}

// Needs ensureGroup to have run, because the group's id becomes the parent. The new id is stored
// through a fresh lookup, as the transfer may have ended during the request.
void FileTransferManager::addListEntry(TransferSession& session) {
    const std::int32_t number = session.number;
    EntryItem entry = transferAddItem(session, groupEntry_, session.listEntryText());
    const auto id = static_cast<std::int32_t>(requestList(static_cast<std::int32_t>(sdk::ListCode::items),
                                                          static_cast<std::int32_t>(sdk::ListOperation::add),
                                                          reinterpret_cast<std::intptr_t>(&entry.item)));
    if (TransferSession* after = find(number)) {
        after->listEntry = id;
    }
}

std::intptr_t SDK_CALL FileTransferManager::menuCallback(std::intptr_t, std::intptr_t, const char* event,
                                                         sdk::MenuNode*, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    if (cookie == nullptr) {
        return 0;
    }
    switch (sdk::menuEventNamed(event)) {
        case sdk::MenuEvent::select:
            for (FileTransferManager* manager : liveManagers()) {
                for (const auto& session : manager->transfers_) {
                    // The cookie's address is compared and never followed, so a cookie whose
                    // session is gone simply matches nothing.
                    if (session.get() == cookie->context) {
                        manager->onMenuCommand(session->number, cookie->command);
                        // Returns at once, since the command may have removed the session from the
                        // vector being walked.
                        return 0;
                    }
                }
            }
            return 0;
        case sdk::MenuEvent::destroy:
            // The cookie belongs to its menu item and is freed here, when the chain is destroyed.
            delete cookie;
            return 0;
        default:
            return 0;
    }
}

}  // namespace talk::transfer
