// Starts velloran.exe with the stand-in plug-ins beside it and reads back, from their journal,
// the order in which the host started them, what it relayed between them, and how it stopped them.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The index of a line that begins with `prefix`, or -1.
int indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Found {
    DWORD process;
    HWND window = nullptr;
    const char* className = "VelloranSkinWindow";
    const char* title = "Velloran";
    bool visibleOnly = false;
};

BOOL CALLBACK findMainWindow(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<Found*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64]{};
    char title[64]{};
    ::GetClassNameA(window, name, sizeof name);
    ::GetWindowTextA(window, title, sizeof title);
    if (owner == found->process && std::string(name) == found->className &&
        (found->title == nullptr || std::string(title) == found->title) &&
        (!found->visibleOnly || ::IsWindowVisible(window))) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(Found found) {
    ::EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

/// Waits for a condition, giving up after a generous limit so that a hung host fails the test.
template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds poll = std::chrono::milliseconds(20)) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

/// Which windows of the thread that owns `window` are active, have the keys and have the mouse.
GUITHREADINFO guiThreadInfo(HWND window) {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info;
}

std::string inputState(HWND window) {
    const GUITHREADINFO info = guiThreadInfo(window);
    const auto named = [](HWND of) {
        char title[64]{};
        char name[64]{};
        ::GetWindowTextA(of, title, sizeof title);
        ::GetClassNameA(of, name, sizeof name);
        return of == nullptr ? std::string("none") : std::string(name) + " \"" + title + "\"";
    };
    return "foreground " + named(::GetForegroundWindow()) + ", active " + named(info.hwndActive) +
           ", focus " + named(info.hwndFocus) + ", capture " + named(info.hwndCapture);
}

/// Asks for `window` in front, as a click on it would, until it is the active window and still is
/// after a while: the window manager activates the windows it maps in its own time.
bool bringToFront(HWND window) {
    int steady = 0;
    return waitFor(
        [&] {
            if (::GetForegroundWindow() == window && guiThreadInfo(window).hwndActive == window) {
                return ++steady >= 10;
            }
            steady = 0;
            ::SetForegroundWindow(window);
            return false;
        },
        std::chrono::milliseconds(50));
}

class HostProcess : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH]{};
        ::GetTempPathA(sizeof temp, temp);
        folder = fs::path(temp) / ("velloran-host-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(VELLORAN_HOST_EXE, folder / "velloran.exe");
        fs::copy(VELLORAN_SKIN_DIR, folder / "skin", fs::copy_options::recursive);
        fs::copy_file(VELLORAN_STAND_IN_TALK, folder / "talk.dll");
        fs::copy_file(VELLORAN_STAND_IN_IRC, folder / "irc.dll");
        journal = folder / "journal.txt";
        ::SetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", journal.string().c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    fs::path journal;
};

TEST_F(HostProcess, StartsBothPlugInsRelaysBetweenThemAndStopsThem) {
    const std::string profile = (folder / "profile").string();
    fs::create_directories(folder / "profile");
    std::ofstream(folder / "profile" / "velloran.ini") << "[Contacts]\r\nContact0=ada:1:*!*@*\r\n";
    std::string command = "\"" + (folder / "velloran.exe").string() + "\" --profile \"" + profile + "\"";
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.string().c_str(), &startup, &process));
    // A failed assertion leaves the host to this guard rather than running on.
    struct Ender {
        PROCESS_INFORMATION& started;
        ~Ender() {
            if (::WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(started.hProcess, 1);
            }
            ::CloseHandle(started.hThread);
            ::CloseHandle(started.hProcess);
        }
    } ender{process};

    EXPECT_TRUE(waitFor([&] { return contains(readLines(journal), "irc:conversation done"); }));
    Found found{process.dwProcessId};
    EXPECT_TRUE(waitFor([&] {
        ::EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    }));

    // The channel window's menu opened and closed again and again, every fourth time with a
    // choice: each cookie of each round is freed once, and the root's goes with the window.
    constexpr int kRounds = 1000;
    constexpr UINT kWindowMenu = 0xE000;
    constexpr std::chrono::milliseconds kMenuPoll(1);
    HWND channel = nullptr;
    EXPECT_TRUE(waitFor([&] {
        channel = findWindow({process.dwProcessId, nullptr, "VelloranSkinWindow", "#velloran"});
        return channel != nullptr;
    }));
    // Its menu bar came after it was made: the frame grew, so the client keeps the size asked for.
    if (channel != nullptr) {
        RECT client{};
        ::GetClientRect(channel, &client);
        EXPECT_NE(::GetMenu(channel), nullptr);
        EXPECT_EQ(client.right - client.left, 720);
        EXPECT_EQ(client.bottom - client.top, 460);
    }
    EXPECT_TRUE(contains(readLines(journal), "talk:size 720x460"));
    // The nick list tells its registrant what the user did, naming the list: a click on the second
    // row (the operator under "Ops") activates it, a double click opens it.
    HWND nicks = channel != nullptr ? ::FindWindowExA(channel, nullptr, "VelloranList", nullptr) : nullptr;
    ASSERT_NE(nicks, nullptr);
    constexpr int kSecondRow = 22 + 11;
    ::PostMessageA(nicks, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, kSecondRow));
    ::PostMessageA(nicks, WM_LBUTTONUP, 0, MAKELPARAM(40, kSecondRow));
    ::PostMessageA(nicks, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, kSecondRow));
    EXPECT_TRUE(waitFor([&] { return contains(readLines(journal), "talk:statusUpdate 6 list 1 ada"); }));

    // The channel bar, the upper of the main window's two lists: a click on the camera's entry in
    // its top row reaches the entry's own callback.
    HWND bar = nullptr;
    for (HWND list = ::FindWindowExA(found.window, nullptr, "VelloranList", nullptr); list != nullptr;
         list = ::FindWindowExA(found.window, list, "VelloranList", nullptr)) {
        RECT at{};
        RECT best{};
        ::GetWindowRect(list, &at);
        if (bar != nullptr) {
            ::GetWindowRect(bar, &best);
        }
        if (bar == nullptr || at.top < best.top) {
            bar = list;
        }
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(waitFor([&] { return indexOf(readLines(journal), "talk:channel bar") >= 0; }));
    ::PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 11));
    ::PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(60, 11));
    EXPECT_TRUE(waitFor([&] { return contains(readLines(journal), "talk:camera clicked My Webcam"); }));

    // A button whose push is listened for says so while the mouse holds it, and lets go at release.
    // A hold ends when the window loses the keys, as when the window manager activates another of
    // the windows made at start-up: the press waits until the channel window is in front and stays
    // so, and the hold is judged while the button has the mouse.
    HWND send = channel != nullptr ? ::FindWindowExA(channel, nullptr, "Button", "Send") : nullptr;
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(waitFor([&] {
        return findWindow({process.dwProcessId, nullptr, "VelloranContainer", nullptr}) != nullptr;
    }));
    ASSERT_TRUE(bringToFront(channel)) << inputState(channel);
    ::PostMessageA(send, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(waitFor([&] { return contains(readLines(journal), "talk:event button-push send_message"); }));
    EXPECT_TRUE(waitFor([&] { return guiThreadInfo(channel).hwndCapture == send; })) << inputState(channel);
    EXPECT_FALSE(contains(readLines(journal), "talk:event button-release send_message"))
        << inputState(channel);
    ::PostMessageA(send, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(
        waitFor([&] { return contains(readLines(journal), "talk:event button-release send_message"); }));

    // A window held in a container from the start: the container was announced, holds it as a
    // child, and on closing tells it so and hands it back to the desktop, then ends.
    EXPECT_TRUE(contains(readLines(journal), "talk:container onContainerCreation Main Container"));
    HWND container = nullptr;
    EXPECT_TRUE(waitFor([&] {
        return (container = findWindow({process.dwProcessId, nullptr, "VelloranContainer", nullptr})) !=
               nullptr;
    }));
    HWND held = container != nullptr ? ::FindWindowExA(container, nullptr, "VelloranSkinWindow", "held query")
                                     : nullptr;
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(::IsChild(container, held));
    ::PostMessageA(container, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor(
        [&] { return contains(readLines(journal), "talk:container onContainerDestroy Main Container"); }));
    EXPECT_EQ(::GetParent(held), nullptr);
    EXPECT_TRUE(::IsWindowVisible(held));
    {
        const std::vector<std::string> now = readLines(journal);
        EXPECT_LT(indexOf(now, "talk:held containerKillWindow"),
                  indexOf(now, "talk:held onContainerChange (null)"));
        EXPECT_GE(indexOf(now, "talk:held containerKillWindow"), 0);
    }

    // The pending alert waits on the main window's button; choosing it from the list opens it.
    HWND alerts = nullptr;
    EXPECT_TRUE(waitFor([&] {
        alerts = ::FindWindowExA(found.window, nullptr, "Button", "1 pending alert...");
        return alerts != nullptr;
    }));
    const Found popup{process.dwProcessId, nullptr, "#32768", nullptr, true};
    if (alerts != nullptr) {
        ::PostMessageA(alerts, BM_CLICK, 0, 0);
        HWND list = nullptr;
        EXPECT_TRUE(waitFor([&] { return (list = findWindow(popup)) != nullptr; }));
        ::PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(waitFor([&] {
            return ::FindWindowExA(found.window, nullptr, "Button", "No pending alerts") != nullptr;
        }));
    }
    // A close asked of the hidden window the plug-ins talk to leaves it in place; the menus below
    // are handled after it.
    HWND plugInWindow = findWindow({process.dwProcessId, nullptr, "VelloranHost", "Velloran"});
    ASSERT_NE(plugInWindow, nullptr);
    ::PostMessageA(plugInWindow, WM_CLOSE, 0, 0);
    int chosen = 0;
    for (int round = 0; round < kRounds && channel != nullptr; ++round) {
        ::PostMessageA(channel, WM_COMMAND, kWindowMenu, 0);
        HWND menu = nullptr;
        ASSERT_TRUE(waitFor([&] { return (menu = findWindow(popup)) != nullptr; }, kMenuPoll))
            << "round " << round;
        if (round % 4 == 0) {
            ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
            ++chosen;
        } else {
            ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        ASSERT_TRUE(waitFor([&] { return findWindow(popup) == nullptr; }, kMenuPoll)) << "round " << round;
    }

    EXPECT_TRUE(::IsWindow(plugInWindow));

    // Two threads send requests at the same moments, to talk and to the engine, all the while: the
    // host answers both, and closes while they still send.
    EXPECT_TRUE(waitFor([&] {
        const std::vector<std::string> now = readLines(journal);
        return contains(now, "irc:burst talk going") && contains(now, "irc:burst connect going");
    }));

    ::PostMessageA(found.window, WM_CLOSE, 0, 0);
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    ASSERT_TRUE(ended) << "the host did not end after its main window was closed";

    const std::vector<std::string> lines = readLines(journal);
    std::ostringstream all;
    for (const std::string& line : lines) {
        all << line << '\n';
    }
    SCOPED_TRACE(all.str());

    // Start-up: talk first, its directories before `create`, "xml" before "events", then the
    // media and `initControl`; then the engine, its window and directories before `start`.
    const std::vector<std::string> startOrder = {
        "talk:setSkin ",      "talk:setConfig ",          "talk:setDirectory temp ",
        "talk:create",        "talk:setSendToEngine set", "talk:setFmmTrap set",
        "talk:table toolkit", "talk:table xml",           "talk:table events",
        "talk:media IRC 0",   "talk:initControl -1",      "irc:setWnd",
        "irc:setConfig ",     "irc:setGlobal ",           "irc:setNumber 0",
        "irc:table events",   "irc:table proxy",          "irc:start"};
    int last = -1;
    for (const std::string& step : startOrder) {
        const int at = indexOf(lines, step);
        EXPECT_GT(at, last) << step;
        last = std::max(last, at);
    }
    // Directories are absolute and end in a backslash.
    const std::string skinLine = lines[static_cast<std::size_t>(indexOf(lines, "talk:setSkin "))];
    EXPECT_EQ(skinLine.back(), '\\');
    EXPECT_EQ(skinLine.substr(std::string("talk:setSkin ").size() + 1, 2), ":\\");

    // The skin's controls of talk's types were made, and the parse completion came once.
    EXPECT_GE(indexOf(lines, "talk:create display"), 0);
    EXPECT_GE(indexOf(lines, "talk:create chat-edit"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "talk:event onXMLParseCompletion (null)"), 1);

    // The posted message is handled before the nick-list addition sent after it; each record id
    // comes back; a request made while relaying reaches the engine and its answer comes back.
    const int message = indexOf(lines, "talk:addStuff 1 1004 #velloran hello from the engine");
    const int added = indexOf(lines, "talk:addPtr 1 1 bob");
    ASSERT_GE(message, 0);
    EXPECT_GT(added, message);
    EXPECT_GT(indexOf(lines, "irc:request 310"), message);
    EXPECT_GT(indexOf(lines, "talk:probe answered 1"), message);
    EXPECT_GT(indexOf(lines, "irc:fmmTrap 1"), message);
    EXPECT_GT(indexOf(lines, "irc:fmmTrap 3"), added);
    EXPECT_GT(indexOf(lines, "irc:fmmTrap 2"), indexOf(lines, "irc:fmmTrap 3"));
    EXPECT_GE(indexOf(lines, "talk:request 202"), 0);
    // A request sent while talk is busy with one posted event does not pull the next one in ahead
    // of it.
    const int firstDone = indexOf(lines, "talk:finished first of two");
    ASSERT_GE(firstDone, 0);
    EXPECT_LT(firstDone, indexOf(lines, "talk:addStuff 1 1004 #velloran second of two"));
    EXPECT_GT(indexOf(lines, "irc:request 311"), 0);

    EXPECT_GT(indexOf(lines, "talk:statusUpdate 6 list 1 ada"),
              indexOf(lines, "talk:statusUpdate 5 list 1 ada"));
    EXPECT_GE(indexOf(lines, "talk:statusUpdate 5 list 1 ada"), 0);
    EXPECT_TRUE(contains(lines, "talk:event Message: Pending Event Message: Pending Event"));
    EXPECT_TRUE(contains(lines, "talk:menus opened " + std::to_string(kRounds) + ", cookies alive 0"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "talk:menu-select 1"), chosen);

    // A kept contact is handed to the started engine, whose menus then exist for it.
    EXPECT_GT(indexOf(lines, "irc:contact 3 ada:1:*!*@*"), indexOf(lines, "irc:start"));
    // A contact added in the engine is kept and handed back to it; both survive in the profile.
    EXPECT_GT(indexOf(lines, "irc:contact 15 bob:1:*!*@*"), indexOf(lines, "irc:start"));
    std::ifstream settings(folder / "profile" / "velloran.ini");
    const std::string stored((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("Contact0=ada:1:*!*@*"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Contact1=bob:1:*!*@*"), std::string::npos) << stored;

    // Both senders ended before the engine's unload returned, and no request reached talk once it
    // had been unloaded.
    for (const char* sender : {"irc:burst talk ended", "irc:burst connect ended"}) {
        EXPECT_GE(indexOf(lines, sender), 0) << sender;
        EXPECT_LT(indexOf(lines, sender), indexOf(lines, "irc:unload")) << sender;
    }
    EXPECT_EQ(indexOf(lines, "talk:request 100 after unload"), -1);

    // Closing: talk's windows go, then the engine stops.
    const std::vector<std::string> stopOrder = {"talk:hideAll", "talk:unload", "irc:hideAll", "irc:unload"};
    last = indexOf(lines, "irc:conversation done");
    for (const std::string& step : stopOrder) {
        const int at = indexOf(lines, step);
        EXPECT_GT(at, last) << step;
        last = std::max(last, at);
    }
}

BOOL CALLBACK collectText(HWND child, LPARAM context) {
    char text[512]{};
    ::GetWindowTextA(child, text, sizeof text);
    *reinterpret_cast<std::string*>(context) += std::string(text) + "\n";
    return TRUE;
}

/// What a start that cannot go on says, and that it then ends without a window of its own.
TEST_F(HostProcess, NamesAMissingPlugInOrSkinAndEnds) {
    struct Case {
        const char* removed;
        const char* replacedSkin;  ///< the skin file's new content, or null
        const char* said;
    };
    const Case cases[] = {
        {"talk.dll", nullptr, "talk.dll could not be loaded"},
        {"irc.dll", nullptr, "irc.dll could not be loaded"},
        {"skin/skin.xml", nullptr, "The skin is missing"},
        {nullptr, "<skin><template name=\"main\">", "is broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        TearDown();
        SetUp();
        if (c.removed != nullptr) {
            fs::remove(folder / c.removed);
        }
        if (c.replacedSkin != nullptr) {
            std::ofstream(folder / "skin" / "skin.xml", std::ios::trunc) << c.replacedSkin;
        }
        std::string command = "\"" + (folder / "velloran.exe").string() + "\" --profile \"" +
                              (folder / "profile").string() + "\"";
        STARTUPINFOA startup{sizeof startup};
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     folder.string().c_str(), &startup, &process));
        HWND box = nullptr;
        const bool shown = waitFor([&] {
            return (box = findWindow({process.dwProcessId, nullptr, "#32770", "Velloran", true})) != nullptr;
        });
        std::string text;
        if (shown) {
            ::EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        EXPECT_TRUE(shown);
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        EXPECT_NE(code, 0u);
        if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process.hProcess, 1);
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}

}  // namespace
