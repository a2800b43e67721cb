/// A medium plug-in for tests of the real talk.dll: the host loads it beside the engine when
/// VELLORAN_TEST_MEDIUM names it. Once started it plays the script that VELLORAN_TEST_MEDIUM_SCRIPT
/// names, and journals every request talk sends it ("medium:request CODE ...").

#include "tests/host/plugins/journal.h"
#include "tests/support/test_medium/script_player.h"

#include "sdk/exports.h"
#include "sdk/host_request.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "sdk/transfer_records.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#define EXPORT extern "C" __declspec(dllexport)

namespace {

using plugins::journal;
using plugins::text;

HWND hostWindow = nullptr;
HWND presser = nullptr;
std::thread player;

/// The presser's window procedure: it runs on the user-interface thread, where talk reads the
/// modifiers of the keys it is sent.
LRESULT CALLBACK presserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == test_medium::kPressMessage && lParam != 0) {
        test_medium::pressOnThisThread(*reinterpret_cast<const test_medium::KeyPress*>(lParam));
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND createPresser() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = presserProc;
    windowClass.hInstance = ::GetModuleHandleA("test_medium.dll");
    windowClass.lpszClassName = "velloran test medium presser";
    ::RegisterClassA(&windowClass);
    return ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
}

/// The requests talk has sent, counted by code, for the script's waits.
std::mutex requestsMutex;
std::condition_variable requestsChanged;
std::map<int, int> requestsSeen;
bool stopping = false;

bool waitForRequest(int code) {
    std::unique_lock lock(requestsMutex);
    return requestsChanged.wait_for(lock, std::chrono::seconds(60), [&] {
        return stopping || requestsSeen[code] > 0;
    }) && !stopping;
}

/// The journal line of a request: its code and, for a line of a conversation, where it goes and
/// what it says.
std::string describe(int code, const void* block) {
    std::string line = "medium:request " + std::to_string(code);
    const auto connect = static_cast<sdk::ConnectCode>(code);
    if (block != nullptr && connect == sdk::ConnectCode::transferReply) {
        const auto* record = static_cast<const sdk::TransferRecord*>(block);
        line += " accepted=" + std::to_string(record->accepted) + " path=" + text(record->path) +
                " description=" + text(record->description);
    }
    if (block != nullptr && (connect == sdk::ConnectCode::sendText || code == 60)) {
        const auto* item = static_cast<const sdk::MessageApiImItem*>(block);
        line += " conn=" + std::to_string(item->connectionId) + " target=" + text(item->windowName) +
                " text=" + text(item->text);
    }
    if (block != nullptr && connect == sdk::ConnectCode::linkClicked) {
        const auto* link = static_cast<const sdk::LinkClickRequest*>(block);
        line += " kind=" + text(link->linkKind) + " value=" + text(link->linkValue) +
                " window=" + std::to_string(link->controlWindow != nullptr ? 1 : 0);
    }
    if (block != nullptr && connect == sdk::ConnectCode::ownBuddyIcon) {
        const auto* record = static_cast<const sdk::OwnBuddyIconRequest*>(block);
        line += " conn=" + std::to_string(record->connectionId) + " path=" + text(record->path);
    }
    return line;
}

}  // namespace

EXPORT const char* SDK_CALL getDllType() {
    return "connect";
}
EXPORT const char* SDK_CALL getMediumName() {
    return "Test";
}
EXPORT sdk::WindowHandle SDK_CALL setWnd(sdk::WindowHandle window) {
    hostWindow = static_cast<HWND>(window);
    return window;
}
EXPORT void SDK_CALL setConfig(const char*) {}
EXPORT void SDK_CALL setGlobal(const char*) {}
EXPORT std::int32_t SDK_CALL setNumber(std::int32_t instance) {
    return instance;
}
EXPORT std::int32_t SDK_CALL initControl(std::int32_t, std::int32_t, std::int32_t third) {
    return third;
}
namespace {

/// Every byte of a typed line, pictures included, appended to the file that
/// VELLORAN_TEST_MEDIUM_SENT names (when it is set).
void keepSentBytes(int code, const void* block) {
    char path[MAX_PATH]{};
    if (block == nullptr || static_cast<sdk::ConnectCode>(code) != sdk::ConnectCode::sendText ||
        ::GetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SENT", path, sizeof path) == 0) {
        return;
    }
    const auto* item = static_cast<const sdk::MessageApiImItem*>(block);
    if (item->text != nullptr && item->textLength > 0) {
        std::ofstream(path, std::ios::binary | std::ios::app)
            .write(item->text, static_cast<std::streamsize>(item->textLength));
    }
}

}  // namespace

EXPORT std::intptr_t SDK_CALL addCompPtr(std::int32_t code, void* block) {
    journal(describe(code, block));
    if (block != nullptr && static_cast<sdk::ConnectCode>(code) == sdk::ConnectCode::componentTable) {
        const auto* record = static_cast<const sdk::ComponentTableRecord*>(block);
        if (std::string(record->name) == "events") {
            test_medium::takeEvents(record->table);
        }
    }
    if (block != nullptr && static_cast<sdk::ConnectCode>(code) == sdk::ConnectCode::transferQuery) {
        // A file for one of this medium's windows may go, through the send window.
        auto* query = static_cast<sdk::TransferQuery*>(block);
        if (query->medium != nullptr && std::string(query->medium) == getMediumName()) {
            query->result = 1;
            query->answer = 1;
        }
    }
    keepSentBytes(code, block);
    {
        const std::lock_guard lock(requestsMutex);
        ++requestsSeen[code];
    }
    requestsChanged.notify_all();
    return 0;
}
EXPORT sdk::ThreadHandle SDK_CALL start() {
    char path[MAX_PATH]{};
    if (::GetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SCRIPT", path, sizeof path) != 0) {
        // The host starts its plug-ins on the user-interface thread, which is where keys are pressed.
        presser = createPresser();
        player = std::thread([script = std::string(path)] {
            test_medium::playScript(hostWindow, presser, script, waitForRequest);
        });
    }
    return nullptr;
}
EXPORT std::int32_t SDK_CALL sendToEngine(std::int32_t connectionId, const char* window, const char* line) {
    journal("medium:send " + std::to_string(connectionId) + " " + text(window) + " " + text(line));
    return 0;
}
EXPORT void SDK_CALL fmmTrap(std::int32_t recordId) {
    journal("medium:fmmTrap " + std::to_string(recordId));
}
EXPORT std::int32_t SDK_CALL hideAll() {
    return 0;
}
EXPORT std::int32_t SDK_CALL unload() {
    {
        const std::lock_guard lock(requestsMutex);
        stopping = true;
    }
    requestsChanged.notify_all();
    if (player.joinable()) {
        player.join();
    }
    if (presser != nullptr) {
        ::DestroyWindow(presser);
        presser = nullptr;
    }
    return 0;
}
