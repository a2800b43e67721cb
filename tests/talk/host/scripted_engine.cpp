/// An engine plug-in for tests of the real talk.dll: once started it opens a connection's console,
/// joins #test with modes, a topic and three members, says a line there, and holds a plain and an
/// encrypted DCC chat with one nick, as the engine would.
/// Every line talk sends back is written to the journal.

#include "tests/host/plugins/engine_stand_in.h"
#include "tests/host/plugins/journal.h"

#include "sdk/event_record.h"
#include "sdk/exports.h"
#include "sdk/host_request.h"
#include "sdk/menu_node.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"
#include "sdk/window_messages.h"

#include <string>

namespace {

using plugins::journal;
using plugins::text;

HWND hostWindow = nullptr;
std::int32_t nextRecord = 1;

void event(sdk::EventCode code, const char* nick, const char* key, const char* message,
           const char* mask = nullptr) {
    sdk::EventRecord record{.connectionId = 1,
                            .nick = nick,
                            .windowKey = key,
                            .text = message,
                            .code = code,
                            .recordId = nextRecord++,
                            .mask = mask};
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::engineEvent),
                   reinterpret_cast<WPARAM>(&record), 0);
}

void member(const char* nick, std::int32_t op, std::int32_t voice) {
    sdk::NickRecord record{
        .channel = "#test", .nick = nick, .operatorMark = op, .voiceMark = voice, .recordId = nextRecord++};
    sdk::NickListOperation operation{
        .connectionId = 1, .change = sdk::NickChange::add, .recordId = nextRecord++};
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::nickListOperation),
                   reinterpret_cast<WPARAM>(&operation), reinterpret_cast<LPARAM>(&record));
}

std::intptr_t SDK_CALL menuEvent(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                                 void*) {
    if (std::string(event) == sdk::kMenuSelect && node != nullptr) {
        journal("engine:menu-select " + text(node->text));
    }
    if (std::string(event) == sdk::kMenuDestroy && node != nullptr) {
        journal("engine:menu-destroy " + text(node->text));
    }
    return 0;
}

/// The windows of DCC chats, whose menus the engine attaches in this group.
constexpr std::int32_t kDccChats = -1;

/// A window menu as the engine attaches it: one item, freed again once talk has copied it.
void attachMenu(sdk::MenuAttachKind kind, const char* window, const char* item, const char* extra = nullptr,
                std::int32_t connection = 1) {
    sdk::MenuNode* chain = nullptr;
    sdk::menuAddItem(&chain, sdk::MenuKind::item, nullptr, item, nullptr, true, nullptr, menuEvent);
    sdk::MenuAttachRequest request{};
    request.connectionId = connection;
    request.name = window;
    request.kind = kind;
    request.root = chain;
    request.extra = extra;
    if (kind == sdk::MenuAttachKind::queryActions) {
        request.label = extra;
    }
    sdk::HostRequest frame = sdk::makeHostRequest(
        sdk::Component::talk, static_cast<std::int32_t>(sdk::TalkCode::attachMenu), sdk::kHostInstance);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(&request));
    sdk::menuFree(chain);
}

void converse(HWND host) {
    hostWindow = host;
    event(sdk::EventCode::newConsole, "testnet", "me", "0");
    event(sdk::EventCode::connecting, "testnet", "me", nullptr);
    event(sdk::EventCode{1}, "testnet", "me", "Welcome to the test network, me");
    event(sdk::EventCode::ownJoin, "me", "#test", nullptr);
    event(sdk::EventCode::channelModeIs, "testnet", "#test", "+tn");
    event(sdk::EventCode::topicIs, "testnet", "#test", "Velloran's test channel");
    attachMenu(sdk::MenuAttachKind::console, "Console", "Disconnect");
    attachMenu(sdk::MenuAttachKind::channel, "#test", "Channel Manager...");
    member("op", 1, 0);
    member("v", 0, 1);
    member("n", 0, 0);
    // A member's menu comes after the member, as for one who joins.
    attachMenu(sdk::MenuAttachKind::member, "n", "Whois n", "#test");
    // Menus no window keeps: a query's menu sent to the channel, and one for a nick not listed.
    attachMenu(sdk::MenuAttachKind::query, "#test", "Refused by the channel");
    attachMenu(sdk::MenuAttachKind::member, "nobody", "Refused for nobody", "#test");
    event(sdk::EventCode::channelMessage, "bob", "#test", "hi");
    event(sdk::EventCode::channelMessage, "bob", "#test",
          "see <b> \x03"
          "4red\x03 \x02"
          "bold\x02 (http://a.example/x)");
    // A plain and an encrypted chat with bob, sessions 4 and 5; the plain one is used last when
    // the encrypted one echoes a typed line.
    event(sdk::EventCode::dccChatEstablished, "bob", nullptr, "4");
    event(sdk::EventCode::encryptedDccChatEstablished, "bob", nullptr, "5");
    attachMenu(sdk::MenuAttachKind::queryActions, "bob", "Whois bob", "&Actions", kDccChats);
    event(sdk::EventCode::encryptedDccChatLine, "bob", nullptr, "secret from bob\n", "5");
    event(sdk::EventCode::dccChatLine, "bob", nullptr, "plain from bob\n", "4");
    event(sdk::EventCode::ownDccChatLine, "bob", "5", "secret from me\n\n", "me");
    event(sdk::EventCode::ownDccChatLine, "bob", "4", "plain from me\n\n", "me");
    // A second encrypted chat with bob uses his window again and is given its actions once more,
    // which the window already shows.
    event(sdk::EventCode::encryptedDccChatEstablished, "bob", nullptr, "6");
    attachMenu(sdk::MenuAttachKind::queryActions, "bob", "Whois bob again", "&Actions", kDccChats);
    journal("engine:ready");
}

}  // namespace

namespace {

std::intptr_t answer(std::int32_t code, void*) {
    journal("engine:request " + std::to_string(code));
    return 0;
}

}  // namespace

const plugins::EngineScript& plugins::engineScript() {
    static const EngineScript script{"engine", converse, answer};
    return script;
}
