// velloran.exe [--profile DIR] [--command LINK]: the host application's entry point.
#include "host/shell/command_line.h"
#include "host/shell/host_application.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

std::string programDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    directory.resize(directory.find_last_of('\\') + 1);
    return directory;
}

std::string defaultProfile() {
    char path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path))) {
        return programDirectory() + "profile";
    }
    return std::string(path) + "\\Velloran";
}

std::string absolute(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full) : path;
}

}  // namespace

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int) {
    // The user-interface thread is a single-threaded apartment (drag and drop, shell dialogs).
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    std::vector<std::string> arguments = host::splitCommandLine(::GetCommandLineA());
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    const host::CommandLine line = host::parseCommandLine(arguments);
    if (!line.error.empty()) {
        ::MessageBoxA(nullptr, ("velloran.exe [--profile DIR] [--command LINK]\n\n" + line.error).c_str(),
                      "Velloran", MB_ICONERROR);
        return 2;
    }
    // A clicked link goes to the program that already runs rather than to a second one.
    if (line.command && host::HostApplication::forwardLink(*line.command)) {
        ::CoUninitialize();
        return 0;
    }
    host::Directories directories;
    directories.program = programDirectory();
    directories.profile = host::asDirectory(absolute(line.profile.value_or(defaultProfile())));
    directories.skin = directories.program + "skin\\";
    directories.temp = directories.profile + "temp\\";
    ::SHCreateDirectoryExA(nullptr, directories.profile.c_str(), nullptr);
    ::CreateDirectoryA(directories.temp.c_str(), nullptr);

    host::HostApplication& application = host::HostApplication::instance();
    if (!application.start(module, directories)) {
        ::CoUninitialize();
        return 1;
    }
    if (line.command) {
        application.openLink(*line.command);
    }
    const int result = application.run();
    ::CoUninitialize();
    return result;
}
