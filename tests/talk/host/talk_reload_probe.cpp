// talk_reload_probe --profile DIR --report FILE: runs the host's own code with the real talk.dll,
// opens a console, a channel, a query and both kinds of DCC chat, moves them, then shuts talk
// down as at exit (with one `hideAll` more), frees the library, and loads and starts it again.
// Each check writes one line to the report, "ok NAME" or "FAIL NAME: why", and "finished" ends
// it; the test that starts the probe reads it. The same engine events are played both times, as
// the engine would play them to a newly loaded talk.

#include "host/list/list_component.h"
#include "host/shell/host_application.h"
#include "host/toolkit/toolkit.h"

#include "sdk/event_codes.h"
#include "sdk/event_record.h"
#include "sdk/host_request.h"
#include "sdk/message_api.h"
#include "sdk/window_messages.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitLimitMs = 60000;

std::FILE* report = nullptr;
bool allPassed = true;

void check(const std::string& name, bool passed, const std::string& why = {}) {
    allPassed = allPassed && passed;
    std::fprintf(report, passed ? "ok %s\n" : "FAIL %s: %s\n", name.c_str(), why.c_str());
    std::fflush(report);
}

/// A crash ends the probe with its report rather than with the system's debugger.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* exception) {
    char line[128];
    std::snprintf(line, sizeof line, "FAIL crashed: exception %08lx at %p\n",
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                  exception->ExceptionRecord->ExceptionAddress);
    std::fputs(line, report);
    std::fflush(report);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

/// Serves the host's messages, as its own loop does, until the condition holds or time is up.
bool pumpUntil(const std::function<bool()>& condition) {
    const DWORD started = ::GetTickCount();
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return condition();
            }
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
            host::Toolkit::instance().settle();
        }
        if (condition()) {
            return true;
        }
        if (::GetTickCount() - started > kWaitLimitMs) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

/// A timer of the probe's own: once it has fired twice, every timer of talk with a shorter
/// period has had its chance to fire as well.
unsigned timerTicks = 0;
void CALLBACK countTick(HWND, UINT, UINT_PTR, DWORD) {
    ++timerTicks;
}

struct Search {
    std::string title;
    HWND window = nullptr;
    std::string seen;
};

BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char title[256]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (owner != ::GetCurrentProcessId() || title[0] == '\0') {
        return TRUE;
    }
    search->seen += std::string("\"") + title + (::IsWindowVisible(window) ? "\" " : "\" (hidden) ");
    if (search->window == nullptr && ::IsWindowVisible(window) && search->title == title) {
        search->window = window;
    }
    return TRUE;
}

/// This process's host window: another program in the same display has one of the same class.
HWND ownHostWindow() {
    for (HWND window = ::FindWindowExA(nullptr, nullptr, "VelloranHost", nullptr); window != nullptr;
         window = ::FindWindowExA(nullptr, window, "VelloranHost", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == ::GetCurrentProcessId()) {
            return window;
        }
    }
    return nullptr;
}

HWND shownWindow(const std::string& title) {
    Search search{title};
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    return search.window;
}

/// The engine's side of one session: a console with a channel, a private message, and a plain
/// and an encrypted DCC chat with the same peer.
void playConversation(HWND hostWindow) {
    static std::int32_t nextRecord = 1;
    const auto event = [&](sdk::EventCode code, const char* nick, const char* key, const char* text) {
        sdk::EventRecord record{.connectionId = 1,
                                .nick = nick,
                                .windowKey = key,
                                .text = text,
                                .code = code,
                                .recordId = nextRecord++};
        ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::engineEvent),
                       reinterpret_cast<WPARAM>(&record), 0);
    };
    event(sdk::EventCode::newConsole, "testnet", "me", "0");
    event(sdk::EventCode::connecting, "testnet", "me", nullptr);
    event(sdk::EventCode::ownJoin, "me", "#test", nullptr);
    event(sdk::EventCode::channelModeIs, "testnet", "#test", "+tn");
    event(sdk::EventCode::topicIs, "testnet", "#test", "a topic");
    // A query opens as the engine opens one for "/query", then a line arrives there.
    sdk::QueryWindowRequest query{};
    query.connectionId = 1;
    query.windowName = "alice";
    query.contactName = "alice";
    query.ownName = "me";
    query.openMode = 1;
    query.show = 1;
    query.editBar = sdk::ircQueryEditBar();
    sdk::HostRequest frame =
        sdk::makeHostRequest(sdk::Component::talk,
                             static_cast<std::int32_t>(sdk::TalkCode::openMessageWindow), sdk::kHostInstance);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(&query));
    event(sdk::EventCode::privateMessage, "alice", "alice", "hello");
    event(sdk::EventCode::dccChatEstablished, "bob", "bob", "*** DCC Chat connection established");
    event(sdk::EventCode::encryptedDccChatEstablished, "bob", "bob",
          "*** Encrypted DCC Chat connection established");
}

/// The windows, and the one whose place each takes when it reopens. Settings are kept by window
/// name: the plain and the encrypted chat with bob share theirs, and the encrypted one, saved after
/// the plain one, decides where both reopen.
struct Expected {
    std::string title;
    std::string reopensAs;
};
const std::vector<Expected> kWindows = {
    {"testnet - Console", "testnet - Console"},
    {"#test (+tn) - testnet", "#test (+tn) - testnet"},
    {"alice : testnet", "alice : testnet"},
    {"bob : dcc chat", "bob : encrypted dcc chat"},
    {"bob : encrypted dcc chat", "bob : encrypted dcc chat"},
};

bool allShown() {
    for (const Expected& expected : kWindows) {
        if (shownWindow(expected.title) == nullptr) {
            return false;
        }
    }
    return true;
}

std::string missingWindows() {
    std::string missing;
    for (const Expected& expected : kWindows) {
        if (shownWindow(expected.title) == nullptr) {
            missing += "\"" + expected.title + "\" ";
        }
    }
    Search all;
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&all));
    return missing + "among " + all.seen;
}

/// Every heap of the process is whole: with the system's heap checks on, a block written past
/// its end or used after being freed shows here.
bool heapsWhole() {
    HANDLE heaps[256];
    const DWORD count = ::GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < count && i < 256; ++i) {
        if (!::HeapValidate(heaps[i], 0, nullptr)) {
            return false;
        }
    }
    return true;
}

/// The system's global flags of this process: the heap checks the test asked for.
DWORD globalFlags() {
#ifdef _WIN64
    constexpr std::size_t kFlagsOffset = 0xBC;
#else
    constexpr std::size_t kFlagsOffset = 0x68;
#endif
    using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (query == nullptr ||
        query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0) {
        return 0;
    }
    const auto* peb = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
    return *reinterpret_cast<const DWORD*>(peb + kFlagsOffset);
}

struct Image {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

Image imageOf(HMODULE module) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        reinterpret_cast<const unsigned char*>(module) + dos->e_lfanew);
    const auto begin = reinterpret_cast<std::uintptr_t>(module);
    return {begin, begin + nt->OptionalHeader.SizeOfImage};
}

/// The threads of this process that started in the image: none may outlive its unloading.
int threadsStartedIn(const Image& image) {
    using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kStartAddressClass = 9;
    const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (query == nullptr || snapshot == INVALID_HANDLE_VALUE) {
        return -1;
    }
    int found = 0;
    THREADENTRY32 entry{sizeof entry};
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != ::GetCurrentProcessId()) {
            continue;
        }
        if (HANDLE thread = ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)) {
            std::uintptr_t start = 0;
            if (query(thread, kStartAddressClass, &start, sizeof start, nullptr) >= 0 &&
                start >= image.begin && start < image.end) {
                ++found;
            }
            ::CloseHandle(thread);
        }
    }
    ::CloseHandle(snapshot);
    return found;
}

/// The window classes that the module registered, of the windows inside the process's top-level windows.
BOOL CALLBACK collectClass(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<std::pair<HMODULE, std::set<std::string>>*>(context);
    char name[256]{};
    WNDCLASSEXA info{sizeof info};
    // Only the module's own classes: the system's and the global ones serve every module.
    if (::GetClassNameA(window, name, sizeof name) > 0 && ::GetClassInfoExA(found->first, name, &info) &&
        !::GetClassInfoExA(nullptr, name, &info)) {
        found->second.insert(name);
    }
    return TRUE;
}

BOOL CALLBACK collectClassesWithin(HWND window, LPARAM context) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == ::GetCurrentProcessId()) {
        collectClass(window, context);
        ::EnumChildWindows(window, collectClass, context);
    }
    return TRUE;
}

std::set<std::string> windowClassesOf(HMODULE module) {
    std::pair<HMODULE, std::set<std::string>> found{module, {}};
    ::EnumWindows(collectClassesWithin, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

/// The texts of the channel bar's rows.
std::string channelBar(host::HostApplication& application) {
    const auto listId =
        static_cast<int>(host::Toolkit::instance().send(application.mainWindowId(), "channels", "getID", 0));
    std::string rows;
    if (host::ListTree* tree = host::ListComponent::instance().tree(listId)) {
        for (const host::ListTree::Row& row : tree->rows()) {
            rows += "[" + tree->find(row.id)->spec.text + "]";
        }
    }
    return rows;
}

std::string argument(int count, char** values, const std::string& name) {
    for (int i = 1; i + 1 < count; ++i) {
        if (name == values[i]) {
            return values[i + 1];
        }
    }
    return {};
}

std::string programDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    directory.resize(directory.find_last_of('\\') + 1);
    return directory;
}

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top);
}

}  // namespace

int main(int count, char** values) {
    const std::string reportPath = argument(count, values, "--report");
    report = std::fopen(reportPath.c_str(), "wb");
    if (report == nullptr) {
        return 2;
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::SetUnhandledExceptionFilter(reportCrash);
    check("heap checks on", (globalFlags() & 0x70) == 0x70, "global flags " + std::to_string(globalFlags()));

    host::Directories directories;
    directories.program = programDirectory();
    directories.profile = argument(count, values, "--profile") + "\\";
    directories.skin = directories.program + "skin\\";
    directories.temp = directories.profile + "temp\\";
    ::CreateDirectoryA(directories.temp.c_str(), nullptr);
    host::HostApplication& application = host::HostApplication::instance();
    if (!application.start(::GetModuleHandleA(nullptr), directories)) {
        check("host started", false, "start failed");
        return 1;
    }
    const HWND hostWindow = ownHostWindow();

    playConversation(hostWindow);
    check("windows open", pumpUntil(allShown), "missing " + missingWindows());
    // Each window somewhere of its own, as a user would have put them.
    std::map<std::string, RECT> placed;
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        if (HWND window = shownWindow(kWindows[i].title)) {
            const int left = 30 + static_cast<int>(i) * 70;
            const int top = 20 + static_cast<int>(i) * 45;
            ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            RECT r{};
            ::GetWindowRect(window, &r);
            placed[kWindows[i].title] = r;
        }
    }
    pumpUntil([] { return true; });
    const std::string barBefore = channelBar(application);
    check("channel bar filled", barBefore.find("[#test]") != std::string::npos, barBefore);

    const HMODULE talk = ::GetModuleHandleA("talk.dll");
    const std::set<std::string> classes = windowClassesOf(talk);
    // Once more than at exit: the second finds nothing left to do.
    application.talk()->hideAll();
    const Image image = talk != nullptr ? imageOf(talk) : Image{};
    application.freeTalk();
    check("talk unloaded", ::GetModuleHandleA("talk.dll") == nullptr, "the library is still mapped");
    std::string classesLeft;
    for (const std::string& name : classes) {
        WNDCLASSEXA info{sizeof info};
        if (::GetClassInfoExA(talk, name.c_str(), &info)) {
            classesLeft += "\"" + name + "\" ";
        }
    }
    check("talk's window classes unregistered", !classes.empty() && classesLeft.empty(),
          classes.empty() ? "talk had no windows" : "left: " + classesLeft);
    check("no thread of talk left", threadsStartedIn(image) == 0, std::to_string(threadsStartedIn(image)));
    // Nothing of talk fires now: its timers, its windows, its handlers with the host.
    ::SetTimer(nullptr, 0, 1500, countTick);
    pumpUntil([] { return timerTicks >= 2; });
    check("closed windows gone", !std::any_of(kWindows.begin(), kWindows.end(), [](const Expected& expected) {
              return shownWindow(expected.title) != nullptr;
          }));
    check("heaps whole after unloading", heapsWhole());

    check("talk loaded again", application.restartTalk());
    playConversation(hostWindow);
    check("windows reopen", pumpUntil(allShown), "missing " + missingWindows());
    for (const Expected& expected : kWindows) {
        const RECT before = placed[expected.reopensAs];
        RECT after{};
        if (HWND window = shownWindow(expected.title)) {
            ::GetWindowRect(window, &after);
        }
        check("\"" + expected.title + "\" where it was", ::EqualRect(&before, &after) != FALSE,
              "was " + text(before) + ", is " + text(after));
    }
    const std::string barAfter = channelBar(application);
    check("channel bar filled again", barAfter == barBefore, "was " + barBefore + ", is " + barAfter);
    check("heaps whole after loading again", heapsWhole());

    application.closeMain();
    pumpUntil([] { return false; });
    check("heaps whole at the end", heapsWhole());
    std::fprintf(report, allPassed ? "finished\n" : "finished with failures\n");
    std::fclose(report);
    ::CoUninitialize();
    return allPassed ? 0 : 1;
}
