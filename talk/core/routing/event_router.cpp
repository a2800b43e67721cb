// The event router of a connection group: which window shows a record, which window opens or
// closes first, and what else the event changes in the group.

#include <algorithm>

#include "base/ascii.h"
#include "sdk/event_codes.h"
#include "talk/core/routing/code_set.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/window/nick_list.h"

namespace talk {
namespace {

const CodeSet& consoleFeedCodes() {
    static const CodeSet codes(
        "200-206,208,211-218,241,243,249,256-259,262,301,302,305-307,311-315,317,319,329,331,333,341,351-353,"
        "364,366,367,371,381,382,391,401-407,411-414,421,422,431-433,437,441-443,451,461-465,471-475,481,482,"
        "491,501,502,1000,1015,1023,1032");
    return codes;
}

const CodeSet& droppedCodes() {
    static const CodeSet codes("219,303,318,321,323,365,368,369,374,376,1035,1047,1050-1053,1055,1058");
    return codes;
}

const CodeSet& keyWindowCodes() {
    static const CodeSet codes("1001,1005,1007,1017,1022,1043,1048");
    return codes;
}

enum Event : int {
    kStatusLine = of(sdk::EventCode::statusLine),
    kServerName = 4,
    kUserMode = 221,
    kListEntry = 322,
    kChannelMode = 324,
    kTopic = 332,
    kPrivateMessage = of(sdk::EventCode::privateMessage),
    kChannelMessage = of(sdk::EventCode::channelMessage),
    kOwnJoin = of(sdk::EventCode::ownJoin),
    kOwnPart = of(sdk::EventCode::ownPart),
    kQuit = of(sdk::EventCode::userQuit),
    kTopicChange = of(sdk::EventCode::topicChanged),
    kInvite = of(sdk::EventCode::invitation),
    kNickChange = of(sdk::EventCode::otherNickChanged),
    kOwnNickChange = of(sdk::EventCode::ownNickChanged),
    kModeOnly = of(sdk::EventCode::channelModeChanged),
    kOwnKick = of(sdk::EventCode::ownKicked),
    kDirectAction = of(sdk::EventCode::privateAction),
    kDccChatOpen = of(sdk::EventCode::dccChatEstablished),
    kEncryptedChatOpen = of(sdk::EventCode::encryptedDccChatEstablished),
    kEncryptedChatLine = of(sdk::EventCode::encryptedDccChatLine),
    kDccChatLine = of(sdk::EventCode::dccChatLine),
    kQueryEcho = of(sdk::EventCode::ownPrivateMessage),
    kConnecting = of(sdk::EventCode::connecting),
    kOp = of(sdk::EventCode::operatorGained),
    kDeop = of(sdk::EventCode::operatorLost),
    kVoice = of(sdk::EventCode::voiceGained),
    kDevoice = of(sdk::EventCode::voiceLost),
    kBytesSent = of(sdk::EventCode::bytesSent),
    kBytesReceived = of(sdk::EventCode::bytesReceived),
    kDisconnected = of(sdk::EventCode::disconnected),
    kHide = of(sdk::EventCode::closeChannelWindow),
    kQueryClosed = of(sdk::EventCode::queryWindowClosed),
    kConnectionClosed = of(sdk::EventCode::connectionClosing),
    kActionEcho = of(sdk::EventCode::ownAction),
    kDescribe = of(sdk::EventCode::ownDescribe),
    kDccEcho = of(sdk::EventCode::ownDccChatLine),
    kDccLost = of(sdk::EventCode::dccSessionLost),
    kDccWindowClosed = of(sdk::EventCode::closeDccWindow),
};

bool equalsName(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && base::equalsFolded(*a, *b);
}

}  // namespace

void ConnectionGroup::buildConsole(const MessageRecord& first) {
    connectionId_ = first.connection;
    addEntry(std::string(kConsoleName), WindowType::Console);
    if (connectionId_ == kDccFolderConnection) {
        setConnectionName("Dcc Folder");
    } else if (connectionId_ == kMassMessagingConnection) {
        setConnectionName("Multiple Recipients Folder");
    }
    if (connectionId_ < 0) {
        return;
    }
    WindowEntry* entry = giveWindow(console()->number);
    if (entry != nullptr && entry->window) {
        entry->window->startTimer();
    }
    removeEntriesOfType(WindowType::Channel);
    setConnected(true);
    if (WindowEntry* shown = console(); connectionName_ && shown != nullptr && shown->window) {
        shown->window->setServerText(*connectionName_);
    }
}

WindowEntry* ConnectionGroup::giveWindow(int number) {
    std::unique_ptr<ChatWindow> window = host_.openWindow(*this, *findEntryByNumber(number));
    // Making a window calls the host, which may have removed the entry meanwhile: the window then
    // goes again at once.
    WindowEntry* entry = findEntryByNumber(number);
    if (entry != nullptr) {
        entry->window = std::move(window);
    }
    return entry;
}

WindowEntry* ConnectionGroup::openEntry(std::string name, WindowType type) {
    return giveWindow(addEntry(std::move(name), type).number);
}

void ConnectionGroup::inboundSound(WindowEntry& entry, std::string_view inFocus,
                                   std::string_view outOfFocus) {
    if (entry.window && !entry.window->soundsOff() && !entry.window->emoticonSoundPlayed()) {
        host_.fireEvent(entry.window->editFocused() ? inFocus : outOfFocus);
    }
}

void ConnectionGroup::route(RecordPtr record) {
    if (entries_.empty()) {
        buildConsole(*record);
        return;
    }
    const int code = record->code;
    if (droppedCodes().contains(code)) {
        return;
    }
    if (consoleFeedCodes().contains(code) && code != kUserMode && code != kChannelMode && code != kTopic) {
        feedConsole(std::move(record));
        return;
    }
    if (keyWindowCodes().contains(code)) {
        // Looked up before the call: the record's pointer may be moved into the parameter first.
        WindowEntry* window = record->key ? findWindow(*record->key) : nullptr;
        deliver(window, std::move(record));
        return;
    }
    routeSpecial(std::move(record));
}

void ConnectionGroup::routeSpecial(RecordPtr record) {
    MessageRecord& r = *record;
    WindowEntry* byKey = r.key ? findWindow(*r.key) : nullptr;
    auto members = [&]() -> window::NickList* {
        return byKey && byKey->window ? byKey->window->nickList() : nullptr;
    };
    const std::string sender = r.sender.value_or("");

    switch (r.code) {
        case kStatusLine:
            deliverToActive(std::move(record));
            return;
        case kServerName:
            setConnectionName(r.key);
            deliver(console(), std::move(record));
            return;
        case kUserMode: {
            std::optional<std::string> mode = r.extra1;
            feedConsole(std::move(record));
            setUserMode(std::move(mode));
            return;
        }
        case kListEntry:
            host_.listResult(r.key.value_or(""), r.extra1.value_or(""),
                             settings::leadingInt(r.text.value_or("")));
            return;
        case kChannelMode:
            if (byKey && byKey->window) {
                byKey->window->setChannelMode(r.text.value_or(""));
            }
            feedConsole(std::move(record));
            return;
        case kTopic:
            if (byKey && byKey->window) {
                byKey->window->setTopic(r.text.value_or(""));
            }
            feedConsole(std::move(record));
            return;
        case kPrivateMessage:
            if (byKey) {
                deliver(byKey, std::move(record));
                inboundSound(*byKey, "Message: IM Inbound (in focus)", "Message: IM Inbound (out of focus)");
            }
            return;
        case kChannelMessage:
            if (byKey) {
                const bool own = r.sender && ownNick_ && base::equalsFolded(*r.sender, *ownNick_);
                if (!own) {
                    inboundSound(*byKey, "Message: Chat Inbound (in focus)",
                                 "Message: Chat Inbound (out of focus)");
                }
                deliver(byKey, std::move(record));
            }
            return;
        case kOwnJoin:
            if (byKey && byKey->window) {
                byKey->window->bringToFront();
                return;
            }
            if (r.key) {
                deliver(openEntry(*r.key, WindowType::Channel), std::move(record));
            }
            return;
        case kOwnPart:
            if (equalsName(activeWindow_, r.key)) {
                activeWindow_ = std::string(kConsoleName);
            }
            if (byKey && byKey->window) {
                ChatWindow* window = byKey->window.get();
                deliver(byKey, std::move(record));
                window->kill();
            }
            return;
        case kQuit:
        case kNickChange:
            deliver(r.key ? byKey : console(), std::move(record));
            return;
        case kTopicChange:
            if (byKey && byKey->window) {
                byKey->window->setTopic(r.text.value_or(""));
            }
            deliver(byKey, std::move(record));
            return;
        case kInvite:
            deliverToActive(std::move(record));
            return;
        case kOwnNickChange:
            setOwnNick(r.text);
            for (const auto& entry : entries_) {
                if (entry->window && entry->type != WindowType::Channel) {
                    deliver(entry.get(), std::make_unique<MessageRecord>(r.copy()));
                }
            }
            return;
        case kModeOnly:
            if (byKey && byKey->window) {
                byKey->window->setChannelMode(r.extra1.value_or(""));
            }
            return;
        case kOwnKick: {
            ChatWindow* window = byKey && byKey->window ? byKey->window.get() : nullptr;
            deliver(console(), std::move(record));
            if (window != nullptr) {
                window->detach();
            }
            return;
        }
        case kDirectAction:
            deliver(r.sender ? findWindow(sender) : nullptr, std::move(record));
            return;
        case kDccChatOpen:
        case kEncryptedChatOpen: {
            r.connection = kDccFolderConnection;
            if (!r.sender) {
                return;
            }
            const WindowType type =
                r.code == kDccChatOpen ? WindowType::DccChat : WindowType::EncryptedDccChat;
            WindowEntry* existing = findWindow(sender, type);
            WindowEntry* entry = existing ? existing : openEntry(sender, type);
            if (entry != nullptr) {
                entry->dccSession = r.text.value_or("");
            }
            deliver(entry, std::move(record));
            return;
        }
        case kEncryptedChatLine:
            deliver(findWindow(sender, WindowType::EncryptedDccChat), std::move(record));
            return;
        case kDccChatLine:
            deliver(findWindow(sender, WindowType::DccChat), std::move(record));
            return;
        case kDccEcho:
            deliver(dccWindow(sender, r.key), std::move(record));
            return;
        case kDccLost:
            deliver(dccWindow(sender, r.text), std::move(record));
            return;
        case kQueryEcho:
            if (byKey) {
                r.code = kChannelMessage;
                deliver(byKey, std::move(record));
            } else {
                r.sender = r.extra2;
                deliverToActive(std::move(record));
            }
            return;
        case kConnecting:
            removeEntriesOfType(WindowType::Channel);
            setConnected(true);
            activeWindow_ = std::string(kConsoleName);
            setConnectionName(r.sender);
            setOwnNick(r.key);
            if (WindowEntry* entry = console(); entry && entry->window) {
                entry->window->startTimer();
            }
            return;
        case kOp:
        case kDeop:
        case kVoice:
        case kDevoice:
            if (window::NickList* list = members()) {
                if (r.code == kOp || r.code == kDeop) {
                    list->setOperator(sender, r.code == kOp);
                } else {
                    list->setVoice(sender, r.code == kVoice);
                }
            }
            return;
        case kBytesSent:
        case kBytesReceived:
            if (WindowEntry* entry = console(); entry && entry->window) {
                const int bytes = settings::leadingInt(sender);
                if (r.code == kBytesSent) {
                    entry->window->setBytesSent(bytes);
                } else {
                    entry->window->setBytesReceived(bytes);
                }
            }
            return;
        case kDisconnected:
            // Only a connected group changes its name, so a second notice adds nothing.
            if (connected_) {
                setConnectionName(connectionName_ ? *connectionName_ + " - Disconnected" : "Disconnected");
            }
            setConnected(false);
            setOwnNick("-");
            setUserMode("-");
            if (WindowEntry* entry = console(); entry && entry->window) {
                entry->window->stopTimer();
                entry->window->resetByteCounters();
            }
            return;
        case kHide:
            if (byKey && byKey->window) {
                byKey->window->hide();
                takeOutOfBar(*byKey);
            }
            return;
        case kQueryClosed:
            if (equalsName(activeWindow_, r.text)) {
                activeWindow_ = std::string(kConsoleName);
            }
            deliver(r.text ? findWindow(*r.text) : nullptr, std::move(record));
            return;
        case kConnectionClosed:
            removeEntriesOfType(WindowType::Channel);
            return;
        case kDescribe:
            if (WindowEntry* target = r.sender ? findWindow(sender) : nullptr) {
                r.code = kActionEcho;
                r.sender = r.extra2;
                deliver(target, std::move(record));
            } else {
                feedConsole(std::move(record));
            }
            return;
        case kDccWindowClosed: {
            if (!activeWindow_ || equalsName(activeWindow_, r.sender)) {
                activeWindow_ = std::string(kConsoleName);
            }
            const auto closing =
                std::find_if(closingDccWindows_.begin(), closingDccWindows_.end(),
                             [&](const std::string& name) { return base::equalsFolded(name, sender); });
            if (closing != closingDccWindows_.end()) {
                closingDccWindows_.erase(closing);
                return;
            }
            WindowEntry* target = lastUsed(sender);
            if (target && target->window) {
                ChatWindow* window = target->window.get();
                deliver(target, std::move(record));
                window->kill();
            }
            return;
        }
        default:
            deliver(console(), std::move(record));
            return;
    }
}

}  // namespace talk
