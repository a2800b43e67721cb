// Unloading and loading talk.dll again inside one running host, with the system's heap checks on:
// the probe does it with the host's own code and reports each check; this test lays out its
// installation, starts it and reads the report.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that is missing or can't be opened gives an empty string, not an error, so a probe that
// wrote no report fails on the lines looked for below.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Names both the registry key and the copied program: Windows matches the key by file name, so the
// two must stay equal.
constexpr char kProbe[] = "talk_reload_probe.exe";
/// Tail checking, free checking and parameter checking of every heap.
constexpr DWORD kHeapChecks = 0x70;
constexpr DWORD kProbeLimitMs = 240000;

/// The heap checks for every start of the probe, by its file name, while this lives.
class HeapChecks {
public:
    HeapChecks() {
        const std::string key = keyPath();
        // If the key can't be opened, key_ stays null and the probe still runs, just without the
        // heap checks.
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                              nullptr) == ERROR_SUCCESS) {
            ::RegSetValueExA(key_, "GlobalFlag", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kHeapChecks),
                             sizeof kHeapChecks);
        }
    }
    ~HeapChecks() {
        // Null means the constructor set nothing, so there is no key to remove.
        if (key_ != nullptr) {
            ::RegCloseKey(key_);
            ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath().c_str());
        }
    }

private:
    static std::string keyPath() {
        return std::string(
                   "Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\") +
               kProbe;
    }
    HKEY key_ = nullptr;
};

TEST(TalkReload, SurvivesBeingFreedAndLoadedAgainAndReopensTheWindowsWhereTheyWere) {
    char display[256]{};
    // The result is 0 for an unset variable; a value too long for the buffer gives the size
    // needed, so it still counts as set.
    if (::GetEnvironmentVariableA("DISPLAY", display, sizeof display) == 0) {
        GTEST_SKIP() << "the skinned windows need an X display (DISPLAY is not set)";
    }
    char temp[MAX_PATH]{};
    ::GetTempPathA(sizeof temp, temp);
    const fs::path root = fs::path(temp) / ("velloran-reload-" + std::to_string(::GetCurrentProcessId()));
    // copy_file throws when its target exists, so leftovers of an earlier process with the same id
    // must go first.
    fs::remove_all(root);
    fs::create_directories(root / "profile");
    fs::copy_file(VELLORAN_RELOAD_PROBE, root / kProbe);
    fs::copy(VELLORAN_SKIN_DIR, root / "skin", fs::copy_options::recursive);
    fs::copy_file(VELLORAN_TALK, root / "talk.dll");
    fs::copy_file(VELLORAN_QUIET_ENGINE, root / "irc.dll");
    std::ofstream(root / "profile" / "talk.ini")
        << "[Initial Window Setup]\nMedium (Default) Show Status Windows=1\n";
    ::SetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", (root / "journal.txt").string().c_str());
    const fs::path report = root / "report.txt";

    // Windows reads GlobalFlag as a process starts, so this must be constructed before
    // CreateProcessA.
    const HeapChecks checks;
    std::string command = "\"" + (root / kProbe).string() + "\" --profile \"" + (root / "profile").string() +
                          "\" --report \"" + report.string() + "\"";
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 root.string().c_str(), &startup, &process));
    const bool ended = ::WaitForSingleObject(process.hProcess, kProbeLimitMs) == WAIT_OBJECT_0;
    DWORD exitCode = 0;
    // A probe stopped here reads back as 1, or as 259 (STILL_ACTIVE) if it is not gone yet; both
    // fail the exit code check.
    if (!ended) {
        ::TerminateProcess(process.hProcess, 1);
    }
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    const std::string lines = readFile(report);
    EXPECT_TRUE(ended) << lines;
    EXPECT_EQ(exitCode, 0u) << lines;
    // An empty report passes this check too; the expected lines below rule that out.
    EXPECT_EQ(lines.find("FAIL"), std::string::npos) << lines;
    EXPECT_NE(lines.find("ok talk unloaded\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("ok windows reopen\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\nfinished\n"), std::string::npos) << lines;
    // With an error code, a file still in use leaves the folder behind instead of throwing.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
