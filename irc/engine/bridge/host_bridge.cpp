#include "irc/engine/bridge/host_bridge.h"

#include "sdk/buddy_records.h"
#include "sdk/chain_link.h"
#include "sdk/menu_node.h"
#include "sdk/message_api.h"

#include <forward_list>
#include <vector>

namespace irc {

/// One record handed to the host, with the texts its pointers point into. A nick-list message is
/// one `Kept` under two ids (header and record) and goes when both have come back.
struct HostBridge::Kept {
    /// The texts, one small node each where they stay put. A record and its texts are blocks of
    /// the heap's smallest sizes, each found at once; a deque would add two middle-sized blocks for
    /// every event and member, which the heap finds by walking past others of their size.
    std::forward_list<std::string> texts;
    sdk::EventRecord event{};
    sdk::NickListOperation operation{};
    sdk::NickRecord nick{};
    sdk::NickRecord newNick{};
    sdk::NickRenamePair pair{};
    /// The root of a listed member's menu. The host keeps copies of it only, so it goes with the
    /// record; its data goes when the last copy does ("menu-destroy").
    sdk::MenuChain menu;

    /// An empty text stays one: only a missing field is null, which a window's line would show as
    /// "(null)".
    sdk::Text text(const std::optional<std::string>& value) {
        if (!value) {
            return nullptr;
        }
        return texts.emplace_front(*value).c_str();
    }
};

namespace {

constexpr const char* kAwayText = "You are currently marked as away.";

sdk::MenuAttachKind attachKind(MenuKind kind) {
    return static_cast<sdk::MenuAttachKind>(static_cast<int>(kind));
}

// The contact list's status objects, one per kind of state a connection or contact reports; they
// live as long as the plug-in.
const sdk::StatusObject kOnline{.name = "online"};
const sdk::StatusObject kOffline{.name = "offline"};
const sdk::StatusObject kAway{.name = "away"};
const sdk::StatusObject kMaybe{.name = "maybe"};

/// The group a contact the engine adds goes to: {0; 0; the medium's name}.
struct ContactGroup {
    std::int32_t reserved[2]{};
    sdk::Text name = nullptr;
};
const ContactGroup kIrcGroup{.name = "IRC"};

}  // namespace

const sdk::StatusObject* statusObject(BuddyStatus status) {
    switch (status) {
        case BuddyStatus::Online:
            return &kOnline;
        case BuddyStatus::Offline:
            return &kOffline;
        case BuddyStatus::Away:
            return &kAway;
        case BuddyStatus::Maybe:
            return &kMaybe;
    }
    return nullptr;
}

namespace {

BuddyStatus statusOfContact(ContactState state) {
    switch (state) {
        case ContactState::Online:
            return BuddyStatus::Online;
        case ContactState::Maybe:
            return BuddyStatus::Maybe;
        case ContactState::Offline:
            break;
    }
    return BuddyStatus::Offline;
}

}  // namespace

HostBridge::HostBridge(WindowSink& window, sdk::RequestPort& requests, PluginDialogs& dialogs)
    : window_(window), requests_(requests), dialogs_(dialogs) {}

void HostBridge::keep(int id, std::shared_ptr<Kept> kept) {
    records_[id] = std::move(kept);
}

bool HostBridge::flushLocked() {
    while (!waiting_.empty()) {
        const Post& post = waiting_.front();
        if (!window_.post(post.message, post.wParam, post.lParam)) {
            return false;
        }
        waiting_.pop_front();
    }
    return true;
}

void HostBridge::deliver(Post post, Delivery delivery) {
    if (delivery == Delivery::Post) {
        const std::lock_guard lock(mutex_);
        // Older refused posts go first, so that the host sees the events in their order.
        if (!flushLocked() || !window_.post(post.message, post.wParam, post.lParam)) {
            waiting_.push_back(post);
        }
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        flushLocked();
    }
    // Sent outside the bridge's lock: the host's thread returns ids while it handles the message.
    window_.send(post.message, post.wParam, post.lParam);
}

void HostBridge::event(int recordId, const HostEvent& event, Delivery delivery) {
    if (closed()) {
        return;
    }
    auto kept = std::make_shared<Kept>();
    sdk::EventRecord& record = kept->event;
    record.connectionId = event.connectionId;
    record.nick = kept->text(event.nick);
    record.windowKey = kept->text(event.windowKey);
    record.text = kept->text(event.text);
    record.formattedText = kept->text(event.formattedText);
    record.code = static_cast<sdk::EventCode>(static_cast<std::int32_t>(event.code));
    record.recordId = recordId;
    record.time = static_cast<std::int32_t>(event.time);
    record.mask = kept->text(event.mask);
    const auto wParam = reinterpret_cast<std::intptr_t>(&record);
    {
        const std::lock_guard lock(recordsMutex_);
        keep(recordId, kept);
    }
    deliver(Post{sdk::HostMessage::engineEvent, wParam, 0}, delivery);
}

void HostBridge::nickList(int headerId, int recordId, const NickListChange& change, Delivery delivery) {
    if (closed()) {
        return;
    }
    auto kept = std::make_shared<Kept>();
    kept->operation.connectionId = change.connectionId;
    kept->operation.change = static_cast<sdk::NickChange>(static_cast<int>(change.change));
    kept->operation.recordId = headerId;
    kept->nick.channel = kept->text(change.channel);
    kept->nick.nick = kept->text(change.nick);
    std::intptr_t lParam = 0;
    if (change.change == NickChange::Rename) {
        kept->nick.recordId = sdk::kNoRecordId;
        kept->newNick.channel = kept->nick.channel;
        kept->newNick.nick = kept->text(change.newNick);
        kept->newNick.recordId = sdk::kNoRecordId;
        kept->pair = sdk::NickRenamePair{&kept->nick, &kept->newNick, recordId};
        lParam = reinterpret_cast<std::intptr_t>(&kept->pair);
    } else {
        kept->nick.recordId = recordId;
        lParam = reinterpret_cast<std::intptr_t>(&kept->nick);
    }
    const auto wParam = reinterpret_cast<std::intptr_t>(&kept->operation);
    {
        const std::lock_guard lock(recordsMutex_);
        keep(headerId, kept);
        keep(recordId, kept);
    }
    deliver(Post{sdk::HostMessage::nickListOperation, wParam, lParam}, delivery);
}

void HostBridge::namesList(const NamesBatch& batch) {
    if (closed()) {
        return;
    }
    // The records stay with their ids; the chain itself lives for the request only.
    std::vector<std::shared_ptr<Kept>> records;
    records.reserve(batch.entries.size());
    {
        const std::lock_guard lock(recordsMutex_);
        for (const NamesEntry& entry : batch.entries) {
            auto kept = std::make_shared<Kept>();
            kept->nick.channel = kept->text(batch.channel);
            kept->nick.nick = kept->text(entry.nick);
            kept->nick.operatorMark = entry.op ? 1 : 0;
            kept->nick.voiceMark = entry.voice ? 1 : 0;
            kept->nick.recordId = entry.recordId;
            keep(entry.recordId, kept);
            records.push_back(kept);
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]->menu.reset(dialogs_.buildMenu(MenuAttach{.connectionId = batch.connectionId,
                                                             .name = batch.entries[i].nick,
                                                             .kind = MenuKind::Member,
                                                             .extra = batch.channel}));
        records[i]->nick.menu = records[i]->menu.get();
    }
    std::vector<sdk::ChainLink> chain(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        chain[i].value = &records[i]->nick;
        chain[i].next = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    sdk::NamesListRequest request{};
    request.window.connectionId = batch.connectionId;
    request.window.mediumId = 0;
    request.window.listEntry = sdk::kFindByName;
    request.window.windowName = batch.channel.c_str();
    request.names = chain.empty() ? nullptr : chain.data();
    requests_.send(request);
}

int HostBridge::openQueryWindow(const QueryWindowOpen& open) {
    if (closed()) {
        return -1;
    }
    sdk::QueryWindowRequest request;
    sdk::zeroFill(request);
    request.connectionId = open.connectionId;
    request.windowName = open.nick.c_str();
    request.contactName = open.nick.c_str();
    request.buddyString = open.contactText.empty() ? nullptr : open.contactText.c_str();
    request.ownName = open.ownNick.c_str();
    request.openMode = open.openMode;
    request.show = 1;
    request.editBar = sdk::ircQueryEditBar();
    return static_cast<int>(requests_.send(request));
}

void HostBridge::awayState(int connectionId, bool cleared) {
    if (closed()) {
        return;
    }
    sdk::AwayStateRequest request{};
    request.connectionId = connectionId;
    request.state = cleared ? sdk::AwayState::back : sdk::AwayState::away;
    request.awayMessage = kAwayText;
    requests_.send(request);
}

void HostBridge::attachMenu(const MenuAttach& attach, bool toContactList) {
    if (closed()) {
        return;
    }
    // The receiver copies the root during the request; the root node itself is freed after it,
    // and its data when the receiver's copy ends ("menu-destroy").
    const sdk::MenuChain owned(attach.kind == MenuKind::Detach ? nullptr : dialogs_.buildMenu(attach));
    sdk::MenuNode* root = owned.get();
    if (root == nullptr && attach.kind != MenuKind::Detach) {
        return;
    }
    if (toContactList) {
        sdk::BuddyMenuAttachRequest request{};
        request.connectionId = attach.kind == MenuKind::Contact ? -1 : attach.connectionId;
        request.name = attach.name.c_str();
        request.kind = attachKind(attach.kind);
        request.root = root;
        requests_.send(request);
        return;
    }
    sdk::MenuAttachRequest request{};
    request.connectionId = attach.windowGroup.value_or(attach.connectionId);
    request.name = attach.name.c_str();
    request.kind = attachKind(attach.kind);
    request.root = root;
    if (!attach.extra.empty()) {
        request.extra = attach.extra.c_str();
        if (attach.kind == MenuKind::QueryActions) {
            request.label = attach.extra.c_str();
        }
    }
    requests_.send(request);
}

void HostBridge::connectionStatus(int connectionId, const std::string& host, BuddyStatus status) {
    if (closed()) {
        return;
    }
    sdk::BuddyStateRecord record{};
    record.connectionId = connectionId;
    record.serverName = host.c_str();
    record.statusType = static_cast<sdk::StatusType>(static_cast<int>(status));
    record.status = statusObject(status);
    requests_.send(sdk::BuddyCode::connectionState, record);
}

void HostBridge::contactReport(const ContactReport& report) {
    if (closed()) {
        return;
    }
    const char* contactText = report.contactText ? report.contactText->c_str() : nullptr;
    sdk::BuddyStateRecord state{};
    state.connectionId = report.connectionId;
    state.contactText = contactText;
    state.serverName = report.serverName.c_str();
    state.status = statusObject(statusOfContact(report.state));
    state.state = static_cast<sdk::ContactState>(static_cast<int>(report.state));
    requests_.send(sdk::BuddyCode::contactState, state);
    sdk::ContactTooltipRequest tooltip{};
    tooltip.contactText = contactText;
    tooltip.tooltip = report.tooltip.c_str();
    requests_.send(tooltip);
}

void HostBridge::addContact(const std::string& contactText, const std::string& nick) {
    if (closed()) {
        return;
    }
    sdk::ContactAddRequest request{};
    request.group = &kIrcGroup;
    request.contactText = contactText.c_str();
    request.nick = nick.c_str();
    request.nickOut = nick.c_str();
    requests_.send(sdk::BuddyCode::addContact, request);
    // A contact's menu is named by its whole contact text: its items depend on the masks.
    attachMenu(MenuAttach{.connectionId = -1, .name = contactText, .kind = MenuKind::Contact}, true);
}

bool HostBridge::congested() {
    const std::lock_guard lock(mutex_);
    return !flushLocked();
}

void HostBridge::release(int recordId) {
    if (recordId == sdk::kNoRecordId) {
        return;
    }
    std::shared_ptr<Kept> kept;
    const std::lock_guard lock(recordsMutex_);
    const auto found = records_.find(recordId);
    if (found == records_.end()) {
        return;
    }
    // The record is freed after the lock, when the last id of it has come back.
    kept = std::move(found->second);
    records_.erase(found);
}

void HostBridge::clear() {
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    std::unordered_map<int, std::shared_ptr<Kept>> gone;
    const std::lock_guard lock(recordsMutex_);
    gone.swap(records_);
}

std::size_t HostBridge::heldRecords() const {
    const std::lock_guard lock(recordsMutex_);
    return records_.size();
}

}  // namespace irc
