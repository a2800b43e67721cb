// Types into Velloran's windows as a person would, for the end-to-end tests that run beside it.
//   typist type TITLE LINE...   each LINE into the edit box of the window whose title holds TITLE,
//                               followed by Enter
//   typist wait TITLE           until such a window exists
//   typist close TITLE          asks that window to close
//   typist command TITLE ID     chooses the menu command ID of that window
//   typist list                 prints the titles of the windows
// Exits 0 when done, 1 when no such window came within the time allowed.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kPatience = 30000;
constexpr char kRichTextClass[] = "velloran display";

struct Search {
    std::string title;
    HWND found = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    char title[512]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (std::string(title).find(search->title) != std::string::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForWindow(const std::string& title) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        Search search{title};
        ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        if (::GetTickCount() - start > kPatience) {
            return nullptr;
        }
        ::Sleep(50);
    }
}

struct EditSearch {
    HWND edit = nullptr;
    LONG bottom = LONG_MIN;
};

/// The edit box is the rich-text control lowest in the window; the conversation lies above it.
/// Controls not yet placed (a window just made) are passed over, so that typing waits for them.
BOOL CALLBACK findEdit(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<EditSearch*>(context);
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (std::string(name) == kRichTextClass && !::IsRectEmpty(&rect) && rect.bottom > search->bottom) {
        search->edit = child;
        search->bottom = rect.bottom;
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

BOOL CALLBACK printTitle(HWND window, LPARAM) {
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
    if (argc == 2 && std::string(argv[1]) == "list") {
        ::EnumWindows(printTitle, 0);
        return 0;
    }
    if (argc < 3) {
        return 2;
    }
    const std::string verb = argv[1];
    HWND window = waitForWindow(argv[2]);
    if (window == nullptr) {
        return 1;
    }
    if (verb == "wait") {
        return 0;
    }
    if (verb == "command" && argc == 4) {
        ::PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[3])), 0);
        return 0;
    }
    if (verb == "close") {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    }
    HWND edit = waitForEdit(window);
    if (edit == nullptr) {
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        for (const char* c = argv[i]; *c != '\0'; ++c) {
            ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
        }
        // The edit box takes Enter as the character it makes.
        ::SendMessageA(edit, WM_CHAR, '\r', 0);
    }
    return 0;
}
