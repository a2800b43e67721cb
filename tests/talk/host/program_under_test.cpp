/*
 * Lays out a private folder with the host program, its skin and its plugins, starts the program
 * there and watches its windows from outside. Constructing a ProgramFolder prepares the files and
 * sets the journal variable, which the program started afterwards inherits. The window lookups
 * pass a small record through EnumWindows and tell the program's windows by process id. Each
 * lookup sees only the present moment, so a window that is still to come has to be polled for with
 * waitFor().
 */
#include "program_under_test.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/wait_for.h"

namespace talk_host_test {
namespace {

namespace fs = std::filesystem;

constexpr auto kStartLimit = std::chrono::seconds(60);

struct Search {
    DWORD process;
    std::string title;
    HWND window = nullptr;
    std::string seen;
};

// Keeps the first window with the wanted title but never stops early, so that every title is also
// collected.
BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char title[256]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (owner == search->process && title[0] != '\0') {
        search->seen += std::string("\"") + title + "\" ";
        if (search->window == nullptr && search->title == title) {
            search->window = window;
        }
    }
    return TRUE;
}

Search search(DWORD process, const std::string& title) {
    Search found{process, title};
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct MenuSearch {
    DWORD process;
    HWND menu = nullptr;
};

BOOL CALLBACK findMenu(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<MenuSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[32]{};
    ::GetClassNameA(window, name, sizeof name);
    // "#32768" is the system's window class for popup menus.
    if (owner == found->process && std::string(name) == "#32768" && ::IsWindowVisible(window)) {
        found->menu = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool haveDisplay() {
    // Zero means that the variable is unset or empty.
    char display[256]{};
    return ::GetEnvironmentVariableA("DISPLAY", display, sizeof display) != 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& condition) {
    return support::waitFor(condition, kStartLimit);
}

ProgramFolder::ProgramFolder(const std::string& name) {
    char temp[MAX_PATH]{};
    ::GetTempPathA(sizeof temp, temp);
    root_ = fs::path(temp) / ("velloran-" + name + "-" + std::to_string(::GetCurrentProcessId()));
    // Process ids are reused, and copy_file fails where a file already exists, so leftovers go
    // first.
    fs::remove_all(root_);
    fs::create_directories(profile());
    fs::copy_file(VELLORAN_HOST_EXE, root_ / "velloran.exe");
    fs::copy(VELLORAN_SKIN_DIR, root_ / "skin", fs::copy_options::recursive);
    fs::copy_file(VELLORAN_TALK, root_ / "talk.dll");
    // The scripted engine takes the place of irc.dll.
    fs::copy_file(VELLORAN_SCRIPTED_ENGINE, root_ / "irc.dll");
    // Consoles show on connecting: every medium follows the "Default" setup unless told otherwise.
    std::ofstream(profile() / "talk.ini")
        << "[Initial Window Setup]\nMedium (Default) Show Status Windows=1\n";
    ::SetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", journal().string().c_str());
}

bool ProgramFolder::start(PROCESS_INFORMATION& process) const {
    std::string command =
        "\"" + (root_ / "velloran.exe").string() + "\" --profile \"" + profile().string() + "\"";
    STARTUPINFOA startup{sizeof startup};
    // CreateProcessA may write to the command line, hence the mutable string. On success the
    // caller owns the two handles in process.
    return ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            root_.string().c_str(), &startup, &process) != FALSE;
}

HWND findWindow(DWORD process, const std::string& title) {
    return search(process, title).window;
}

std::string windowTitles(DWORD process) {
    // Untitled windows are skipped, so an empty title matches none and only collects the others.
    return search(process, "").seen;
}

HWND shownMenu(DWORD process) {
    MenuSearch found{process};
    ::EnumWindows(findMenu, reinterpret_cast<LPARAM>(&found));
    return found.menu;
}

}  // namespace talk_host_test
