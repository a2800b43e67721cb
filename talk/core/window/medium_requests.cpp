#include "talk/core/window/medium_requests.h"

#include "sdk/medium_requests.h"
#include "sdk/message_api.h"

namespace talk::window {

void MediumRequests::menuCommand(int command, const std::string& nick, HWND owner) {
    sdk::MenuCommandRecord record{};
    record.connectionId = connectionId_;
    record.mediumId = group_.mediumId();
    record.name = nick.c_str();
    record.windowId = entryNumber_;
    record.command = command;
    record.target = name_.c_str();
    record.ownerWindow = owner;
    sdk::HostSender(host_.requests()).send(record, group_.engineNumber());
}

void MediumRequests::toolbarButton(const char* control, bool engineButton, HWND owner) {
    sdk::ToolbarButtonRequest request{};
    request.parentWindow = owner;
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.entryNumber = engineButton ? 0 : entryNumber_;
    request.buttonName = control;
    sdk::HostSender(host_.requests()).send(request, group_.engineNumber());
}

void MediumRequests::sendDroppedFile(const char* path, const std::optional<std::string>& contact) {
    // Only a medium that talk keeps settings for sends files.
    if (path == nullptr || *path == '\0' || host_.settings().logRecord(group_.mediumId()) == nullptr) {
        return;
    }
    const std::string medium = host_.mediumName(group_.mediumId());
    const std::string file = path;
    const std::optional<std::string> ownNick = group_.ownNick();
    const std::string remoteNick = name_;
    const std::optional<std::string> contactString = contact;
    sdk::TransferRecord record{};
    record.connectionId = connectionId_;
    record.accepted = 1;
    record.showSendWindow = 1;
    record.queryFirst = 1;
    record.medium = medium.c_str();
    record.localNick = ownNick ? ownNick->c_str() : nullptr;
    record.remoteNick = remoteNick.c_str();
    record.path = file.c_str();
    record.windowId = entryNumber_;
    record.contactString = contactString ? contactString->c_str() : nullptr;
    // The medium is asked first, which may close the window: nothing of it is used after.
    host_.offerFile(record);
}

void MediumRequests::activateLink(std::string_view kind, std::string_view value, HWND control) {
    // A link of a kind talk does not open itself belongs to the medium; the answer is not used.
    const std::string kindText(kind);
    const std::string valueText(value);
    sdk::LinkClickRequest request;
    request.linkKind = kindText.c_str();
    request.linkValue = valueText.c_str();
    request.controlWindow = control;
    request.ownerEntry = entryNumber_;
    request.ownerConnection = connectionId_;
    sdk::HostSender(host_.requests()).send(request, sdk::kAnyInstance);
}

void MediumRequests::clearBuddyIcon() {
    sdk::ClearBuddyIconRequest request{};
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.entryNumber = entryNumber_;
    request.windowName = name_.c_str();
    sdk::HostSender(host_.requests()).send(request, group_.engineNumber());
}

void MediumRequests::openAccountPreferences(HWND owner) {
    const std::string medium = host_.mediumName(group_.mediumId());
    const std::string profile = group_.mediumId() == kEngineMedium ? group_.connectionName().value_or("")
                                                                   : group_.ownNick().value_or("");
    sdk::ProfileRequest request{};
    request.mediumName = medium.c_str();
    request.profileName = profile.c_str();
    request.parentWindow = owner;
    sdk::HostSender(host_.requests()).send(sdk::ConnectCode::accountPreferences, request, -1);
}

void MediumRequests::openQuery(const std::string& nick) {
    sdk::OpenQueryRequest open{};
    open.connectionId = group_.connectionId();
    open.nick = nick.c_str();
    open.mediumId = group_.mediumId();
    open.openMode = 1;
    open.flag28 = 1;
    sdk::HostSender(host_.requests()).send(open, group_.engineNumber());
}

}  // namespace talk::window
