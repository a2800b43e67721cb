// Runs velloran.exe with the real talk.dll and an engine that plays a short conversation, and
// checks what a user would see and what talk sends and writes back.

#include <gtest/gtest.h>
#include <windows.h>
#include "program_under_test.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace talk_host_test;

/// The channel bar is the first list of the main window, the nick list the first of a channel window.
BOOL CALLBACK findFirstList(HWND child, LPARAM found) {
    char name[32]{};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) != "VelloranList") {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

TEST(TalkInHost, ShowsTheConversationLogsItAndKeepsTheWindowsSettings) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    const ProgramFolder installation("talk");
    const fs::path folder = installation.root();
    const fs::path journal = installation.journal();
    // Both chats with bob log "always", as his query would.
    std::ofstream(folder / "profile" / "talk.ini", std::ios::app)
        << "[ChannelLocation]\nbob=40,40,400,300,0,0\n";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(installation.start(process));
    EXPECT_TRUE(waitFor([&] { return readFile(journal).find("engine:ready") != std::string::npos; }));
    // The console and the channel carry their titles; the channel's mode is in its own.
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "testnet - Console") != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "#test (+tn) - testnet") != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "bob : dcc chat") != nullptr; }));
    EXPECT_TRUE(
        waitFor([&] { return findWindow(process.dwProcessId, "bob : encrypted dcc chat") != nullptr; }));
    // A menu no window keeps is given back during its request, once.
    {
        const std::string early = readFile(journal);
        const std::size_t ready = early.find("engine:ready");
        for (const char* refused : {"Refused by the channel", "Refused for nobody"}) {
            const std::string line = std::string("engine:menu-destroy ") + refused + "\n";
            const std::size_t at = early.find(line);
            EXPECT_LT(at, ready) << refused;
            EXPECT_EQ(early.find(line, at + 1), std::string::npos) << refused;
        }
    }
    // The encrypted chat shows the engine's "Actions" on its menu bar after File, Edit and Help;
    // the actions a second chat in the same window brings are given back at once, as a menu no
    // window keeps, so that the bar shows them once.
    {
        const std::string early = readFile(journal);
        const std::size_t ready = early.find("engine:ready");
        EXPECT_LT(early.find("engine:menu-destroy Whois bob again\n"), ready) << early;
        EXPECT_GT(early.find("engine:menu-destroy Whois bob\n"), ready) << early;
        const HWND secret = findWindow(process.dwProcessId, "bob : encrypted dcc chat");
        constexpr WPARAM kActionsEntry = 0xE000 + 3;
        ::PostMessageA(secret, WM_COMMAND, kActionsEntry, 0);
        ASSERT_TRUE(waitFor([&] { return shownMenu(process.dwProcessId) != nullptr; }));
        ::PostMessageA(secret, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(secret, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(waitFor([&] {
            return readFile(journal).find("engine:menu-select Whois bob\n") != std::string::npos;
        })) << readFile(journal);
    }
    // Every record of the engine came back, the three nick-list additions included.
    for (int id = 1; id <= 20; ++id) {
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

    // The member listed last ("n", under "Normal") has the menu attached after it was listed, and
    // its command reaches the engine.
    HWND members = nullptr;
    ::EnumChildWindows(channel, findFirstList, reinterpret_cast<LPARAM>(&members));
    ASSERT_NE(members, nullptr);
    ::PostMessageA(members, WM_KEYDOWN, VK_END, 0);
    ::PostMessageA(members, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(members), MAKELPARAM(-1, -1));
    ASSERT_TRUE(waitFor([&] { return shownMenu(process.dwProcessId) != nullptr; }));
    ::PostMessageA(members, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(members, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(
        waitFor([&] { return readFile(journal).find("engine:menu-select Whois n") != std::string::npos; }));

    // Enter on a channel-bar entry brings its window forward; none of the windows it reaches goes
    // away, the channel in front included. The keys are sent, so each has been handled on return.
    HWND bar = nullptr;
    ::EnumChildWindows(findWindow(process.dwProcessId, "Velloran"), findFirstList,
                       reinterpret_cast<LPARAM>(&bar));
    ASSERT_NE(bar, nullptr);
    const auto press = [&](WPARAM key) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutA(bar, WM_KEYDOWN, key, 0, SMTO_NORMAL, 10000, &ignored);
    };
    press(VK_HOME);
    for (int row = 0; row < 12; ++row) {
        press(VK_RETURN);
        press(VK_DOWN);
    }
    EXPECT_TRUE(::IsWindowVisible(channel) && !::IsIconic(channel));
    EXPECT_FALSE(::IsIconic(findWindow(process.dwProcessId, "testnet - Console")));

    // Closing the channel parts it; closing the main window shuts talk down.
    ::PostMessageA(findWindow(process.dwProcessId, "#test (+tn) - testnet"), WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor([&] {
        return readFile(journal).find("engine:sendToEngine 1 #test /part #test") != std::string::npos;
    }));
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
    // The plain chat's lines are on disk; nothing of the encrypted chat is.
    const std::string chats = readFile(folder / "profile" / "logs" / "IRC" / "bob.log");
    EXPECT_NE(chats.find("plain from bob"), std::string::npos) << chats;
    EXPECT_NE(chats.find("plain from me"), std::string::npos) << chats;
    EXPECT_EQ(chats.find("secret"), std::string::npos) << chats;
    const std::string ini = readFile(folder / "profile" / "talk.ini");
    EXPECT_NE(ini.find("#test="), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Initial Window Setup]"), std::string::npos) << ini;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
