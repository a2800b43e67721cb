#include "talk/core/window/file_dialog.h"

#include <commdlg.h>

namespace talk::window {
namespace {

/// The flags of the open-file dialogs: explorer style, the path must exist, no read-only box.
constexpr DWORD kOpenFlags = 0x881000;

}  // namespace

std::optional<std::string> askForFile(HWND owner, const char* filter, bool save) {
    char file[MAX_PATH] = "";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = save ? (OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING) : kOpenFlags;
    const BOOL chosen = save ? ::GetSaveFileNameA(&dialog) : ::GetOpenFileNameA(&dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return std::string(file);
}

}  // namespace talk::window
