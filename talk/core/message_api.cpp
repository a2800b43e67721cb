// The message API: what media other than the engine ask of `talk` (codes 20 to 81) to open
// connections and windows, deliver lines and notices, and register aliases and listeners.

#include <ctime>

#include "base/ascii.h"
#include "richtext/markup/markup_plain.h"
#include "sdk/event_codes.h"
#include "sdk/message_api.h"
#include "sdk/window_address.h"
#include "talk/core/log/log_path.h"
#include "talk/core/log/mass_message_log.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"
#include "talk/core/window/outgoing_line.h"

namespace talk {
namespace {

using sdk::TalkCode;

/// A typing icon or status text falls back after a minute.
constexpr int kTypingSlideTime = 60000;

// The caller's block for adding and removing an edit alias. Adding reads the other fields and
// writes the new id back into it; removing reads only the id. The order and types of the fields
// are shared with the caller and must not change.
struct AliasRegistration {
    std::int32_t word;
    std::int32_t id;
    const char* command;
    sdk::ToolkitCallback callback;
    void* context;
};

// The caller's block for broadcast listeners, used like the one above: the id is written when a
// listener is added and read when it is removed. The word is not read here but keeps the fields
// after it in place.
struct ListenerRequest {
    std::int32_t word;
    std::int32_t id;
    sdk::ToolkitCallback callback;
    void* context;
};

// The caller's block for sending a line into a window. The word and the reserved field are not
// read, yet they must stay, as they fix where the fields after them lie.
struct SendIntoWindowRequest {
    std::int32_t word;
    const char* mediumName;
    std::int32_t connectionId;
    const char* contactName;
    std::int32_t reserved;
    const char* text;
};

// Any number other than kFindByName selects the entry by itself, and the name is then ignored.
// When finding by name, a null name means the console, so callers that must not reach the console
// have to test the name themselves.
WindowEntry* entryFor(ConnectionGroup& group, int listEntry, const char* name) {
    if (listEntry != sdk::kFindByName) {
        return group.findEntryByNumber(listEntry);
    }
    return group.findWindow(name != nullptr ? std::string_view(name) : kConsoleName);
}

// Gives null both for a missing entry and for an entry that has no window yet, so callers need a
// single test. The cast is unchecked and relies on the entries' windows being message windows.
MessageWindow* windowOf(WindowEntry* entry) {
    return entry != nullptr ? static_cast<MessageWindow*>(entry->window.get()) : nullptr;
}

/// The information line of the multiple-recipients window: "A.", "A and B.", "A, B, and C.".
std::string recipientsLine(const std::vector<std::string>& names) {
    std::string line = "This is a special window; it's contents will be delivered to ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        if (last && names.size() > 1) {
            line += "and ";
        }
        line += names[i];
        // The comma depends on the whole count, not on the position. Two names give "A " and then
        // "and B."; three give "A, ", "B, " and then "and C.".
        line += last ? "." : names.size() >= 3 ? ", " : " ";
    }
    return line;
}

}  // namespace

// Control names are compared without regard to case, and a name other than the three below does
// nothing. Both the status request and its null control name end here, so the caller does not test
// the name.
void TalkCore::setStatusIcon(int toolkitWindow, const char* control, const char* value) {
    if (control == nullptr) {
        return;
    }
    if (base::equalsFolded(control, "typing_icon")) {
        sdk::SlideRequest slide{value, "off", kTypingSlideTime, 0};
        toolkit_.send(toolkitWindow, control, "setSlide", &slide);
    } else if (base::equalsFolded(control, "encrypted_icon")) {
        // Unlike the typing icon, this one is sent with a time of 0 instead of the minute.
        sdk::SlideRequest slide{value, "off", 0, 0};
        toolkit_.send(toolkitWindow, control, "setSlide", &slide);
        // A null value counts as not on, which empties the tooltip.
        const bool on = value != nullptr && base::equalsFolded(value, "on");
        toolkit_.send(toolkitWindow, control, "setTooltip", on ? "SealChat: 128-bit Secured." : "");
    } else if (base::equalsFolded(control, "status")) {
        // A text is sent with an empty text to follow it after the minute, while a null value
        // empties the control at once.
        if (value != nullptr) {
            sdk::TimedText text{value, "", kTypingSlideTime};
            toolkit_.send(toolkitWindow, control, "setTextStruct", &text);
        } else {
            toolkit_.send(toolkitWindow, control, "setText", "");
        }
    }
}

// Walks all controls and updates the edit controls whose owner belongs to this window. A window
// without an edit control is left as it is.
void TalkCore::enableEditBar(MessageWindow& window, const sdk::EditCapabilities& bar) {
    for (const auto& control : controls_) {
        if (control->kind == richtext::ControlKind::Edit && control->owner->window() == &window) {
            control->editBox->updateEditBar(bar);
        }
    }
}

// Returns 0 when the mass messaging connection has no group, otherwise the number of the new
// entry. The request's toolkitWindow is filled in only when a window was really made, so the
// number alone does not prove that there is one.
std::intptr_t TalkCore::openMultipleRecipients(sdk::MultipleRecipientsRequest& request) {
    ConnectionGroup* group = nullptr;
    for (const auto& record : dispatcher_.groups()) {
        if (record.connectionId == kMassMessagingConnection) {
            group = record.group.get();
            break;
        }
    }
    if (group == nullptr) {
        return 0;
    }
    // Made behind the gate: relays that arrive meanwhile find the window finished.
    const RelayGate::Hold hold(gate_);
    const int number = group->addEntry("Multiple Recipients", WindowType::MultipleRecipients).number;
    auto* window = windowOf(group->giveWindow(number));
    if (window == nullptr) {
        return number;
    }
    std::vector<std::string> names;
    std::vector<MessageWindow::Recipient> recipients;
    sdk::forEachInChain<const sdk::RecipientRecord>(request.recipients, [&](const sdk::RecipientRecord* to) {
        if (to != nullptr) {
            // Null names become empty strings, so that each record adds one element to both lists.
            names.push_back(to->displayName != nullptr ? to->displayName : "");
            recipients.push_back(
                {to->connectionId, to->mediumId, to->windowName != nullptr ? to->windowName : ""});
        }
    });
    // The recipients are set before the information line is added. The names for that line were
    // gathered separately, so moving the list away does not affect it.
    window->setRecipients(std::move(recipients));
    auto record = std::make_unique<MessageRecord>();
    record->time = static_cast<std::int64_t>(std::time(nullptr));
    record->text = recipientsLine(names);
    record->code = sdk::EventCode::information;
    window->addMessage(std::move(record));
    request.toolkitWindow = window->toolkitWindow();
    return number;
}

// Takes one of two ways. If the recipient has an open window on this connection and medium, the
// record is added to it and nothing else happens here. Otherwise the window's saved settings
// decide whether the line is formatted, stripped of markup and appended to the log file. An empty
// window name does nothing.
void TalkCore::sendMassMessage(int mediumId, int connectionId, const std::string& windowName,
                               sdk::EventCode code, const std::string& text, const std::string& sender) {
    if (windowName.empty()) {
        return;
    }
    auto record = std::make_unique<MessageRecord>();
    record->time = static_cast<std::int64_t>(std::time(nullptr));
    record->text = text;
    record->textLength = static_cast<int>(text.size());
    record->code = code;
    record->nick = sender;
    for (const auto& group : dispatcher_.groups()) {
        if (group.connectionId != connectionId || group.mediumId != mediumId) {
            continue;
        }
        for (const auto& entry : group.group->entries()) {
            MessageWindow* window = windowOf(entry.get());
            if (window != nullptr && base::equalsFolded(window->windowName(), windowName)) {
                // The record is given away here, so the function must return at once; the log path
                // below still reads it.
                window->addMessage(std::move(record));
                return;
            }
        }
    }
    // The settings are looked up by window name, as there is no window object to ask.
    const settings::WindowSettingsFile saved(*ini_, windowName);
    const log::SavedChoices choices = log::savedChoices(saved);
    if (!log::recipientLogs(choices, settings_, mediumId)) {
        return;
    }
    // The formatter reads a host medium's HTML itself, as it does for any record not yet prepared.
    const text::FormattedLine line =
        text::formatEvent(*record, mediumId, text::switchFromChoice(choices.textFormatting),
                          text::switchFromChoice(choices.timeStamps), format_);
    // One constant serves both calls below, so that the directories created are those the path
    // names. With the type subdirectory on, the file lies in "Query".
    constexpr std::string_view kTypeDirectory = "Query";
    log::createLogDirectories(settings_, mediumId, kTypeDirectory);
    const std::string path =
        log::buildLogPath(log::logDirectory(settings_, mediumId, kTypeDirectory), windowName);
    // The clock function may be unset, and calling an empty one would throw; the block then
    // carries a default time.
    const base::CivilTime now = format_.localTime ? format_.localTime(record->time) : base::CivilTime{};
    log::appendMassMessageLog(path,
                              log::massMessageBlock(windowName, richtext::stripMarkup(line.line, true), now));
}

// The code alone decides what type the block is cast to, and nothing checks it, so a case must use
// the structure its callers fill in. The meaning of the result also depends on the code: an entry
// number, a new id, 0, or -1 where a case reports that it found nothing to act on.
std::intptr_t TalkCore::handleMessageApi(int code, void* block) {
    if (block == nullptr) {
        // Without a block these two codes answer -1 and the others 0.
        return static_cast<TalkCode>(code) == TalkCode::buddyIcon ||
                       static_cast<TalkCode>(code) == TalkCode::sendIntoWindow
                   ? -1
                   : 0;
    }
    // Collects the groups in the dispatcher's order before anything is done with them, so the
    // loops below walk a list of their own and not the dispatcher's. The pointers do not own the
    // groups.
    const auto matching = [&](int connection, int medium) {
        std::vector<ConnectionGroup*> groups;
        for (const auto& record : dispatcher_.groups()) {
            if (record.connectionId == connection && record.mediumId == medium) {
                groups.push_back(record.group.get());
            }
        }
        return groups;
    };
    // Looks only in the first group with this connection and medium. The result is null when there
    // is no such group, entry or window, and each caller has to allow for that.
    const auto addressed = [&](const sdk::WindowAddress& address) -> MessageWindow* {
        for (const auto& record : dispatcher_.groups()) {
            if (record.connectionId == address.connectionId && record.mediumId == address.mediumId) {
                return windowOf(entryFor(*record.group, address.listEntry, address.windowName));
            }
        }
        return nullptr;
    };

    switch (static_cast<TalkCode>(code)) {
        case TalkCode::connectionUp: {
            const auto* up = static_cast<const sdk::ConnectionUpRequest*>(block);
            const auto groups = matching(up->connectionId, up->mediumId);
            // A connection that already has a group is a reconnect: the group and its windows are
            // used again, and the nick, name and template in the request are not read. Only the
            // console's byte counters and timer start afresh.
            if (!groups.empty()) {
                groups.front()->setConnected(true);
                if (MessageWindow* console = windowOf(groups.front()->console())) {
                    console->resetByteCounters();
                    console->startTimer();
                }
                return 0;
            }
            ConnectionGroup& group = dispatcher_.addGroup(up->connectionId, up->mediumId);
            group.setOwnNick(optionalText(up->ownNick));
            group.setEngineNumber(up->engineNumber);
            // Named before the console is built: its settings and its log are kept under the
            // connection's name. Named again once it stands, which shows the name in it.
            group.setConnectionName(optionalText(up->connectionName));
            // A record that carries nothing but the connection is enough to make the group build
            // its console when it is routed.
            auto first = std::make_unique<MessageRecord>();
            first->connection = up->connectionId;
            // The console is built from the medium's own template when it names one.
            consoleTemplate_ = optionalText(up->consoleTemplate);
            group.route(std::move(first));
            // The template is set only for the duration of the route call. Left in place, it would
            // still be there for windows built later.
            consoleTemplate_.reset();
            group.setConnectionName(optionalText(up->connectionName));
            return 0;
        }
        case TalkCode::connectionDown: {
            const auto* down = static_cast<const sdk::ConnectionDownRequest*>(block);
            // The group stays in the dispatcher, which is how a later connectionUp finds it and
            // takes the reconnect branch.
            for (ConnectionGroup* group : matching(down->connectionId, down->mediumId)) {
                group->setConnected(false);
                if (MessageWindow* console = windowOf(group->console())) {
                    console->stopTimer();
                }
            }
            return 0;
        }
        case TalkCode::incomingMessage:
        case TalkCode::ownMessage:
        case TalkCode::incomingAction:
        case TalkCode::ownAction: {
            const auto* item = static_cast<const sdk::MessageApiImItem*>(block);
            const bool own = static_cast<TalkCode>(code) == TalkCode::ownMessage ||
                             static_cast<TalkCode>(code) == TalkCode::ownAction;
            // Incoming and own actions share one event code. What still tells them apart here is
            // the nick chosen below and the sound event fired at the end.
            const sdk::EventCode event =
                static_cast<TalkCode>(code) == TalkCode::incomingMessage ? sdk::EventCode::incomingMessage
                : static_cast<TalkCode>(code) == TalkCode::ownMessage    ? sdk::EventCode::ownMessage
                                                                         : sdk::EventCode::action;
            for (ConnectionGroup* group : matching(item->connectionId, item->mediumId)) {
                WindowEntry* entry = entryFor(*group, item->listEntry, item->windowName);
                MessageWindow* window = windowOf(entry);
                // Finding by name with a null name would yield the console, and a message must not
                // land there for want of a name. The break ends the search through the remaining
                // groups as well.
                if (window == nullptr ||
                    (item->listEntry == sdk::kFindByName && item->windowName == nullptr)) {
                    break;
                }
                auto record = std::make_unique<MessageRecord>();
                record->time = static_cast<std::int64_t>(std::time(nullptr));
                // A given sender wins. Without one, an own line takes the connection's own nick
                // and an incoming line takes the window's name, which suits a query named after
                // the other person.
                record->nick = item->sender != nullptr ? optionalText(item->sender)
                               : own                   ? group->ownNick()
                                                       : optionalText(item->windowName);
                record->setTextBytes(item->text, item->textLength);
                record->textLength = item->textLength;
                record->code = event;
                record->prepared = item->prepared != 0;
                record->utf8 = item->utf8 != 0;
                // These three are read before the line is added, so the event below rests on the
                // window as it was before this message and not on what adding it changed.
                const WindowType type = window->type();
                const bool sounds = !window->soundsOff() && !window->emoticonSoundPlayed();
                const bool focused = window->editFocused();
                window->addMessage(std::move(record));
                // An own message fires no event here, but an own action does. The same test
                // silences a window whose sounds are off.
                if (static_cast<TalkCode>(code) == TalkCode::ownMessage || !sounds) {
                    continue;
                }
                const bool query = type == WindowType::Query;
                if (static_cast<TalkCode>(code) == TalkCode::ownAction) {
                    fireEvent(query ? "Message: IM Outbound" : "Message: Chat Outbound");
                } else if (query) {
                    // An incoming line or action chooses by window type and focus. In a query
                    // without focus it fires "Message: IM Inbound (out of focus)"; in a focused
                    // channel, "Message: Chat Inbound (in focus)".
                    fireEvent(focused ? "Message: IM Inbound (in focus)"
                                      : "Message: IM Inbound (out of focus)");
                } else {
                    fireEvent(focused ? "Message: Chat Inbound (in focus)"
                                      : "Message: Chat Inbound (out of focus)");
                }
            }
            return 0;
        }
        case TalkCode::notice: {
            const auto* notice = static_cast<const sdk::NoticeRequest*>(block);
            for (ConnectionGroup* group : matching(notice->connectionId, notice->mediumId)) {
                // A window name that starts with byte 0xFF is passed over. The cast is needed
                // because a plain char may be signed and would then compare as -1, never as 255.
                if (notice->windowName != nullptr &&
                    static_cast<unsigned char>(notice->windowName[0]) == 0xFF) {
                    continue;
                }
                if (MessageWindow* window =
                        windowOf(entryFor(*group, notice->listEntry, notice->windowName))) {
                    auto record = std::make_unique<MessageRecord>();
                    record->time = static_cast<std::int64_t>(std::time(nullptr));
                    // A null window name addresses the console when finding by name, and the nick
                    // then becomes the console's name to match.
                    record->nick =
                        std::string(notice->windowName != nullptr ? notice->windowName : kConsoleName);
                    record->text = optionalText(notice->text);
                    record->prepared = notice->prepared != 0;
                    record->code = sdk::EventCode::information;
                    window->addMessage(std::move(record));
                }
            }
            return 0;
        }
        case TalkCode::openMessageWindow:
        case TalkCode::openChatWindow: {
            const bool chat = static_cast<TalkCode>(code) == TalkCode::openChatWindow;
            // Both pointers view the same block, and only the one that matches chat may be read.
            // Each use below therefore chooses by chat first.
            const auto* query = static_cast<const sdk::QueryWindowRequest*>(block);
            const auto* channel = static_cast<const sdk::ChatWindowRequest*>(block);
            const int connection = chat ? channel->connectionId : query->connectionId;
            const int medium = chat ? channel->mediumId : query->mediumId;
            const char* name = chat ? channel->windowName : query->windowName;
            const auto groups = matching(connection, medium);
            if (groups.empty() || name == nullptr) {
                // A failure is 0 for a chat window but -1 for a query window, so the two cannot
                // share one value.
                return chat ? 0 : -1;
            }
            ConnectionGroup& group = *groups.front();
            // Held from before the entry is added until the case returns, so that members, buddy
            // string and edit bar are all in place before relays reach the window.
            const RelayGate::Hold hold(gate_);
            const int number = group.addEntry(name, chat ? WindowType::Channel : WindowType::Query).number;
            if (auto* window = windowOf(group.giveWindow(number))) {
                if (chat) {
                    // The request is also the answer: the new window's toolkit number is written
                    // back into the caller's block, which is why the const is cast away. It stays
                    // untouched if no window was made.
                    const_cast<sdk::ChatWindowRequest*>(channel)->toolkitWindow = window->toolkitWindow();
                    if (window::NickList* members = window->nickList()) {
                        sdk::forEachInChain<const sdk::NickRecord>(
                            channel->members, [&](const sdk::NickRecord* nick) {
                                if (nick != nullptr) {
                                    members->add(nickDescriptionOf(*nick));
                                }
                            });
                    }
                } else {
                    const_cast<sdk::QueryWindowRequest*>(query)->toolkitWindow = window->toolkitWindow();
                    window->setBuddyString(query->buddyString);
                }
                // The medium's own formatting replaces what the window's kind started with.
                enableEditBar(*window, chat ? channel->editBar : query->editBar);
            }
            return number;
        }
        case TalkCode::byteCounts: {
            const auto* counts = static_cast<const sdk::ByteCountRequest*>(block);
            if (MessageWindow* window = addressed(counts->window)) {
                // Zero means no change, so a request can update one counter and leave the other
                // alone. It cannot set a counter back to zero; connectionUp does that for the
                // console.
                if (counts->bytesReceived != 0) {
                    window->setBytesReceived(counts->bytesReceived);
                }
                if (counts->bytesSent != 0) {
                    window->setBytesSent(counts->bytesSent);
                }
            }
            return 0;
        }
        case TalkCode::bringToFront:
            if (MessageWindow* window = addressed(static_cast<const sdk::WindowRequest*>(block)->window)) {
                window->bringToFront();
            }
            return 0;
        case TalkCode::closeWindowConsole:
            if (MessageWindow* window = addressed(static_cast<const sdk::WindowRequest*>(block)->window)) {
                window->closeConsole();
            }
            return 0;
        case TalkCode::toggleVisibility:
            if (MessageWindow* window = addressed(static_cast<const sdk::WindowRequest*>(block)->window)) {
                toolkit_.send(window->toolkitWindow(), nullptr, "toggleVisible", std::intptr_t{0});
            }
            return 0;
        case TalkCode::closeConsole: {
            // This block is two bare 32-bit words, the connection first and the medium second.
            const auto* words = static_cast<const std::int32_t*>(block);
            for (ConnectionGroup* group : matching(words[0], words[1])) {
                if (MessageWindow* console = windowOf(group->console())) {
                    console->closeConsole();
                }
            }
            return 0;
        }
        case TalkCode::awayState: {
            const auto* away = static_cast<const sdk::AwayStateRequest*>(block);
            // Any state other than away counts as being back, which turns the slide off and
            // empties the tooltip. The tooltip is also emptied when no away message came along, so
            // an older message does not linger.
            const bool isAway = away->state == sdk::AwayState::away;
            for (ConnectionGroup* group : matching(away->connectionId, away->mediumId)) {
                group->setAway(isAway);
                if (MessageWindow* console = windowOf(group->console())) {
                    sdk::SlideRequest slide{isAway ? "on" : "off", nullptr, 0, 0};
                    toolkit_.send(console->toolkitWindow(), "away", "setSlide", &slide);
                    toolkit_.send(console->toolkitWindow(), "away", "setTooltip",
                                  isAway && away->awayMessage != nullptr ? away->awayMessage : "");
                }
            }
            return 0;
        }
        case TalkCode::statusIcons: {
            const auto* status = static_cast<const sdk::StatusIconRequest*>(block);
            for (ConnectionGroup* group : matching(status->connectionId, status->mediumId)) {
                // The same 0xFF rule as for notices.
                if (status->windowName != nullptr &&
                    static_cast<unsigned char>(status->windowName[0]) == 0xFF) {
                    continue;
                }
                if (MessageWindow* window =
                        windowOf(entryFor(*group, status->listEntry, status->windowName))) {
                    setStatusIcon(window->toolkitWindow(), status->controlName, status->value);
                }
            }
            return 0;
        }
        case TalkCode::buddyIcon: {
            const auto* icon = static_cast<const sdk::BuddyIconRecord*>(block);
            MessageWindow* window = addressed(icon->window);
            if (window == nullptr) {
                return -1;
            }
            takeBuddyIcon(*window, *icon);
            return 0;
        }
        case TalkCode::editBar: {
            const auto* bar = static_cast<const sdk::EditBarRequest*>(block);
            if (MessageWindow* window = addressed(bar->window)) {
                enableEditBar(*window, bar->editBar);
            }
            return 0;
        }
        case TalkCode::nickNames: {
            const auto* names = static_cast<const sdk::NickNamesRequest*>(block);
            MessageWindow* window = addressed(names->window);
            // Null covers both a missing window and a window that has no nick list, and either way
            // the request is answered with 0.
            window::NickList* members = window != nullptr ? window->nickList() : nullptr;
            if (members == nullptr) {
                return 0;
            }
            // Clearing is handled before the walk because it needs no names; the chain is not
            // read.
            if (names->operation == sdk::NickNamesOperation::clear) {
                members->clear();
                return 0;
            }
            sdk::forEachInChain<const char>(names->names, [&](const char* nick) {
                if (nick == nullptr) {
                    return;
                }
                switch (names->operation) {
                    case sdk::NickNamesOperation::add:
                        members->addName(nick);
                        break;
                    case sdk::NickNamesOperation::remove:
                        members->remove(nick);
                        break;
                    // Operations other than add, remove and clear toggle each name.
                    default:
                        members->toggle(nick);
                        break;
                }
            });
            return 0;
        }
        case TalkCode::openMultipleRecipients:
            return openMultipleRecipients(*static_cast<sdk::MultipleRecipientsRequest*>(block));
        case TalkCode::webcamFrameRequest:
        case TalkCode::webcamFrameRelease:
        case TalkCode::webcamHasCaptureWindow:
        case TalkCode::webcamShowDialog:
        case TalkCode::webcamAddViewer:
        case TalkCode::webcamRemoveViewer:
        case TalkCode::webcamRemoteFrame:
        case TalkCode::webcamDriverPresent:
            // The block is handed on with its type still unknown here; webcamRequest has to cast
            // it by the code.
            return webcamRequest(static_cast<TalkCode>(code), block);
        case TalkCode::addEditAlias: {
            auto* registration = static_cast<AliasRegistration*>(block);
            // Edit and keyboard aliases draw their ids from one counter, so an id given to one
            // kind is not given to the other. The id goes back both in the caller's block and as
            // the result.
            EditAlias alias{registration->word, nextAliasId_++, optionalText(registration->command),
                            registration->callback, registration->context};
            registration->id = alias.id;
            editAliases_.push_back(std::move(alias));
            return registration->id;
        }
        case TalkCode::removeEditAlias: {
            const auto* registration = static_cast<const AliasRegistration*>(block);
            for (auto it = editAliases_.begin(); it != editAliases_.end(); ++it) {
                if (it->id == registration->id) {
                    // Moved out and erased before the callback runs. The callback may add or
                    // remove aliases itself, which could invalidate the iterator, and by then this
                    // alias can no longer be found. The pointer it receives is to this local copy
                    // and is valid only during the call.
                    EditAlias alias = std::move(*it);
                    editAliases_.erase(it);
                    if (alias.callback != nullptr) {
                        alias.callback(alias.id, nullptr, "edit_aliasDestroy",
                                       reinterpret_cast<std::intptr_t>(&alias), alias.context);
                    }
                    return 0;
                }
            }
            return -1;
        }
        case TalkCode::addKeyboardAlias: {
            auto* registration = static_cast<sdk::KeyboardAliasRegistration*>(block);
            // The list keeps its own copy of the caller's block. The new id is set in that copy
            // and in the block, so the caller can pass the same block to the removal.
            sdk::KeyboardAliasRegistration alias = *registration;
            alias.aliasId = nextAliasId_++;
            registration->aliasId = alias.aliasId;
            keyboardAliases_.push_back(alias);
            return alias.aliasId;
        }
        case TalkCode::removeKeyboardAlias: {
            const auto* registration = static_cast<const sdk::KeyboardAliasRegistration*>(block);
            const auto found =
                std::find_if(keyboardAliases_.begin(), keyboardAliases_.end(),
                             [&](const auto& alias) { return alias.aliasId == registration->aliasId; });
            if (found == keyboardAliases_.end()) {
                return -1;
            }
            // Copied out before the erase for the same reason as with edit aliases: the destroy
            // callback gets a record that outlives the list element, for the length of the call.
            sdk::KeyboardAliasRegistration alias = *found;
            keyboardAliases_.erase(found);
            if (alias.callback != nullptr) {
                alias.callback(alias.aliasId, 0, "keyboard_aliasDestroy", &alias, alias.context);
            }
            return 0;
        }
        case TalkCode::sendIntoWindow: {
            const auto* send = static_cast<const SendIntoWindowRequest*>(block);
            // The request must name one connection of one medium. The connection -1 and the medium
            // "all" are refused, not spread over several groups.
            if (send->mediumName == nullptr || send->connectionId == -1 ||
                base::equalsFolded(send->mediumName, "all")) {
                return -1;
            }
            ConnectionGroup* group =
                dispatcher_.findGroup(send->connectionId, settings_.mediumId(send->mediumName));
            if (group == nullptr || send->contactName == nullptr || send->text == nullptr) {
                return -1;
            }
            MessageWindow* window = windowOf(group->findWindow(send->contactName));
            if (window == nullptr) {
                return -1;
            }
            // The text goes through submitEditLine, the way of a line submitted in the edit box,
            // so a leading command word is picked out for it. The same text serves as HTML and as
            // plain text and is not escaped.
            richtext::SubmittedLine line;
            line.html = send->text;
            line.plainText = send->text;
            line.command = window::commandWordOf(send->text);
            window->submitEditLine(line);
            return 0;
        }
        case TalkCode::addBroadcastListener: {
            auto* listener = static_cast<ListenerRequest*>(block);
            // Listeners have a counter of their own, so a listener id may equal an alias id; the
            // code of the request tells them apart.
            listener->id = nextListenerId_++;
            listeners_.push_back({listener->id, listener->callback, listener->context});
            return listener->id;
        }
        case TalkCode::removeBroadcastListener: {
            const auto* listener = static_cast<const ListenerRequest*>(block);
            const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                            [&](const BroadcastListener& l) { return l.id == listener->id; });
            if (found == listeners_.end()) {
                return -1;
            }
            // No callback is told of the removal, unlike with the aliases, so a caller that owns
            // the context frees it itself after this returns.
            listeners_.erase(found);
            return 0;
        }
        // A code without a case answers 0, the same as many requests that were carried out, so the
        // result does not show whether a code is known.
        default:
            return 0;
    }
}

}  // namespace talk
