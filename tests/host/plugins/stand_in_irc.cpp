/// A stand-in for the engine plug-in: it records every export the host calls and, once started,
/// sends from a thread of its own what a real engine sends: a posted channel message, then a sent
/// nick-list addition (which must not overtake the message), then a sent request to "talk". Then
/// two threads send requests at the same moments, to "talk" and to the engine itself, until
/// `unload` stops them; `unload` waits for them as the engine does, serving sent messages.

#include "tests/host/plugins/engine_stand_in.h"
#include "tests/host/plugins/journal.h"

#include "sdk/buddy_records.h"
#include "sdk/event_record.h"
#include "sdk/events_table.h"
#include "sdk/exports.h"
#include "sdk/host_request.h"
#include "sdk/medium_requests.h"
#include "sdk/nick_list.h"
#include "sdk/preference_records.h"
#include "sdk/window_messages.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#define EXPORT extern "C" __declspec(dllexport)

namespace {

using plugins::journal;
using plugins::text;

HWND hostWindow = nullptr;
std::atomic<bool> stopBursts{false};
HANDLE bursts[2]{};

// Record ids as a real engine hands them out; the host gives each one back through `fmmTrap`.
enum RecordId : std::int32_t { kMessageId = 1, kNickId = 2, kOperationId = 3, kFirstId = 4, kSecondId = 5 };
/// The request sent right behind two posted events.
constexpr std::int32_t kBehindCode = static_cast<std::int32_t>(sdk::ConnectCode::initValue);
/// The request both burst threads send (a menu attachment to "talk", a menu command to the engine).
constexpr std::int32_t kBurstCode = 100;
constexpr int kBurstsBeforeReport = 200;

sdk::EventRecord message{.connectionId = 1,
                         .nick = "ada",
                         .windowKey = "#velloran",
                         .text = "hello from the engine",
                         .code = sdk::EventCode::channelMessage,
                         .recordId = kMessageId};
sdk::NickRecord nick{.channel = "#velloran", .nick = "bob", .recordId = kNickId};
sdk::NickListOperation operation{.connectionId = 1, .change = sdk::NickChange::add, .recordId = kOperationId};

void askBuddy(sdk::BuddyCode code, void* block) {
    sdk::HostRequest frame = sdk::makeHostRequest(sdk::Component::buddy, static_cast<std::int32_t>(code), 0);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block));
}

void converse(HWND host) {
    hostWindow = host;
    ::PostMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::engineEvent),
                   reinterpret_cast<WPARAM>(&message), 0);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::nickListOperation),
                   reinterpret_cast<WPARAM>(&operation), reinterpret_cast<LPARAM>(&nick));
    sdk::HostRequest frame = sdk::makeHostRequest(sdk::Component::talk, 202, sdk::kHostInstance);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&frame), 0);

    // The user adds a contact from a menu; the stored one comes online.
    sdk::ContactAddRequest add{};
    add.contactText = "bob:1:*!*@*";
    add.nick = "bob";
    askBuddy(sdk::BuddyCode::addContactFromMenu, &add);
    sdk::StatusObject online{{}, "online"};
    sdk::BuddyStateRecord state{};
    state.contactText = "ada:1:*!*@*";
    state.status = &online;
    state.state = sdk::ContactState::online;
    askBuddy(sdk::BuddyCode::contactState, &state);
    sdk::ContactTooltipRequest tooltip{};
    tooltip.contactText = "ada:1:*!*@*";
    tooltip.tooltip = "Online on irc.example.net";
    askBuddy(sdk::BuddyCode::contactTooltip, &tooltip);
    // Two posted events with a sent request right behind them, which arrives while talk is still
    // busy with the first.
    static sdk::EventRecord first{.connectionId = 1,
                                  .nick = "ada",
                                  .windowKey = "#velloran",
                                  .text = "first of two",
                                  .code = sdk::EventCode::channelMessage,
                                  .recordId = kFirstId};
    static sdk::EventRecord second = first;
    second.text = "second of two";
    second.recordId = kSecondId;
    ::PostMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::engineEvent),
                   reinterpret_cast<WPARAM>(&first), 0);
    ::PostMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::engineEvent),
                   reinterpret_cast<WPARAM>(&second), 0);
    sdk::HostRequest behind = sdk::makeHostRequest(sdk::Component::connect, kBehindCode, 0);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&behind), 0);
    journal("irc:conversation done");
}

/// One of two threads that send requests together: each round starts once both are ready.
struct BurstGate {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    int round = 0;
    void meet() {
        std::unique_lock lock(mutex);
        const int mine = round;
        if (++waiting == 2) {
            waiting = 0;
            ++round;
            changed.notify_all();
            return;
        }
        changed.wait(lock, [&] { return round != mine || stopBursts.load(); });
    }
    void release() {
        const std::lock_guard lock(mutex);
        changed.notify_all();
    }
};
BurstGate gate;

DWORD WINAPI burst(void* parameter) {
    const bool toTalk = parameter != nullptr;
    const std::string name = toTalk ? "talk" : "connect";
    int sent = 0;
    while (!stopBursts.load()) {
        gate.meet();
        sdk::HostRequest frame =
            toTalk ? sdk::makeHostRequest(sdk::Component::talk, kBurstCode, sdk::kHostInstance)
                   : sdk::makeHostRequest(sdk::Component::connect, kBurstCode, 0);
        ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                       reinterpret_cast<WPARAM>(&frame), 0);
        if (++sent == kBurstsBeforeReport) {
            journal("irc:burst " + name + " going");
        }
    }
    journal("irc:burst " + name + " ended");
    return 0;
}

}  // namespace

namespace {

std::intptr_t answer(std::int32_t code, void* block) {
    if (code == static_cast<std::int32_t>(sdk::ConnectCode::componentTable) && block != nullptr) {
        const auto* record = static_cast<const sdk::ComponentTableRecord*>(block);
        journal("irc:table " + std::string(sdk::fieldText(record->name)));
        return 0;
    }
    if ((code == static_cast<std::int32_t>(sdk::ConnectCode::addStoredContact) ||
         code == static_cast<std::int32_t>(sdk::ConnectCode::newContact) ||
         code == static_cast<std::int32_t>(sdk::ConnectCode::removeContact)) &&
        block != nullptr) {
        journal("irc:contact " + std::to_string(code) + " " +
                text(static_cast<const sdk::ContactAddRequest*>(block)->contactText));
        return 0;
    }
    if (code != kBurstCode) {
        journal("irc:request " + std::to_string(code));
    }
    return code == static_cast<std::int32_t>(sdk::ConnectCode::probe) ? 1 : 0;
}
/// The conversation, then the two burst threads, which run until `unload`.
void converseThenBurst(HWND host) {
    converse(host);
    bursts[0] = ::CreateThread(nullptr, 0, burst, reinterpret_cast<void*>(1), 0, nullptr);
    bursts[1] = ::CreateThread(nullptr, 0, burst, nullptr, 0, nullptr);
}

/// Stops the burst threads and waits for them as the engine does at unload: they may be inside a
/// sent message to this thread, so those are served while waiting.
void endBursts() {
    stopBursts.store(true);
    gate.release();
    for (HANDLE thread : bursts) {
        while (thread != nullptr && ::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE,
                                                                QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG message;
            ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        if (thread != nullptr) {
            ::CloseHandle(thread);
        }
    }
}

}  // namespace

const plugins::EngineScript& plugins::engineScript() {
    static const EngineScript script{"irc", converseThenBurst, answer, endBursts};
    return script;
}

// The wizard pages: a child window with one field, placed where the engine's page goes.
namespace {
HWND wizardPage = nullptr;

void showWizardPage(HWND parent, const char* label) {
    if (wizardPage == nullptr) {
        RECT place{102, 0, 364, 226};
        ::MapDialogRect(parent, &place);
        wizardPage = ::CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", label, WS_CHILD, place.left + 10,
                                       place.top + 14, place.right - place.left - 20,
                                       place.bottom - place.top - 20, parent, nullptr, nullptr, nullptr);
        ::SendMessageA(wizardPage, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                       0);
    }
    ::ShowWindow(wizardPage, SW_SHOW);
}
}  // namespace

EXPORT std::int32_t SDK_CALL showConnectionWizard(std::int32_t type, sdk::WindowHandle parent) {
    journal("irc:showConnectionWizard " + std::to_string(type));
    if (type == 1 || type == 4) {
        showWizardPage(static_cast<HWND>(parent),
                       "Configure IRC: nickname, alternate, username, user information");
        return 1;
    }
    if (wizardPage != nullptr) {
        ::ShowWindow(wizardPage, SW_HIDE);
    }
    return 0;
}
EXPORT std::int32_t SDK_CALL connectionWizardOk() {
    journal("irc:connectionWizardOk");
    wizardPage = nullptr;
    return 0;
}
EXPORT std::int32_t SDK_CALL connectionWizardCancel() {
    journal("irc:connectionWizardCancel");
    wizardPage = nullptr;
    return 0;
}
EXPORT std::int32_t SDK_CALL buddyWizardShow(std::int32_t show, sdk::WindowHandle parent,
                                             const sdk::BuddyGroupLink* groups, std::int32_t import,
                                             std::int32_t, const char* file) {
    journal("irc:buddyWizardShow " + std::to_string(show) + " " +
            text(groups != nullptr ? groups->name : nullptr) + " " + std::to_string(import) + " " +
            text(file));
    if (show == 1) {
        showWizardPage(static_cast<HWND>(parent), "Add Buddy: name and host masks");
    } else if (wizardPage != nullptr) {
        ::ShowWindow(wizardPage, SW_HIDE);
    }
    return 0;
}
EXPORT std::int32_t SDK_CALL buddyWizardOk() {
    journal("irc:buddyWizardOk");
    wizardPage = nullptr;
    return 0;
}
EXPORT std::int32_t SDK_CALL buddyWizardCancel() {
    journal("irc:buddyWizardCancel");
    wizardPage = nullptr;
    return 0;
}
