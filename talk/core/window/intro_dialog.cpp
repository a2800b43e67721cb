#include "talk/core/window/intro_dialog.h"

#include "talk_dialog_ids.h"
#include "win32/ini_file.h"

namespace talk::window {
namespace {

// The one dialog open at a time keeps the file it writes to here.
std::string introIniPath;

INT_PTR CALLBACK introProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == 0 &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (::IsDlgButtonChecked(dialog, IDC_INTRO_DONT_SHOW) == BST_CHECKED && !introIniPath.empty()) {
            win32::IniFile(introIniPath).write(kIntroSection, kIntroKey, "1");
        }
        ::DestroyWindow(dialog);
    }
    return 0;
}

}  // namespace

void showIntroDialog(HINSTANCE instance, HWND parent, const std::string& iniPath) {
    introIniPath = iniPath;
    if (HWND dialog = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_INTRO), parent, introProc, 0)) {
        ::ShowWindow(dialog, SW_SHOW);
    }
}

}  // namespace talk::window
