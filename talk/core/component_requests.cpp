// The component requests `talk` answers through addCompPtr, the host tables it takes, and the
// list callback of every list it registered.

#include "base/ascii.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"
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

bool isMessageApi(int code) {
    return (code >= 20 && code <= 24) || code == 27 || (code >= 31 && code <= 33) || code == 36 ||
           code == 38 || (code >= 40 && code <= 42) || code == 45 || code == 47 || code == 50 || code == 51 ||
           (code >= 61 && code <= 63) || (code >= 65 && code <= 69) || (code >= 72 && code <= 77) ||
           (code >= 79 && code <= 81);
}

}  // namespace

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
    } else if (base::equalsFolded(name, "xml")) {
        xml_.take(static_cast<const sdk::XmlTable*>(record->table));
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
                if (entry->window.get() == static_cast<ChatWindow*>(query->window) &&
                    base::equalsFolded(name, "medium")) {
                    return record.group->mediumId();
                }
            }
        }
        return 0;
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
            const auto* names = static_cast<const sdk::NamesListRequest*>(block);
            std::vector<ConnectionGroup*> groups;
            for (const auto& record : dispatcher_.groups()) {
                if (record.connectionId == names->window.connectionId &&
                    record.mediumId == names->window.mediumId) {
                    groups.push_back(record.group.get());
                }
            }
            return addNamesBatch(groups.data(), groups.size(), *names);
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
        case TalkCode::transferOffer:
            return -1;
        case TalkCode::attachMenu:
            return block != nullptr ? attachMenu(*static_cast<const sdk::MenuAttachRequest*>(block)) : 0;
        default:
            return 0;
    }
}

void TalkCore::onListEvent(int kind, sdk::ListItem* item, std::intptr_t value) {
    if (item == nullptr) {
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
}

}  // namespace talk
