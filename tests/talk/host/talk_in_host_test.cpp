// Runs velloran.exe with the real talk.dll and an engine that plays a short conversation, and
// checks what a user would see and what talk sends and writes back.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

template <class Condition>
bool waitFor(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct Search {
    DWORD process;
    std::string title;
    HWND window = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char title[256]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (owner == search->process && search->title == title) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

struct MenuSearch {
    DWORD process;
    HWND menu = nullptr;
};

BOOL CALLBACK findMenu(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<MenuSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[32]{};
    ::GetClassNameA(window, name, sizeof name);
    if (owner == search->process && std::string(name) == "#32768" && ::IsWindowVisible(window)) {
        search->menu = window;
        return FALSE;
    }
    return TRUE;
}

/// The popup menu the program shows, or null.
HWND shownMenu(DWORD process) {
    MenuSearch search{process};
    ::EnumWindows(findMenu, reinterpret_cast<LPARAM>(&search));
    return search.menu;
}

HWND findWindow(DWORD process, const std::string& title) {
    Search search{process, title};
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    return search.window;
}

TEST(TalkInHost, ShowsTheConversationLogsItAndKeepsTheWindowsSettings) {
    char display[256]{};
    if (::GetEnvironmentVariableA("DISPLAY", display, sizeof display) == 0) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    char temp[MAX_PATH]{};
    ::GetTempPathA(sizeof temp, temp);
    const fs::path folder = fs::path(temp) / ("velloran-talk-" + std::to_string(::GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder / "profile");
    fs::copy_file(VELLORAN_HOST_EXE, folder / "velloran.exe");
    fs::copy(VELLORAN_SKIN_DIR, folder / "skin", fs::copy_options::recursive);
    fs::copy_file(VELLORAN_TALK, folder / "talk.dll");
    fs::copy_file(VELLORAN_SCRIPTED_ENGINE, folder / "irc.dll");
    std::ofstream(folder / "profile" / "talk.ini") << "[Initial Window Setup]\nShow Status Windows=1\n";
    const fs::path journal = folder / "journal.txt";
    ::SetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", journal.string().c_str());

    std::string command =
        "\"" + (folder / "velloran.exe").string() + "\" --profile \"" + (folder / "profile").string() + "\"";
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.string().c_str(), &startup, &process));
    EXPECT_TRUE(waitFor([&] { return readFile(journal).find("engine:ready") != std::string::npos; }));
    // The console and the channel carry their titles; the channel's mode is in its own.
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "testnet - Console") != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "#test (+tn) - testnet") != nullptr; }));
    // Every record of the engine came back, the three nick-list additions included.
    for (int id = 1; id <= 14; ++id) {
        EXPECT_NE(readFile(journal).find("engine:fmmTrap " + std::to_string(id) + "\n"), std::string::npos)
            << id;
    }

    // The channel's context menu starts with the engine's own menu and works; the menu bar's
    // entries and the context menu open and close many times over.
    const HWND channel = findWindow(process.dwProcessId, "#test (+tn) - testnet");
    const auto openAndCancel = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        ::PostMessageA(channel, message, wParam, lParam);
        const bool shown = waitFor([&] { return shownMenu(process.dwProcessId) != nullptr; });
        ::PostMessageA(channel, WM_CANCELMODE, 0, 0);
        EXPECT_TRUE(waitFor([&] { return shownMenu(process.dwProcessId) == nullptr; }));
        return shown;
    };
    ::PostMessageA(channel, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(channel), MAKELPARAM(-1, -1));
    ASSERT_TRUE(waitFor([&] { return shownMenu(process.dwProcessId) != nullptr; }));
    ::PostMessageA(channel, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(channel, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(waitFor([&] {
        return readFile(journal).find("engine:menu-select Channel Manager...") != std::string::npos;
    }));
    constexpr WPARAM kFirstMenuBarEntry = 0xE000;
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(openAndCancel(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(channel), MAKELPARAM(-1, -1)))
            << round;
        ASSERT_TRUE(openAndCancel(WM_COMMAND, kFirstMenuBarEntry + round % 3, 0)) << round;
    }
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Closing the channel parts it; closing the main window shuts talk down.
    ::PostMessageA(findWindow(process.dwProcessId, "#test (+tn) - testnet"), WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor(
        [&] { return readFile(journal).find("engine:send 1 #test /part #test") != std::string::npos; }));
    ::PostMessageA(findWindow(process.dwProcessId, "Velloran"), WM_CLOSE, 0, 0);
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) {
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_TRUE(ended);

    const std::string log = readFile(folder / "profile" / "logs" / "IRC" / "#test.log");
    EXPECT_EQ(log.rfind("Session Start (testnet:#test): ", 0), 0u) << log;
    EXPECT_NE(log.find("\r\n<bob> hi\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("(Link: http://a.example/x)http://a.example/x"), std::string::npos) << log;
    EXPECT_NE(log.find("Session Close (#test): "), std::string::npos) << log;
    const std::string ini = readFile(folder / "profile" / "talk.ini");
    EXPECT_NE(ini.find("#test="), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Initial Window Setup]"), std::string::npos) << ini;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
