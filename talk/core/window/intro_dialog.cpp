#include "talk/core/window/intro_dialog.h"

#include <utility>

#include "talk_dialog_ids.h"
#include "win32/ini_file.h"
#include "win32/registered_dialog.h"

namespace talk::window {
namespace {

// The one dialog open at a time keeps the file it writes to, and the host it is registered with,
// here.
std::string introIniPath;
sdk::RequestPort* introHost = nullptr;

INT_PTR CALLBACK introProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_DESTROY && introHost != nullptr) {
        win32::unregisterDialog(dialog, *std::exchange(introHost, nullptr));
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == 0 &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (::IsDlgButtonChecked(dialog, IDC_INTRO_DONT_SHOW) == BST_CHECKED && !introIniPath.empty()) {
            win32::IniFile(introIniPath).write(kIntroSection, kIntroKey, "1");
        }
        ::DestroyWindow(dialog);  // the intro closes itself
    }
    return 0;
}

}  // namespace

void showIntroDialog(HINSTANCE instance, HWND parent, const std::string& iniPath, sdk::RequestPort& host) {
    introIniPath = iniPath;
    introHost = &host;
    if (HWND dialog = win32::createRegisteredDialog(instance, IDD_INTRO, parent, introProc, 0, host)) {
        ::ShowWindow(dialog, SW_SHOW);
    } else {
        introHost = nullptr;
    }
}

}  // namespace talk::window
