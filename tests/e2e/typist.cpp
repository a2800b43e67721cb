// Types into Velloran's windows as a person would, for the end-to-end tests that run beside it.
//   typist --profile DIR VERB ...
// touches only the windows of the program started on the profile DIR (the text its command line
// holds), so that another program in the same display is never typed into or closed. The verbs:
//   typist type TITLE LINE...   each LINE into the edit box of the window whose title holds TITLE,
//                               followed by Enter
//   typist wait TITLE           until such a window exists
//   typist gone TITLE           until no window has such a title
//   typist close TITLE          asks that window to close
//   typist command TITLE ID     chooses the menu command ID of that window
//   typist click TITLE TEXT     clicks the button whose text is TEXT in that window
//   typist fill TITLE ID TEXT   puts TEXT into the control ID of that dialog
//   typist list                 prints the titles of the windows
//   typist counts TITLE         prints the windows, handles and GDI and USER objects of the program
//   typist texts TITLE          prints the texts of that window's controls, one a line
//   typist stamped TITLE COUNT  types COUNT lines "stamped N MS", MS being the time of the first key
//                               in milliseconds since 1970, a fifth of a second apart
//   typist churn TITLE ROUNDS   opens and closes a dialog, a query window and a menu of the program
//                               whose main window has that title, ROUNDS times
//   typist menubar TITLE        opens that window's first menu as Alt+F would, then closes only the
//                               popup with one Escape, leaving the menu bar chosen
// Exits 0 when done, 1 when no such window came within the time allowed, 2 when asked wrongly.

#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr DWORD kPatience = 30000;
constexpr char kRichTextClass[] = "velloran display";

/// The command line another process was started with, read from its process parameters (the
/// system's query for it is missing under Wine); empty where it cannot be read. The typist and the
/// program are built for the same processor, so the records are laid out alike in both.
std::wstring commandLineOf(DWORD processId) {
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        return {};
    }
    PROCESS_BASIC_INFORMATION basic{};
    PEB block{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    std::wstring line;
    if (query != nullptr && query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) >= 0 &&
        ::ReadProcessMemory(process, basic.PebBaseAddress, &block, sizeof block, nullptr) &&
        ::ReadProcessMemory(process, block.ProcessParameters, &parameters, sizeof parameters, nullptr)) {
        line.resize(parameters.CommandLine.Length / sizeof(wchar_t));
        if (!::ReadProcessMemory(process, parameters.CommandLine.Buffer, line.data(),
                                 parameters.CommandLine.Length, nullptr)) {
            line.clear();
        }
    }
    ::CloseHandle(process);
    return line;
}

/// Whether `line` holds `argument` as a whole argument, quoted or not.
bool holdsArgument(const std::wstring& line, const std::wstring& argument) {
    const auto bounds = [](wchar_t c) { return c == L' ' || c == L'"' || c == L'\t'; };
    for (std::size_t at = line.find(argument); at != std::wstring::npos; at = line.find(argument, at + 1)) {
        const std::size_t after = at + argument.size();
        if (at > 0 && bounds(line[at - 1]) && (after == line.size() || bounds(line[after]))) {
            return true;
        }
    }
    return false;
}

/// The program the typist works on: the processes whose command line holds the profile it was
/// started on. The typist's own is passed over, since its command line holds the profile too.
class Program {
public:
    void setProfile(const std::string& profile) { profile_.assign(profile.begin(), profile.end()); }
    bool owns(HWND window) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        if (processId == 0 || processId == ::GetCurrentProcessId()) {
            return false;
        }
        const auto known = owners_.find(processId);
        if (known != owners_.end()) {
            return known->second;
        }
        const bool owned = holdsArgument(commandLineOf(processId), profile_);
        owners_.emplace(processId, owned);
        return owned;
    }

private:
    std::wstring profile_;
    std::map<DWORD, bool> owners_;  ///< by process id: whether it is the program
};

Program program;

struct Search {
    std::string title;
    bool visibleOnly = false;
    HWND found = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    if (search->visibleOnly && !::IsWindowVisible(window)) {
        return TRUE;
    }
    char title[512]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (std::string(title).find(search->title) != std::string::npos && program.owns(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

/// The program's first window whose title holds `title` (a shown one, if `visibleOnly`).
HWND findWindow(const std::string& title, bool visibleOnly = false) {
    Search search{title, visibleOnly};
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForWindow(const std::string& title) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND found = findWindow(title)) {
            return found;
        }
        if (::GetTickCount() - start > kPatience) {
            return nullptr;
        }
        ::Sleep(50);
    }
}

struct EditSearch {
    HWND edit = nullptr;
};

/// The edit box is the rich-text control that takes typed characters; the conversation above it
/// does not. Controls not yet placed (a window just made) are passed over, so that typing waits
/// until the window is built.
BOOL CALLBACK findEdit(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<EditSearch*>(context);
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (std::string(name) == kRichTextClass && !::IsRectEmpty(&rect) &&
        (::SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0) {
        search->edit = child;
        return FALSE;
    }
    return TRUE;
}

HWND waitForEdit(HWND window) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        EditSearch search;
        ::EnumChildWindows(window, findEdit, reinterpret_cast<LPARAM>(&search));
        if (search.edit != nullptr) {
            return search.edit;
        }
        if (::GetTickCount() - start > kPatience) {
            return nullptr;
        }
        ::Sleep(50);
    }
}

/// The first child window whose text is `text`.
struct ButtonSearch {
    const char* text;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ButtonSearch*>(context);
    char text[256] = {};
    ::GetWindowTextA(child, text, sizeof text);
    if (std::strcmp(text, search->text) == 0) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

struct WindowCount {
    DWORD process = 0;
    int windows = 0;
};

BOOL CALLBACK countChild(HWND, LPARAM context) {
    ++reinterpret_cast<WindowCount*>(context)->windows;
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM context) {
    auto* count = reinterpret_cast<WindowCount*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == count->process) {
        ++count->windows;
        ::EnumChildWindows(window, countChild, context);
    }
    return TRUE;
}

/// Counts the program's own: `window` is one of its windows.
int printCounts(HWND window) {
    WindowCount count;
    ::GetWindowThreadProcessId(window, &count.process);
    ::EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&count));
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, count.process);
    if (process == nullptr) {
        return 1;
    }
    DWORD handles = 0;
    ::GetProcessHandleCount(process, &handles);
    const DWORD gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    const DWORD user = ::GetGuiResources(process, GR_USEROBJECTS);
    ::CloseHandle(process);
    std::printf("windows=%d handles=%lu gdi=%lu user=%lu\n", count.windows, handles, gdi, user);
    return 0;
}

/// Waits until no window has the title, or the patience runs out.
bool waitForNoWindow(const std::string& title) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (findWindow(title) == nullptr) {
            return true;
        }
        if (::GetTickCount() - start > kPatience) {
            return false;
        }
        ::Sleep(10);
    }
}

void typeLine(HWND edit, const std::string& line) {
    for (const char c : line) {
        ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // The edit box takes Enter as the character it makes.
    ::SendMessageA(edit, WM_CHAR, '\r', 0);
}

/// The host's "File > Proxy Settings" command: a modal dialog.
constexpr int kProxyCommand = 41011;
constexpr char kProxyTitle[] = "Proxy Settings";
constexpr char kMenuClass[] = "#32768";

BOOL CALLBACK findVisibleMenu(HWND window, LPARAM context) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) == kMenuClass && ::IsWindowVisible(window) && program.owns(window)) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

/// The program's open popup menu, if any.
HWND visibleMenu() {
    HWND menu = nullptr;
    ::EnumWindows(findVisibleMenu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

int churn(HWND main, int rounds) {
    HWND console = findWindow("Console");
    HWND edit = console != nullptr ? waitForEdit(console) : nullptr;
    if (edit == nullptr) {
        std::fprintf(stderr, "no console to type into\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        ::PostMessageA(main, WM_COMMAND, kProxyCommand, 0);
        HWND dialog = waitForWindow(kProxyTitle);
        if (dialog == nullptr) {
            std::fprintf(stderr, "round %d: the dialog did not open\n", round);
            return 1;
        }
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        if (!waitForNoWindow(kProxyTitle)) {
            std::fprintf(stderr, "round %d: the dialog did not close\n", round);
            return 1;
        }
        const std::string nick = "churn" + std::to_string(round % 7);
        typeLine(edit, "/query " + nick);
        HWND query = waitForWindow(nick);
        if (query == nullptr) {
            std::fprintf(stderr, "round %d: the query window did not open\n", round);
            return 1;
        }
        ::PostMessageA(query, WM_CLOSE, 0, 0);
        if (!waitForNoWindow(nick)) {
            std::fprintf(stderr, "round %d: the query window did not close\n", round);
            return 1;
        }
        // The menu bar's first menu, opened as Alt+F would and closed with Escape.
        ::PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, 'f');
        const DWORD start = ::GetTickCount();
        HWND menu = nullptr;
        while ((menu = visibleMenu()) == nullptr && ::GetTickCount() - start < kPatience) {
            ::Sleep(5);
        }
        if (menu == nullptr) {
            std::fprintf(stderr, "round %d: the menu did not open\n", round);
            return 1;
        }
        while (visibleMenu() != nullptr && ::GetTickCount() - start < 2 * kPatience) {
            ::PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
            ::Sleep(5);
        }
        if (visibleMenu() != nullptr) {
            std::fprintf(stderr, "round %d: the menu did not close\n", round);
            return 1;
        }
    }
    return 0;
}

int leaveMenuBarChosen(HWND main) {
    ::PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    const DWORD start = ::GetTickCount();
    while (visibleMenu() == nullptr && ::GetTickCount() - start < kPatience) {
        ::Sleep(5);
    }
    if (visibleMenu() == nullptr) {
        std::fprintf(stderr, "the menu did not open\n");
        return 1;
    }
    // One Escape closes the popup; the bar stays chosen until a second one.
    ::PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
    while (visibleMenu() != nullptr && ::GetTickCount() - start < 2 * kPatience) {
        ::Sleep(5);
    }
    return visibleMenu() == nullptr ? 0 : 1;
}

long long millisecondsSince1970() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long kTicksTo1970 = 116444736000000000ULL;  // 100 ns ticks from 1601
    return static_cast<long long>((ticks - kTicksTo1970) / 10000);
}

constexpr DWORD kStampInterval = 200;

}  // namespace

BOOL CALLBACK printChild(HWND child, LPARAM) {
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    RECT rect{};
    ::GetWindowRect(child, &rect);
    std::printf("  %s %ld,%ld-%ld,%ld%s\n", name, rect.left, rect.top, rect.right, rect.bottom,
                ::IsWindowVisible(child) ? "" : " (hidden)");
    return TRUE;
}

BOOL CALLBACK printText(HWND child, LPARAM) {
    char text[512]{};
    ::GetWindowTextA(child, text, sizeof text);
    std::printf("%s\n", text);
    return TRUE;
}

BOOL CALLBACK printTitle(HWND window, LPARAM) {
    if (!program.owns(window)) {
        return TRUE;
    }
    char title[512]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (std::string(title).find(" - ") != std::string::npos) {
        ::EnumChildWindows(window, printChild, 0);
    }
    if (title[0] != '\0') {
        std::printf("%s%s\n", title, ::IsWindowVisible(window) ? "" : " (hidden)");
    }
    return TRUE;
}

int main(int argc, char** argv) {
    // Every verb works on one program only; the option that names it comes first.
    if (argc < 4 || std::string(argv[1]) != "--profile" || *argv[2] == '\0') {
        std::fprintf(stderr, "usage: typist --profile DIR VERB ...\n");
        return 2;
    }
    program.setProfile(argv[2]);
    argc -= 2;
    argv += 2;
    if (argc == 2 && std::string(argv[1]) == "list") {
        ::EnumWindows(printTitle, 0);
        return 0;
    }
    if (argc < 3) {
        return 2;
    }
    const std::string verb = argv[1];
    if (verb == "gone") {
        return waitForNoWindow(argv[2]) ? 0 : 1;
    }
    HWND window = waitForWindow(argv[2]);
    if (window == nullptr) {
        return 1;
    }
    // The host also has a hidden window of the same title: a shown one is the one meant. A window
    // is closed as a person would close it, so that waits for the shown one while the program starts.
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND shown = findWindow(argv[2], true)) {
            window = shown;
            break;
        }
        if (verb != "close" || ::GetTickCount() - start > kPatience) {
            break;
        }
        ::Sleep(50);
    }
    if (verb == "wait") {
        return 0;
    }
    if (verb == "command" && argc == 4) {
        ::PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[3])), 0);
        return 0;
    }
    if (verb == "click" && argc == 4) {
        ButtonSearch search{argv[3]};
        ::EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            return 1;
        }
        ::PostMessageA(search.found, BM_CLICK, 0, 0);
        return 0;
    }
    if (verb == "fill" && argc == 5) {
        return ::SetDlgItemTextA(window, std::atoi(argv[3]), argv[4]) ? 0 : 1;
    }
    if (verb == "close") {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (verb == "counts") {
        return printCounts(window);
    }
    if (verb == "texts") {
        ::EnumChildWindows(window, printText, 0);
        return 0;
    }
    if (verb == "menubar") {
        return leaveMenuBarChosen(window);
    }
    if (verb == "churn" && argc == 4) {
        return churn(window, std::atoi(argv[3]));
    }
    HWND edit = waitForEdit(window);
    if (edit == nullptr) {
        return 1;
    }
    if (verb == "stamped" && argc == 4) {
        for (int i = 0; i < std::atoi(argv[3]); ++i) {
            typeLine(edit, "stamped " + std::to_string(i) + " " + std::to_string(millisecondsSince1970()));
            ::Sleep(kStampInterval);
        }
        return 0;
    }
    for (int i = 3; i < argc; ++i) {
        typeLine(edit, argv[i]);
    }
    return 0;
}
