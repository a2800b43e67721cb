#pragma once
/// What the tests that run the host with the real talk.dll share: a folder laid out like an
/// installation, starting the program there, and finding its windows from outside.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

namespace talk_host_test {

/// Whether Wine can make the skinned windows here.
bool haveDisplay();

std::string readFile(const std::filesystem::path& path);

/// Waits for a condition of the running program, which under Wine may be slow to start.
bool waitFor(const std::function<bool()>& condition);

/// A temporary installation: velloran.exe, the skin, talk.dll and an engine plug-in as irc.dll,
/// with a profile whose talk.ini shows status windows. The journal is where the plug-ins write.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path profile() const { return root_ / "profile"; }
    std::filesystem::path journal() const { return root_ / "journal.txt"; }

    /// Starts the host in the folder; false when it cannot be started.
    bool start(PROCESS_INFORMATION& process) const;

private:
    std::filesystem::path root_;
};

/// The program's top-level window with this title, or null.
HWND findWindow(DWORD process, const std::string& title);
/// Every title of the program's top-level windows, for a failure message.
std::string windowTitles(DWORD process);
/// The popup menu the program shows, or null.
HWND shownMenu(DWORD process);

}  // namespace talk_host_test
