// The component requests `talk` answers through addCompPtr, the host tables it takes, and the
// list callback of every list it registered.

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "sdk/medium_requests.h"
#include "sdk/menu_node.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"
#include "sdk/transfer_records.h"
#include "sdk/xml_table.h"
#include "talk/core/features/talk_dialog_ids.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"

namespace talk {
namespace {

using sdk::TalkCode;

constexpr const char* kDeclaredEvents[] = {
    "File Transfer: Pending Event",
    "Message: Pending Event",
    "Message: IM Window Creation",
    "Message: IM Inbound (in focus)",
    "Message: IM Inbound (out of focus)",
    "Message: IM Outbound",
    "Message: Chat Inbound (in focus)",
    "Message: Chat Inbound (out of focus)",
    "Message: Chat Outbound",
    "Message: URL",
    "Connection: All Disconnected",
    "Connection: All Connected",
    "Connection: Partially Disconnected",
};

constexpr const char* kSubscribedEvents[] = {"Message: IM Window Creation", "http-complete", "http-error",
                                             "File Transfer: Initial Visibility"};

/// talk's own control types, with the flag the toolkit is given.
constexpr std::pair<const char*, int> kControlTypes[] = {
    {"channels", 1},
    {"scrollup-channels", 1},
    {"scrollbar-channels", 1},
    {"scrolldown-channels", 1},
    {"display", 0},
    {"chat-edit", 0},
    {"webcam", 0},
};

std::intptr_t SDK_CALL toolkitCallback(std::intptr_t first, const char* name, const char* event,
                                       std::intptr_t data, void* context) {
    return context != nullptr
               ? static_cast<TalkCore*>(context)->onToolkitEvent(first, name, event, data, context)
               : 0;
}

/// The requests of the message API, which `TalkCore::handleMessageApi` answers.
constexpr TalkCode kMessageApiCodes[] = {
    TalkCode::connectionUp,
    TalkCode::connectionDown,
    TalkCode::incomingMessage,
    TalkCode::ownMessage,
    TalkCode::notice,
    TalkCode::openMessageWindow,
    TalkCode::awayState,
    TalkCode::incomingAction,
    TalkCode::ownAction,
    TalkCode::statusIcons,
    TalkCode::byteCounts,
    TalkCode::bringToFront,
    TalkCode::closeWindowConsole,
    TalkCode::toggleVisibility,
    TalkCode::buddyIcon,
    TalkCode::editBar,
    TalkCode::openChatWindow,
    TalkCode::nickNames,
    TalkCode::openMultipleRecipients,
    TalkCode::webcamFrameRequest,
    TalkCode::webcamFrameRelease,
    TalkCode::webcamHasCaptureWindow,
    TalkCode::webcamShowDialog,
    TalkCode::webcamAddViewer,
    TalkCode::webcamRemoveViewer,
    TalkCode::webcamRemoteFrame,
    TalkCode::addEditAlias,
    TalkCode::removeEditAlias,
    TalkCode::webcamDriverPresent,
    TalkCode::addKeyboardAlias,
    TalkCode::removeKeyboardAlias,
    TalkCode::closeConsole,
    TalkCode::sendIntoWindow,
    TalkCode::removeBroadcastListener,
    TalkCode::addBroadcastListener,
};

bool isMessageApi(int code) {
    return std::ranges::find(kMessageApiCodes, static_cast<TalkCode>(code)) != std::end(kMessageApiCodes);
}

/// The state of the two modal dialogs: the servers offered, or the join or query mode and text.
struct ChooserState {
    std::vector<std::pair<std::string, int>> servers;  ///< line, connection id
};
struct JoinQueryState {
    bool join = true;
    std::string text;
};

constexpr int kCancelled = -1;
constexpr int kDialogTextCapacity = 1024;

INT_PTR CALLBACK serverChooserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* state = reinterpret_cast<const ChooserState*>(lParam);
        const HWND list = ::GetDlgItem(dialog, IDC_SERVER_LIST);
        for (const auto& [line, connection] : state->servers) {
            const LRESULT index =
                ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), connection);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (LOWORD(wParam) == IDOK) {
        const HWND list = ::GetDlgItem(dialog, IDC_SERVER_LIST);
        const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) {
            ::MessageBoxA(dialog, "Please select a server or cancel", "Please choose", MB_OK);
            return TRUE;
        }
        ::EndDialog(dialog, ::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, kCancelled);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK joinQueryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<JoinQueryState*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<JoinQueryState*>(lParam);
        ::SetWindowTextA(dialog, state->join ? "Join Channel" : "Query");
        ::SetDlgItemTextA(dialog, IDC_JOIN_LABEL,
                          state->join ? "Join Channel (IRC Only)" : "Who do you wish to message (IRC Only)?");
        ::SetDlgItemTextA(dialog, IDOK, state->join ? "Join" : "Talk");
        ::SendDlgItemMessageA(dialog, IDC_JOIN_TEXT, EM_LIMITTEXT, kDialogTextCapacity - 1, 0);
        return TRUE;
    }
    if (message != WM_COMMAND || state == nullptr) {
        return FALSE;
    }
    if (LOWORD(wParam) == IDOK) {
        char text[kDialogTextCapacity]{};
        ::GetDlgItemTextA(dialog, IDC_JOIN_TEXT, text, kDialogTextCapacity);
        if (text[0] == 0) {
            ::MessageBoxA(dialog, state->join ? "Please specify a Channel" : "Please specify a Person",
                          state->join ? "No Channel Entered" : "No Person Entered", MB_OK);
            return TRUE;
        }
        state->text = text;
        ::EndDialog(dialog, 1);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int TalkCore::chooseConnection(bool dcc) {
    int count = 0;
    int chosen = kCancelled;
    ChooserState state;
    for (const auto& record : dispatcher_.groups()) {
        if (record.mediumId != kEngineMedium || !record.group->connected()) {
            continue;
        }
        ++count;
        chosen = record.connectionId;
        state.servers.emplace_back(
            record.group->connectionName().value_or("") + " (" + record.group->ownNick().value_or("") + ")",
            record.connectionId);
    }
    if (count == 0) {
        messageBox(dcc ? "You must be connected to an IRC server.  (IRC-Only feature)"
                       : "You must be connected to a server to use this feature.",
                   "Not Connected.");
        return kCancelled;
    }
    if (count > 1) {
        chosen =
            static_cast<int>(::DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_SERVER_CHOOSER), hostWindow_,
                                               serverChooserDialogProc, reinterpret_cast<LPARAM>(&state)));
    }
    return chosen;
}

void TalkCore::joinOrQueryDialog(bool join) {
    const int connection = chooseConnection(false);
    if (connection == kCancelled) {
        return;
    }
    JoinQueryState state{join, {}};
    if (::DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_JOIN_QUERY), hostWindow_, joinQueryDialogProc,
                          reinterpret_cast<LPARAM>(&state)) != 1) {
        return;
    }
    if (join) {
        if (callbacks_.sendToEngine != nullptr) {
            callbacks_.sendToEngine(connection, std::string(kConsoleName).c_str(),
                                    ("/join " + state.text).c_str());
        }
        return;
    }
    sdk::OpenQueryRecord open{};
    sdk::copyName(open.name, state.text.substr(0, sizeof open.name - 1));
    open.connectionId = connection;
    dispatchPtr(connection, 0, open.name);
}

std::intptr_t TalkCore::dccCommand(int code, void* block) {
    if (block == nullptr) {
        return 0;
    }
    auto* args = static_cast<sdk::DccCommandArgs*>(block);
    int connection = args->connectionId;
    if (args->value == 0) {
        connection = chooseConnection(true);
    }
    if (connection == kCancelled) {
        return 0;
    }
    if (code == static_cast<int>(TalkCode::dccCommand)) {
        sdk::DccCommandArgs copy{args->value, connection};
        request(sdk::Component::dcc, static_cast<std::int32_t>(sdk::DccCode::command), sdk::kHostInstance,
                &copy);
    } else {
        args->connectionId = connection;
        request(sdk::Component::dcc, static_cast<std::int32_t>(sdk::DccCode::commandAnswered),
                sdk::kHostInstance, args);
    }
    return 0;
}

void TalkCore::takeTable(const void* block) {
    const auto* record = static_cast<const sdk::ComponentTableRecord*>(block);
    if (record->table == nullptr) {
        return;
    }
    const std::string_view name = sdk::fieldText(record->name);
    if (base::equalsFolded(name, "toolkit")) {
        toolkit_.take(static_cast<const sdk::ToolkitTable*>(record->table));
        for (const auto& [type, flag] : kControlTypes) {
            toolkit_.registerControlType(type, flag, toolkitCallback, this);
        }
        handlerChain_ = toolkit_.registerHandler(sdk::kToolkitItself, nullptr, "onContainerCreation",
                                                 toolkitCallback, this, handlerChain_);
        toolkit_.registerHandler(sdk::kToolkitItself, nullptr, "onContainerDestroy", toolkitCallback, this,
                                 handlerChain_);
        toolkit_.registerHandler(sdk::kToolkitItself, nullptr, "onXMLParseCompletion", toolkitCallback, this,
                                 handlerChain_);
    } else if (base::equalsFolded(name, "events")) {
        events_.take(static_cast<const sdk::EventsTable*>(record->table));
        for (const char* event : kSubscribedEvents) {
            events_.subscribe(event, toolkitCallback, this);
        }
        for (const char* event : kDeclaredEvents) {
            events_.declare(event);
        }
        declareWordMatchEvents();
    } else if (base::equalsFolded(name, "xml")) {
        xml_.take(static_cast<const sdk::XmlTable*>(record->table));
        loadWordMatch();
    }
}

std::intptr_t TalkCore::valueQuery(const void* block) {
    if (block == nullptr) {
        return 0;
    }
    const auto* query = static_cast<const sdk::ValueQuery*>(block);
    if (query->name == nullptr) {
        return 0;
    }
    const std::string_view name = query->name;
    if (query->window != nullptr) {
        // Only a window that is still one of ours is read.
        for (const auto& record : dispatcher_.groups()) {
            for (const auto& entry : record.group->entries()) {
                if (entry->window.get() != static_cast<ChatWindow*>(query->window)) {
                    continue;
                }
                if (base::equalsFolded(name, "medium")) {
                    return record.group->mediumId();
                }
                if (base::equalsFolded(name, "eventID")) {
                    return entry->number;
                }
                if (base::equalsFolded(name, "buddystring")) {
                    const auto* window = static_cast<const MessageWindow*>(entry->window.get());
                    return window->buddyString()
                               ? reinterpret_cast<std::intptr_t>(window->buddyString()->c_str())
                               : 0;
                }
                return 0;
            }
        }
        return 0;
    }
    if (base::equalsFolded(name, "aimicq_mode")) {
        const int index = query->mediumName != nullptr ? mediumIndex(query->mediumName) : -1;
        const settings::MediumWindowSetup* setup = index != -1 ? settings_.windowSetupFor(index) : nullptr;
        return setup != nullptr ? setup->aimMode : -1;
    }
    if (base::equalsFolded(name, "log_dir")) {
        return reinterpret_cast<std::intptr_t>(settings_.logDirectory.c_str());
    }
    if (base::equalsFolded(name, "log_viewer")) {
        return settings_.viewerByAssociation != 0
                   ? 0
                   : reinterpret_cast<std::intptr_t>(settings_.logViewer.c_str());
    }
    if (base::equalsFolded(name, "log_subdir_medium")) {
        return settings_.logSubdirectoryPerMedium;
    }
    if (base::equalsFolded(name, "log_subdir_type")) {
        return settings_.logSubdirectoryPerType;
    }
    if (base::equalsFolded(name, "task_menu")) {
        return reinterpret_cast<std::intptr_t>(taskMenu());
    }
    return 0;
}

int TalkCore::takeNamesBatch(const sdk::NamesListRequest& names) {
    std::vector<ConnectionGroup*> groups;
    for (const auto& record : dispatcher_.groups()) {
        if (record.connectionId == names.window.connectionId && record.mediumId == names.window.mediumId) {
            groups.push_back(record.group.get());
        }
    }
    return addNamesBatch(groups.data(), groups.size(), names);
}

std::intptr_t TalkCore::addCompPtr(int code, void* block) {
    if (isMessageApi(code)) {
        return handleMessageApi(code, block);
    }
    switch (static_cast<TalkCode>(code)) {
        case TalkCode::openQuery:
            if (block != nullptr) {
                const auto* open = static_cast<const sdk::OpenQueryRecord*>(block);
                dispatchPtr(open->connectionId, 0, block);
            }
            return 0;
        case TalkCode::addNickRecords: {
            if (block == nullptr) {
                return 0;
            }
            const auto& names = *static_cast<const sdk::NamesListRequest*>(block);
            if (!gate_.closed()) {
                const RelayGate::Hold hold(gate_);
                return takeNamesBatch(names);
            }
            // Behind the relays that wait (the join that makes the channel among them): the request
            // and its chain are lent for this call, the nick records stay the medium's until their
            // ids go back.
            std::vector<const void*> records;
            sdk::forEachInChain<const sdk::NickRecord>(
                names.names, [&](const sdk::NickRecord* nick) { records.push_back(nick); });
            gate_.admit([this, address = names.window, records,
                         windowName = optionalText(names.window.windowName)]() mutable {
                address.windowName = windowName ? windowName->c_str() : nullptr;
                std::vector<sdk::ChainLink> chain(records.size());
                for (std::size_t i = 0; i < chain.size(); ++i) {
                    chain[i].value = const_cast<void*>(records[i]);
                    chain[i].next = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
                }
                sdk::NamesListRequest kept{};
                kept.window = address;
                kept.names = chain.empty() ? nullptr : chain.data();
                takeNamesBatch(kept);
            });
            return 0;
        }
        case TalkCode::valueQuery:
            return valueQuery(block);
        case TalkCode::probe:
        case TalkCode::initValue:
            if (static_cast<TalkCode>(code) == TalkCode::initValue && block != nullptr) {
                initValue_ = *static_cast<const std::int32_t*>(block);
            }
            return 1;
        case TalkCode::componentTable:
            if (block != nullptr) {
                takeTable(block);
            }
            return 0;
        case TalkCode::media: {
            if (block == nullptr) {
                return -1;
            }
            for (const auto* link = static_cast<const sdk::MediumLink*>(block); link != nullptr;
                 link = link->next) {
                if (link->medium != nullptr && link->medium->name != nullptr) {
                    settings::loadMediumSettings(settings_, *ini_, link->medium->name,
                                                 link->medium->mediumId);
                }
            }
            return 0;
        }
        case TalkCode::keepText:
            keptText_ =
                block != nullptr ? std::optional<std::string>(static_cast<const char*>(block)) : std::nullopt;
            return 0;
        case TalkCode::queryDialog:
        case TalkCode::joinDialog:
            joinOrQueryDialog(static_cast<TalkCode>(code) == TalkCode::joinDialog);
            return 0;
        case TalkCode::dccCommand:
        case TalkCode::dccCommandAnswered:
            return dccCommand(code, block);
        case TalkCode::attachMenu:
            return block != nullptr ? attachMenu(*static_cast<const sdk::MenuAttachRequest*>(block)) : 0;
        case TalkCode::windowMenuText:
            // "&Cascade Windows" and "&Tile Windows" are accepted; neither changes anything.
            return 0;
        case TalkCode::transferOffer:
        case TalkCode::transferEvent:
        case TalkCode::transferInfo:
            return transferRequest(code, block);
        default:
            return 0;
    }
}

void TalkCore::onListEvent(int kind, sdk::ListItem* item, std::intptr_t value) {
    if (item == nullptr) {
        return;
    }
    if (transferListEvent(kind, *item, value)) {
        return;
    }
    for (const auto& record : dispatcher_.groups()) {
        for (const auto& entry : record.group->entries()) {
            auto* window = static_cast<MessageWindow*>(entry->window.get());
            if (window == nullptr) {
                continue;
            }
            if (entry->barItem == item->entryId) {
                if (kind == static_cast<int>(sdk::ListNotice::activated)) {
                    window->toggleMinimize();
                } else if (kind == static_cast<int>(sdk::ListNotice::doubleClicked)) {
                    // Opening an entry (Enter, a double click) brings its window forward, never away.
                    window->bringToFront();
                } else if (kind == static_cast<int>(sdk::ListNotice::menuCommand)) {
                    window->onMenuCommand(static_cast<int>(value & 0xffff));
                }
                return;
            }
            // A double click or a menu command on a member; the window may go meanwhile.
            if (window->onNickListNotice(kind, item->entryId, value)) {
                return;
            }
        }
    }
    if (kind == static_cast<int>(sdk::ListNotice::activated) ||
        kind == static_cast<int>(sdk::ListNotice::doubleClicked)) {
        for (const auto& container : containers_) {
            if (container->barItem == item->entryId) {
                const bool open = kind == static_cast<int>(sdk::ListNotice::doubleClicked);
                toolkit_.send(container->window, nullptr, open ? "bringToFront" : "toggleMinimize",
                              std::intptr_t{open ? 1 : 0});
                return;
            }
        }
    }
}

}  // namespace talk
