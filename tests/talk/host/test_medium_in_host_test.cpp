// Runs velloran.exe with the real talk.dll, the scripted engine and the test medium, which plays the
// message-API requests of a host medium, and checks what talk shows, answers and sends back.

#include <gtest/gtest.h>
#include <windows.h>
#include "program_under_test.h"

#include <commctrl.h>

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

BOOL CALLBACK collectDisplay(HWND child, LPARAM context) {
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "velloran display") {
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
    }
    return TRUE;
}

/// The visible edit box of a message window: its second display.
HWND editBox(HWND window) {
    std::vector<HWND> displays;
    ::EnumChildWindows(window, collectDisplay, reinterpret_cast<LPARAM>(&displays));
    return displays.size() >= 2 ? displays[1] : nullptr;
}

struct ButtonSearch {
    HWND window;
    int left;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ButtonSearch*>(context);
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, search->window, reinterpret_cast<POINT*>(&place), 2);
    if (lstrcmpiA(name, "Button") == 0 && place.left == search->left) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

/// The skin's button whose left edge stands that far into the window.
HWND buttonAt(HWND window, int left) {
    ButtonSearch search{window, left};
    ::EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

struct Tooltips {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectTooltip(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<Tooltips*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    if (owner == found->process && lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) {
        found->windows.push_back(window);
    }
    return TRUE;
}

/// Every tooltip text of the process, read through memory of its own: a tooltip writes its tool's
/// text where the message says, in its own address space.
std::string tooltipTexts(HANDLE process, DWORD processId) {
    Tooltips tooltips{processId};
    ::EnumWindows(collectTooltip, reinterpret_cast<LPARAM>(&tooltips));
    constexpr SIZE_T kTextOffset = 512;
    constexpr SIZE_T kTextSize = 1024;
    auto* remote = static_cast<char*>(
        ::VirtualAllocEx(process, nullptr, kTextOffset + kTextSize, MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr) {
        return "(no memory in the process)";
    }
    std::string texts;
    for (HWND tooltip : tooltips.windows) {
        const auto tools = ::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT tool = 0; tool < tools; ++tool) {
            TOOLINFOA info{};
            info.cbSize = TTTOOLINFOA_V1_SIZE;
            info.lpszText = remote + kTextOffset;
            char text[kTextSize]{};
            ::WriteProcessMemory(process, remote, &info, sizeof info, nullptr);
            ::WriteProcessMemory(process, remote + kTextOffset, text, sizeof text, nullptr);
            if (::SendMessageA(tooltip, TTM_ENUMTOOLSA, static_cast<WPARAM>(tool),
                               reinterpret_cast<LPARAM>(remote)) != 0) {
                ::ReadProcessMemory(process, remote + kTextOffset, text, sizeof text - 1, nullptr);
                texts += std::string("\"") + text + "\" ";
            }
        }
    }
    ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return texts;
}

/// The test medium's script, once the engine has played its conversation: a console, a query with a line in
/// it, the status icon and the lock, and lines sent into windows.
constexpr char kScript[] =
    "after engine:ready\n"
    "listen\n"
    "connect 5 me Testnet\n"
    "query 5 bob\n"
    "im 5 bob bob hello from the test medium\n"
    "status 5 bob encrypted_icon ON\n"
    "send-into ALL 5 bob ignored\n"
    "send-into Test 5 bob typed into the window\n"
    "wait 22\n"
    "mass 5 bob,carol\n"
    "query 5 ..\\x\n"
    "alias /wipe /clear\n"
    "alias /shout shouted by the alias\n"
    "icon 5 ..\\x ICON\n"
    "camera 5 opened a/b:c\n"
    "picture 5 a/b:c PHOTO\n"
    "camera 5 stopped a/b:c\n"
    "frame 5 2\n"
    "viewer 5 add alice\n"
    "viewer 5 remove alice\n"
    "ask 65\n"
    "value aimicq_mode IRC\n"
    "query 5 dave\n"
    "keyalias ctrl q quoted\n"
    "press ctrl q dave : Testnet\n"
    "press none q dave : Testnet\n"
    "unkeyalias q\n"
    "unkeyalias q\n"
    "press ctrl q dave : Testnet\n"
    "alias /gone -\n"
    "unalias /gone\n"
    "unalias /gone\n"
    "mark ready\n"
    "wait 25\n"
    "lock 5 bob 1\n"
    "mark locked\n";

TEST(TestMediumInHost, OpensItsWindowsAnswersAndSendsTypedLinesBack) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    const ProgramFolder installation("medium");
    const fs::path folder = installation.root();
    const fs::path journal = installation.journal();
    fs::copy_file(VELLORAN_TEST_MEDIUM, folder / "test_medium.dll");
    std::ofstream(folder / "icon.gif", std::ios::binary) << "GIF89a icon";
    std::string script = kScript;
    script.replace(script.find("ICON"), 4, (folder / "icon.gif").string());
    script.replace(script.find("PHOTO"), 5, fs::path(VELLORAN_PHOTO).string());
    // The IRC medium's own window setup, which the value query reads with "Apply to all mediums" off.
    std::ofstream(installation.profile() / "talk.ini", std::ios::app)
        << "Apply to all mediums=0\nMedium (IRC) AIM Mode=0\n";
    std::ofstream(folder / "script.txt") << script;
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM", (folder / "test_medium.dll").string().c_str());
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SCRIPT", (folder / "script.txt").string().c_str());
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SENT", (folder / "sent.bin").string().c_str());
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(installation.start(process));
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SENT", nullptr);
    const auto journalHas = [&](const std::string& line) {
        return readFile(journal).find(line + "\n") != std::string::npos;
    };
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:ready"); })) << readFile(journal);
    // Code 20 opens the medium's console; code 27 a query, whose entry number is the answer.
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "Testnet - Console"); }))
        << windowTitles(process.dwProcessId);
    EXPECT_TRUE(journalHas("medium:answer 20 0")) << readFile(journal);
    EXPECT_FALSE(journalHas("medium:answer 27 0")) << readFile(journal);
    EXPECT_FALSE(journalHas("medium:answer 27 -1")) << readFile(journal);
    // Code 79 for every medium at once is refused; into the query it is typed there, and the typed
    // line goes back to the medium as "connect" 22.
    EXPECT_TRUE(journalHas("medium:answer 79 -1")) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:answer 79 0")) << readFile(journal);
    EXPECT_NE(readFile(journal).find("medium:request 22 conn=5 target=bob text=typed into the window"),
              std::string::npos)
        << readFile(journal);
    EXPECT_TRUE(journalHas("medium:answer 36 0")) << readFile(journal);
    // The listener hears the line that arrived in bob's query.
    const std::string heard = readFile(journal);
    const std::size_t broadcast = heard.find("medium:broadcast Test 5 bob ");
    ASSERT_NE(broadcast, std::string::npos) << heard;
    EXPECT_NE(
        heard.substr(broadcast, heard.find('\n', broadcast) - broadcast).find("hello from the test medium"),
        std::string::npos)
        << heard;
    // Code 36 "encrypted_icon" "ON" gives the query's icon its tooltip.
    EXPECT_NE(tooltipTexts(process.hProcess, process.dwProcessId).find("\"SealChat: 128-bit Secured.\""),
              std::string::npos)
        << tooltipTexts(process.hProcess, process.dwProcessId);

    // An icon from the contact ..\x is asked about, and its picture stays inside the temporary folder.
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "Accept buddy icon from ..\\x..."); }))
        << windowTitles(process.dwProcessId);
    EXPECT_FALSE(fs::exists(installation.profile() / "x"));
    EXPECT_FALSE(fs::exists(folder / "x"));

    // A remote camera opens its window under the user's name; closing it tells the medium (70).
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "a/b:c"); }))
        << windowTitles(process.dwProcessId);
    const HWND camera = findWindow(process.dwProcessId, "a/b:c");
    ASSERT_NE(camera, nullptr) << windowTitles(process.dwProcessId);
    EXPECT_TRUE(journalHas("medium:answer 69 0")) << readFile(journal);
    ::PostMessageA(camera, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:request 70"); })) << readFile(journal);

    // A remote frame is taken (69 answers 0 for each state).
    EXPECT_EQ(count(readFile(journal), "medium:answer 69 0\n"), 3u) << readFile(journal);

    // A session of the own camera opens its window; there is no camera here, so the state is 4, and
    // no capture window exists (65).
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:frame 4 0"); })) << readFile(journal);
    EXPECT_NE(findWindow(process.dwProcessId, "My Web Cam"), nullptr) << windowTitles(process.dwProcessId);
    EXPECT_EQ(count(readFile(journal), "medium:answer 67 0\n"), 1u) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:answer 68 0\n"), 1u) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:answer 65 0")) << readFile(journal);

    // "aimicq_mode" reads the IRC medium's "AIM Mode" when the setup is not shared by all media.
    EXPECT_TRUE(journalHas("medium:answer 202 0")) << readFile(journal);

    // The keyboard alias answers Ctrl+Q only, once, and inserts its text; removed, it is told so
    // and no longer answers; a second removal, of keyboard or edit alias, is refused.
    EXPECT_EQ(count(readFile(journal), "medium:keyalias 100 q\n"), 1u) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:keyalias-free quoted")) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:keyalias-destroy quoted")) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:answer 76 0\n"), 1u) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:answer 76 -1\n"), 1u) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:alias-destroy /gone")) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:answer 73 0\n"), 1u) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:answer 73 -1\n"), 1u) << readFile(journal);
    const HWND dave = findWindow(process.dwProcessId, "dave : Testnet");
    ASSERT_NE(dave, nullptr) << windowTitles(process.dwProcessId);
    const HWND daveEdit = editBox(dave);
    ASSERT_NE(daveEdit, nullptr);
    ::PostMessageA(daveEdit, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageA(daveEdit, WM_CHAR, static_cast<WPARAM>('\r'), 0);
    // Only Ctrl+Q, pressed while the alias was there, put text into the line.
    EXPECT_TRUE(waitFor([&] {
        return journalHas(
            "medium:request 22 conn=5 target=dave text=<HTML><BODY BGCOLOR=\"#ffffff\"><font "
            "face=\"Arial\">quoted</BODY></HTML>");
    })) << readFile(journal);

    // Typing three characters into the query tells the medium once that the user is typing.
    const HWND query = findWindow(process.dwProcessId, "bob : Testnet");
    ASSERT_NE(query, nullptr) << windowTitles(process.dwProcessId);
    const HWND edit = editBox(query);
    ASSERT_NE(edit, nullptr);
    // The query's edit bar is the one the medium opened it with: no italics, but links.
    constexpr int kItalicsButton = 36;
    constexpr int kLinkButton = 256;
    ASSERT_NE(buttonAt(query, kItalicsButton), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(buttonAt(query, kItalicsButton)));
    ASSERT_NE(buttonAt(query, kLinkButton), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(buttonAt(query, kLinkButton)));
    for (char typed : std::string("abc")) {
        ::PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(typed), 0);
    }
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:locked"); })) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "medium:request 25\n"), 1u) << readFile(journal);

    // An edit alias's replacement is the line from then on: "/clear" clears and sends nothing, any
    // other text goes to the medium; each replacement is handed back.
    const HWND other = findWindow(process.dwProcessId, "..\\x : Testnet");
    ASSERT_NE(other, nullptr) << windowTitles(process.dwProcessId);
    const HWND otherEdit = editBox(other);
    ASSERT_NE(otherEdit, nullptr);
    const auto typeLine = [](HWND into, const std::string& line) {
        for (char typed : line) {
            ::PostMessageA(into, WM_CHAR, static_cast<WPARAM>(typed), 0);
        }
        ::PostMessageA(into, WM_KEYDOWN, VK_RETURN, 0);
        ::PostMessageA(into, WM_CHAR, static_cast<WPARAM>('\r'), 0);
    };
    typeLine(otherEdit, "/wipe");
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:alias-free /clear"); })) << readFile(journal);
    typeLine(otherEdit, "/shout now");
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:alias-free shouted by the alias"); }))
        << readFile(journal);
    EXPECT_TRUE(journalHas("medium:alias /wipe /wipe")) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:alias /shout /shout now")) << readFile(journal);
    EXPECT_TRUE(waitFor([&] {
        return journalHas("medium:request 22 conn=5 target=..\\x text=shouted by the alias");
    })) << readFile(journal);
    EXPECT_EQ(count(readFile(journal), "target=..\\x text="), 1u) << readFile(journal);
    // A command of the window's own menu reaches its edit box: "Clear All" empties it.
    constexpr WPARAM kClearAll = 40036;
    for (char typed : std::string("dropped ")) {
        ::PostMessageA(otherEdit, WM_CHAR, static_cast<WPARAM>(typed), 0);
    }
    ::PostMessageA(other, WM_COMMAND, kClearAll, 0);
    typeLine(otherEdit, "kept");
    EXPECT_TRUE(waitFor([&] {
        return journalHas(
            "medium:request 22 conn=5 target=..\\x text=<HTML><BODY BGCOLOR=\"#ffffff\"><font "
            "face=\"Arial\">kept</BODY></HTML>");
    })) << readFile(journal);
    // The document travels with its one terminating zero.
    const std::string sent = readFile(folder / "sent.bin");
    EXPECT_NE(sent.find(std::string("kept</BODY></HTML>\0", 19)), std::string::npos) << sent;
    EXPECT_EQ(sent.find(std::string("kept</BODY></HTML>\0\0", 20)), std::string::npos) << sent;
    EXPECT_TRUE(journalHas("medium:answer 47 0")) << readFile(journal);
    // Locked, the edit box takes no keys: Enter sends nothing more.
    ::PostMessageA(edit, WM_CHAR, static_cast<WPARAM>('d'), 0);
    ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageA(edit, WM_CHAR, static_cast<WPARAM>('\r'), 0);

    // A line typed into the multiple-recipients window goes to both recipients as code 60; bob's
    // query shows it, and carol, who has no window, gets it in her log.
    const HWND mass = findWindow(process.dwProcessId, "Multiple Recipients");
    ASSERT_NE(mass, nullptr) << windowTitles(process.dwProcessId);
    const HWND massEdit = editBox(mass);
    ASSERT_NE(massEdit, nullptr);
    for (char typed : std::string("to all")) {
        ::PostMessageA(massEdit, WM_CHAR, static_cast<WPARAM>(typed), 0);
    }
    ::PostMessageA(massEdit, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageA(massEdit, WM_CHAR, static_cast<WPARAM>('\r'), 0);
    EXPECT_TRUE(waitFor([&] {
        return readFile(journal).find("request 60 conn=5 target=carol") != std::string::npos;
    })) << readFile(journal);
    EXPECT_NE(readFile(journal).find("request 60 conn=5 target=bob"), std::string::npos) << readFile(journal);
    const fs::path logs = installation.profile() / "logs" / "Test";
    EXPECT_TRUE(waitFor([&] {
        return readFile(logs / "carol.log").find("Session Start (Mass Message:carol): ") != std::string::npos;
    })) << readFile(logs / "carol.log");
    // The line is logged as plain text, its HTML read once.
    EXPECT_TRUE(waitFor([&] {
        return readFile(logs / "carol.log").find("MassMessage: to all\r\n") != std::string::npos;
    })) << readFile(logs / "carol.log");
    // The query logs what arrives in it, the mass message included; its lines reach the file once
    // the burst is over.
    EXPECT_TRUE(waitFor([&] { return readFile(logs / "bob.log").find("to all") != std::string::npos; }))
        << readFile(logs / "bob.log");
    EXPECT_NE(readFile(logs / "bob.log").find("hello from the test medium"), std::string::npos)
        << readFile(logs / "bob.log");

    ::PostMessageA(findWindow(process.dwProcessId, "Velloran"), WM_CLOSE, 0, 0);
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) {
        ADD_FAILURE() << "still open: " << windowTitles(process.dwProcessId) << readFile(journal);
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_TRUE(ended);
    // The keys posted while locked came before the close: they sent no line.
    EXPECT_EQ(count(readFile(journal), "medium:request 22 conn=5 target=bob "), 1u) << readFile(journal);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

struct ChildControls {
    std::vector<HWND> edits;
    std::vector<HWND> buttons;
};

BOOL CALLBACK collectControl(HWND child, LPARAM context) {
    auto* found = reinterpret_cast<ChildControls*>(context);
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") == 0) {
        found->edits.push_back(child);
    } else if (lstrcmpiA(name, "Button") == 0) {
        found->buttons.push_back(child);
    }
    return TRUE;
}

HWND buttonWithText(const ChildControls& controls, const std::string& text) {
    for (HWND button : controls.buttons) {
        char caption[64]{};
        ::GetWindowTextA(button, caption, sizeof caption);
        if (text == caption) {
            return button;
        }
    }
    return nullptr;
}

HWND multiLineEdit(const ChildControls& controls) {
    for (HWND edit : controls.edits) {
        if ((::GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE) != 0) {
            return edit;
        }
    }
    return nullptr;
}

/// Ends the program should the test stop early, so that no window of it outlives the test.
struct RunningProgram {
    PROCESS_INFORMATION process{};
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (process.hProcess == nullptr) {
            return;
        }
        if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.hProcess, 1);
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
};

TEST(TestMediumInHost, ALinkRaisesItsEventAndTheSavedIconGoesOutOnConnect) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    const ProgramFolder installation("link");
    const fs::path folder = installation.root();
    const fs::path journal = installation.journal();
    fs::copy_file(VELLORAN_TEST_MEDIUM, folder / "test_medium.dll");
    const fs::path icon = folder / "mine.gif";
    std::ofstream(icon, std::ios::binary) << "GIF89a mine";
    // An icon saved in an earlier run, for every connection.
    std::ofstream(installation.profile() / "talk.ini", std::ios::app)
        << "[Buddy Icons]\nUse one icon for all connections=1\nPersonal Icon Num=1\n"
           "Personal Buddy Icon Medium (000)=-1\nPersonal Buddy Icon Timestamp (000)=1700000000\n"
           "Personal Buddy Icon Filename (000)="
        << icon.string() << "\n";
    std::ofstream(folder / "script.txt") << "after engine:ready\n"
                                            "hear Message: URL\n"
                                            "connect 5 me Testnet\n"
                                            "query 5 bob\n"
                                            "im 5 bob bob look http://a.example/z\n"
                                            "wait 45\n"
                                            "im-markup 5 bob bob <lc1.0:aim:\"carol\":1:1:goim%3Fcarol\x01"
                                         << std::string(80, 'L') << "<\\l\n"
                                         << "mark done\n";
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM", (folder / "test_medium.dll").string().c_str());
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SCRIPT", (folder / "script.txt").string().c_str());
    RunningProgram program;
    ASSERT_TRUE(installation.start(program.process));
    const PROCESS_INFORMATION& process = program.process;
    const auto journalHas = [&](const std::string& line) {
        return readFile(journal).find(line) != std::string::npos;
    };
    // The link in bob's line raises "Message: URL", so that an alert set on it runs.
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:event Message: URL "); })) << readFile(journal);
    // Two seconds after the console opened, the medium is handed the saved icon.
    EXPECT_TRUE(waitFor([&] { return journalHas("medium:done"); })) << readFile(journal);
    EXPECT_TRUE(journalHas("medium:request 45 conn=5 path=" + icon.string() + "\n")) << readFile(journal);
    // A link of a kind talk does not open itself goes to the medium when clicked. The line stands at
    // the foot of the display once it has been painted; each click is handled before SendMessage
    // returns, and the clicks go down the foot again until one meets the link.
    const HWND query = findWindow(process.dwProcessId, "bob : Testnet");
    ASSERT_NE(query, nullptr) << windowTitles(process.dwProcessId);
    std::vector<HWND> displays;
    ::EnumChildWindows(query, collectDisplay, reinterpret_cast<LPARAM>(&displays));
    ASSERT_FALSE(displays.empty());
    RECT area{};
    ::GetClientRect(displays[0], &area);
    const std::string clicked = "medium:request 35 kind=aim value=goim%3Fcarol window=1";
    EXPECT_TRUE(waitFor([&] {
        for (int y = area.bottom - 2; y > area.bottom - 80 && !journalHas(clicked); y -= 3) {
            const LPARAM point = MAKELPARAM(200, y);
            ::SendMessageA(displays[0], WM_LBUTTONDOWN, MK_LBUTTON, point);
            ::SendMessageA(displays[0], WM_LBUTTONUP, 0, point);
        }
        return journalHas(clicked);
    })) << readFile(journal);

    ::PostMessageA(findWindow(process.dwProcessId, "Velloran"), WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0)
        << "still open: " << windowTitles(process.dwProcessId) << readFile(journal);
    // The console kept its settings under its connection's name.
    const std::string settings = readFile(installation.profile() / "talk.ini");
    EXPECT_NE(settings.find("\nTestnet="), std::string::npos) << settings;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(TestMediumInHost, ADroppedFileIsOfferedThroughTheSendWindow) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    const ProgramFolder installation("drop");
    const fs::path folder = installation.root();
    const fs::path journal = installation.journal();
    fs::copy_file(VELLORAN_TEST_MEDIUM, folder / "test_medium.dll");
    const fs::path dropped = folder / "dropped.bin";
    std::ofstream(dropped, std::ios::binary) << "the bytes to send";
    std::ofstream(folder / "script.txt") << "after engine:ready\n"
                                            "connect 5 me Testnet\n"
                                            "query 5 bob\n"
                                            "drop "
                                         << dropped.string() << " bob : Testnet\n";
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM", (folder / "test_medium.dll").string().c_str());
    ::SetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_SCRIPT", (folder / "script.txt").string().c_str());
    RunningProgram program;
    ASSERT_TRUE(installation.start(program.process));
    const PROCESS_INFORMATION& process = program.process;

    // The medium is asked first (502) and wants the send window, which proposes the dropped file.
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "Sending a file to bob..."); }))
        << windowTitles(process.dwProcessId) << readFile(journal);
    EXPECT_NE(readFile(journal).find("medium:request 502"), std::string::npos) << readFile(journal);
    // The title comes first, then the controls one by one.
    HWND description = nullptr;
    HWND send = nullptr;
    EXPECT_TRUE(waitFor([&] {
        ChildControls controls;
        ::EnumChildWindows(findWindow(process.dwProcessId, "Sending a file to bob..."), collectControl,
                           reinterpret_cast<LPARAM>(&controls));
        description = multiLineEdit(controls);
        send = buttonWithText(controls, "Send");
        return description != nullptr && send != nullptr;
    }));
    ASSERT_NE(send, nullptr);
    ::SendMessageA(description, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("for you, bob"));
    ::PostMessageA(send, BM_CLICK, 0, 0);

    // "Send" hands the medium the file with the edited description and opens the status window.
    const std::string started =
        "medium:request 500 accepted=1 path=" + dropped.string() + " description=for you, bob";
    EXPECT_TRUE(waitFor([&] { return readFile(journal).find(started) != std::string::npos; }))
        << readFile(journal);
    EXPECT_TRUE(waitFor([&] { return findWindow(process.dwProcessId, "Outgoing file transfer status..."); }))
        << windowTitles(process.dwProcessId);
    EXPECT_TRUE(
        waitFor([&] { return findWindow(process.dwProcessId, "Sending a file to bob...") == nullptr; }));

    ::PostMessageA(findWindow(process.dwProcessId, "Velloran"), WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0)
        << "still open: " << windowTitles(process.dwProcessId) << readFile(journal);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
