// The event router of a connection group: which window shows a record, which window opens or
// closes first, and what else the event changes in the group.

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "sdk/event_codes.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/window/nick_list.h"

namespace talk {
namespace {

/// A set of codes fixed when the program is built, looked up by binary search.
template <std::size_t N>
class CodeTable {
public:
    constexpr explicit CodeTable(const std::array<sdk::EventCode, N>& codes) : codes_(codes) {}
    // Evaluated by the static_assert below, so a code entered at the wrong place stops the build
    // instead of being missed by the search.
    constexpr bool sorted() const { return std::ranges::is_sorted(codes_); }
    constexpr bool contains(sdk::EventCode code) const { return std::ranges::binary_search(codes_, code); }

private:
    std::array<sdk::EventCode, N> codes_;
};

// clang-format off
/// Shown in the console, with a copy in the active window when that is another window.
constexpr CodeTable kConsoleFeedCodes = [] {
    using enum sdk::EventCode;
    // The order is that of the codes' values, not of their names. A code listed here gets no other
    // treatment, as route returns after feeding the console; one that must also change the group
    // belongs in routeSpecial.
    return CodeTable(std::to_array({
        traceLink, traceConnecting, traceHandshake, traceUnknown, traceOperator, traceUser, traceServer,
        traceNewType, statsLinkInfo, statsCommands, statsCLine, statsNLine, statsILine, statsKLine,
        statsQLine, statsYLine, statsLLine, statsOLine, statsDebug, adminMe, adminLocation1,
        adminLocation2, adminEmail, traceEnd, away, userHost, unAway, nowAway, whoisRegisteredNick,
        whoisUser, whoisServer, whoisOperator, whowasUser, endOfWho, whoisIdle, whoisChannels,
        creationTime, noTopic, topicWhoTime, inviting, version, whoReply, namesReply, links, endOfNames,
        banList, info, youAreOperator, rehashing, serverTime, noSuchNick, noSuchServer, noSuchChannel,
        cannotSendToChannel, tooManyChannels, wasNoSuchNick, tooManyTargets, noRecipient, noTextToSend,
        noTopLevel, wildTopLevel, unknownCommand, noMotd, noNicknameGiven, erroneousNickname,
        nicknameInUse, unavailableResource, userNotInChannel, notOnChannel, userOnChannel,
        notRegistered, needMoreParameters, alreadyRegistered, noPermissionForHost, passwordMismatch,
        bannedFromServer, channelIsFull, unknownMode, inviteOnlyChannel, bannedFromChannel,
        badChannelKey, noPrivileges, channelOperatorNeeded, noOperatorHost, userModeUnknownFlag,
        usersDoNotMatch, noticeToUser, userModeChanged, ctcpPingReply, ownNotice}));
}();

/// Shown nowhere: the ends of lists and replies that other parts of the program consume.
constexpr CodeTable kDroppedCodes = [] {
    using enum sdk::EventCode;
    // These are tested before the other tables, so a case for one of them in routeSpecial would
    // never run.
    return CodeTable(std::to_array({
        endOfStats, isOn, endOfWhois, listStart, listEnd, endOfLinks, endOfBanList, endOfWhowas,
        endOfInfo, endOfMotd, pongReceived, nickInUse, dccConferenceStarted,
        encryptedDccConferenceStarted, dccConferenceLine, encryptedDccConferenceLine,
        ownDccConferenceLine, dccError}));
}();

/// Shown in the window that the record's window key names.
constexpr CodeTable kKeyWindowCodes = [] {
    using enum sdk::EventCode;
    return CodeTable(std::to_array({
        noticeToChannel, otherJoined, otherParted, otherKicked, channelAction, channelModes, ownAction}));
}();
// clang-format on

static_assert(kConsoleFeedCodes.sorted() && kDroppedCodes.sorted() && kKeyWindowCodes.sorted(),
              "a table is searched by halves");

// Two absent names do not match, so a group without an active window is not taken to show a record
// without a key.
bool equalsName(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && base::equalsFolded(*a, *b);
}

}  // namespace

// The first record supplies only the connection number here. The console entry must exist before
// the name is set, because setConnectionName writes into that entry and its bar item.
void ConnectionGroup::buildConsole(const MessageRecord& first) {
    connectionId_ = first.connection;
    addEntry(std::string(kConsoleName), WindowType::Console);
    if (connectionId_ == kDccFolderConnection) {
        setConnectionName("Dcc Folder");
    } else if (connectionId_ == kMassMessagingConnection) {
        setConnectionName("Multiple Recipients Folder");
    }
    // The folder groups (-1 and -2) stop here with a bar entry but no window, and they are not
    // marked connected.
    if (connectionId_ < 0) {
        return;
    }
    WindowEntry* entry = giveWindow(console()->number);
    if (entry != nullptr && entry->window) {
        entry->window->startTimer();
    }
    removeEntriesOfType(WindowType::Channel);
    setConnected(true);
    // The console is looked up again because making its window may have changed the entries. Any
    // name set while the window was missing is written to it now.
    if (WindowEntry* shown = console(); connectionName_ && shown != nullptr && shown->window) {
        shown->window->setServerText(*connectionName_);
    }
}

WindowEntry* ConnectionGroup::giveWindow(int number) {
    // The number must belong to an entry of this group when the call starts, as the result of the
    // lookup is dereferenced unchecked.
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
    // Only the number is carried across the making of the window; the reference from addEntry
    // could dangle if the host removed the entry meanwhile.
    return giveWindow(addEntry(std::move(name), type).number);
}

void ConnectionGroup::inboundSound(WindowEntry& entry, std::string_view inFocus,
                                   std::string_view outOfFocus) {
    // One event at most is fired, and none when the window is muted or an emoticon has already
    // made itself heard.
    if (entry.window && !entry.window->soundsOff() && !entry.window->emoticonSoundPlayed()) {
        host_.fireEvent(entry.window->editFocused() ? inFocus : outOfFocus);
    }
}

void ConnectionGroup::route(RecordPtr record) {
    if (entries_.empty()) {
        // A record that arrives while the group has no entries only sets the group up: it is
        // destroyed on return and shown nowhere, whatever its code.
        buildConsole(*record);
        return;
    }
    const sdk::EventCode code = record->code;
    if (kDroppedCodes.contains(code)) {
        return;
    }
    if (kConsoleFeedCodes.contains(code)) {
        feedConsole(std::move(record));
        return;
    }
    if (kKeyWindowCodes.contains(code)) {
        // Looked up before the call: the record's pointer may be moved into the parameter first.
        WindowEntry* window = record->windowKey ? findWindow(*record->windowKey) : nullptr;
        deliver(window, std::move(record));
        return;
    }
    routeSpecial(std::move(record));
}

void ConnectionGroup::routeSpecial(RecordPtr record) {
    // This reference dies with the record, so the fields still needed must be read or copied
    // before the record is moved into a delivery. The sender below is a copy for that reason.
    MessageRecord& r = *record;
    WindowEntry* byKey = r.windowKey ? findWindow(*r.windowKey) : nullptr;
    auto members = [&]() -> window::NickList* {
        return byKey && byKey->window ? byKey->window->nickList() : nullptr;
    };
    const std::string sender = r.nick.value_or("");

    switch (r.code) {
        case sdk::EventCode::statusLine:
            deliverToActive(std::move(record));
            return;
        case sdk::EventCode::myInfo:
            setConnectionName(r.windowKey);
            deliver(console(), std::move(record));
            return;
        case sdk::EventCode::userModeIs: {
            // Copied out first, because the record is gone once the console has been fed.
            std::optional<std::string> mode = r.formattedText;
            feedConsole(std::move(record));
            setUserMode(std::move(mode));
            return;
        }
        case sdk::EventCode::listEntry:
            // A list entry goes to the host and not to a window; the number is read from the start
            // of the text, so "42" passes 42.
            host_.listResult(r.windowKey.value_or(""), r.formattedText.value_or(""),
                             settings::leadingInt(r.text.value_or("")));
            return;
        case sdk::EventCode::channelModeIs:
            if (byKey && byKey->window) {
                byKey->window->setChannelMode(r.text.value_or(""));
            }
            feedConsole(std::move(record));
            return;
        case sdk::EventCode::topicIs:
            if (byKey && byKey->window) {
                // The channel window, if there is one, takes the topic itself; the record goes to
                // the console feed in either case.
                byKey->window->setTopic(r.text.value_or(""));
            }
            feedConsole(std::move(record));
            return;
        case sdk::EventCode::privateMessage:
            // No window is opened here: a message whose key matches no entry is dropped.
            if (byKey) {
                deliver(byKey, std::move(record));
                // Played after the delivery, so that an emoticon sound of this very line can
                // suppress it.
                inboundSound(*byKey, "Message: IM Inbound (in focus)", "Message: IM Inbound (out of focus)");
            }
            return;
        case sdk::EventCode::channelMessage:
            if (byKey) {
                // Both nicks must be known to recognise an own line; until the own nick is set,
                // every channel message counts as inbound.
                const bool own = r.nick && ownNick_ && base::equalsFolded(*r.nick, *ownNick_);
                if (!own) {
                    inboundSound(*byKey, "Message: Chat Inbound (in focus)",
                                 "Message: Chat Inbound (out of focus)");
                }
                deliver(byKey, std::move(record));
            }
            return;
        case sdk::EventCode::ownJoin:
            // A join for a channel whose window is already open only raises that window, and the
            // record is dropped.
            if (byKey && byKey->window) {
                byKey->window->bringToFront();
                return;
            }
            if (r.windowKey) {
                // The key stays readable even if the parameter takes the pointer first, since the
                // record object itself does not move.
                deliver(openEntry(*r.windowKey, WindowType::Channel), std::move(record));
            }
            return;
        case sdk::EventCode::ownPart:
            // The active name is reset before the window goes, so later records for the active
            // window reach the console.
            if (equalsName(activeWindow_, r.windowKey)) {
                activeWindow_ = std::string(kConsoleName);
            }
            if (byKey && byKey->window) {
                // The parting line is delivered before the close is requested. The window pointer
                // is fetched beforehand, and nothing here touches the entry after kill.
                ChatWindow* window = byKey->window.get();
                deliver(byKey, std::move(record));
                window->kill();
            }
            return;
        case sdk::EventCode::userQuit:
        case sdk::EventCode::otherNickChanged:
            // A record with a key goes to that window or is dropped; only one without a key goes
            // to the console.
            deliver(r.windowKey ? byKey : console(), std::move(record));
            return;
        case sdk::EventCode::topicChanged:
            if (byKey && byKey->window) {
                byKey->window->setTopic(r.text.value_or(""));
            }
            deliver(byKey, std::move(record));
            return;
        case sdk::EventCode::invitation:
            deliverToActive(std::move(record));
            return;
        case sdk::EventCode::ownNickChanged:
            // The nick is set before the lines go out, so the console already shows the new one
            // when its copy arrives.
            setOwnNick(r.text);
            for (const auto& entry : entries_) {
                if (entry->window && entry->type != WindowType::Channel) {
                    // Each window takes ownership of what it is given, so each needs a copy of its
                    // own; the original ends with this call.
                    deliver(entry.get(), std::make_unique<MessageRecord>(r.copy()));
                }
            }
            return;
        case sdk::EventCode::channelModeChanged:
            if (byKey && byKey->window) {
                // The mode sits in the formatted text here, whereas channelModeIs carries it in
                // the plain text. The record itself is not shown.
                byKey->window->setChannelMode(r.formattedText.value_or(""));
            }
            return;
        case sdk::EventCode::ownKicked: {
            ChatWindow* window = byKey && byKey->window ? byKey->window.get() : nullptr;
            deliver(console(), std::move(record));
            if (window != nullptr) {
                // The window is detached and not killed: its entry stays in the group, and the
                // line about the kick goes to the console.
                window->detach();
            }
            return;
        }
        case sdk::EventCode::privateAction:
            // The window is found by the sender's nick and not by the window key; without a nick
            // the record is dropped.
            deliver(r.nick ? findWindow(sender) : nullptr, std::move(record));
            return;
        case sdk::EventCode::dccChatEstablished:
        case sdk::EventCode::encryptedDccChatEstablished: {
            // The record is moved to the folder's number, whichever connection it came with.
            r.connection = kDccFolderConnection;
            if (!r.nick) {
                return;
            }
            const WindowType type = r.code == sdk::EventCode::dccChatEstablished
                                        ? WindowType::DccChat
                                        : WindowType::EncryptedDccChat;
            // The type is part of the lookup because a plain and an encrypted chat may share one
            // nick, and each must keep its own window.
            WindowEntry* existing = findWindow(sender, type);
            WindowEntry* entry = existing ? existing : openEntry(sender, type);
            if (entry != nullptr) {
                // A reused window takes over the new session: one that held "5" holds "8" after a
                // record with text "8", and dccWindow then finds it for "8" and no longer for "5".
                entry->dccSession = r.text.value_or("");
            }
            deliver(entry, std::move(record));
            return;
        }
        case sdk::EventCode::encryptedDccChatLine:
            deliver(findWindow(sender, WindowType::EncryptedDccChat), std::move(record));
            return;
        case sdk::EventCode::dccChatLine:
            deliver(findWindow(sender, WindowType::DccChat), std::move(record));
            return;
        case sdk::EventCode::ownDccChatLine:
            // This code does not tell a plain chat from an encrypted one, so the session decides.
            // An echo carries it in the window key, the loss notice below in its text.
            deliver(dccWindow(sender, r.windowKey), std::move(record));
            return;
        case sdk::EventCode::dccSessionLost:
            deliver(dccWindow(sender, r.text), std::move(record));
            return;
        case sdk::EventCode::ownPrivateMessage:
            if (byKey) {
                // The code changes after the switch has chosen this case, so the window receives a
                // channelMessage while no inbound sound is played.
                r.code = sdk::EventCode::channelMessage;
                deliver(byKey, std::move(record));
            } else {
                // With no window for the key, the line goes to the active window with the mask in
                // place of the nick.
                r.nick = r.mask;
                deliverToActive(std::move(record));
            }
            return;
        case sdk::EventCode::connecting:
            // Channel windows left from before are removed first. The active name is then reset,
            // as it may have named one of them.
            removeEntriesOfType(WindowType::Channel);
            setConnected(true);
            activeWindow_ = std::string(kConsoleName);
            // This record uses its fields in its own way: the nick field holds the connection's
            // name and the window key the user's own nick.
            setConnectionName(r.nick);
            setOwnNick(r.windowKey);
            if (WindowEntry* entry = console(); entry && entry->window) {
                entry->window->startTimer();
            }
            return;
        case sdk::EventCode::operatorGained:
        case sdk::EventCode::operatorLost:
        case sdk::EventCode::voiceGained:
        case sdk::EventCode::voiceLost:
            if (window::NickList* list = members()) {
                // The code chooses both the mark and its new state: a gain sets it, a loss clears
                // it. The sender is the member concerned.
                if (r.code == sdk::EventCode::operatorGained || r.code == sdk::EventCode::operatorLost) {
                    list->setOperator(sender, r.code == sdk::EventCode::operatorGained);
                } else {
                    list->setVoice(sender, r.code == sdk::EventCode::voiceGained);
                }
            }
            return;
        case sdk::EventCode::bytesSent:
        case sdk::EventCode::bytesReceived:
            if (WindowEntry* entry = console(); entry && entry->window) {
                // The byte count travels as text in the nick field, so the sender is read as a
                // number.
                const int bytes = settings::leadingInt(sender);
                if (r.code == sdk::EventCode::bytesSent) {
                    entry->window->setBytesSent(bytes);
                } else {
                    entry->window->setBytesReceived(bytes);
                }
            }
            return;
        case sdk::EventCode::disconnected:
            // Only a connected group changes its name, so a second notice adds nothing.
            if (connected_) {
                // "Alpha" becomes "Alpha - Disconnected". This must come before
                // setConnected(false), which clears the flag just tested.
                setConnectionName(connectionName_ ? *connectionName_ + " - Disconnected" : "Disconnected");
            }
            setConnected(false);
            // With both set to "-", the console's nick text reads "- (-)".
            setOwnNick("-");
            setUserMode("-");
            if (WindowEntry* entry = console(); entry && entry->window) {
                entry->window->stopTimer();
                entry->window->resetByteCounters();
            }
            return;
        case sdk::EventCode::closeChannelWindow:
            if (byKey && byKey->window) {
                // The entry stays in the group with its window hidden; only its bar item goes, and
                // removeEntry will not take it out a second time.
                byKey->window->hide();
                takeOutOfBar(*byKey);
            }
            return;
        case sdk::EventCode::queryWindowClosed:
            // The name of the closed window comes in the text. If an entry of that name is still
            // there it receives the record, otherwise the record is dropped.
            if (equalsName(activeWindow_, r.text)) {
                activeWindow_ = std::string(kConsoleName);
            }
            deliver(r.text ? findWindow(*r.text) : nullptr, std::move(record));
            return;
        case sdk::EventCode::connectionClosing:
            removeEntriesOfType(WindowType::Channel);
            return;
        case sdk::EventCode::ownDescribe:
            if (WindowEntry* target = r.nick ? findWindow(sender) : nullptr) {
                // With nick "bob" and mask "ann", the window "bob" gets an ownAction from "ann".
                // The target is found before the nick is overwritten; with no such entry the
                // record goes unchanged to the console feed.
                r.code = sdk::EventCode::ownAction;
                r.nick = r.mask;
                deliver(target, std::move(record));
            } else {
                feedConsole(std::move(record));
            }
            return;
        case sdk::EventCode::closeDccWindow: {
            // An unset active name is also set to the console here, not only one that matches the
            // closing window.
            if (!activeWindow_ || equalsName(activeWindow_, r.nick)) {
                activeWindow_ = std::string(kConsoleName);
            }
            const auto closing =
                std::find_if(closingDccWindows_.begin(), closingDccWindows_.end(),
                             [&](const std::string& name) { return base::equalsFolded(name, sender); });
            // Each expected close cancels exactly one notice. If the plain chat "bob" closed
            // itself, the first notice for "bob" is used up here and the encrypted "bob" stays
            // open; a second notice would close it.
            if (closing != closingDccWindows_.end()) {
                closingDccWindows_.erase(closing);
                return;
            }
            // The lookup uses the name alone, so among windows of one name the one a record
            // reached last is closed.
            WindowEntry* target = lastUsed(sender);
            if (target && target->window) {
                ChatWindow* window = target->window.get();
                deliver(target, std::move(record));
                window->kill();
            }
            return;
        }
        default:
            // A code with no rule of its own still shows in the console, so an unfamiliar event is
            // not lost silently.
            deliver(console(), std::move(record));
            return;
    }
}

}  // namespace talk
