/*
 * Opens links through the shell and saves files under a name the user picks. A link is first
 * analysed into a target; schemes that need it are confirmed in a message box naming the
 * registered program, and refusing stops everything. A request for a new browser starts the
 * program registered for http directly and falls back to the shell if that doesn't work.
 */
#include "richtext/control/link_opener.h"

#include <commdlg.h>
#include <shellapi.h>

#include <array>
#include <optional>

#include "base/ascii.h"
#include "richtext/control/link_scheme.h"

namespace richtext {
namespace {

constexpr DWORD kMaxCommand = 260;
constexpr const char* kConfirmCaption = "Are you sure you want to continue?";

std::optional<std::string> openCommandOf(const std::string& scheme) {
    const std::string keyName = scheme + "\\shell\\open\\command";
    HKEY key = nullptr;
    // The two failures stay distinct: no value means the scheme has no open command key, while an
    // empty string means the key exists but its default value couldn't be read. A command over 260
    // bytes falls in the second group.
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::array<char, kMaxCommand + 1> value{};
    // One less than the zero-filled buffer, so the text is terminated even if the registry value
    // was stored without a null.
    DWORD size = kMaxCommand;
    DWORD type = 0;
    const LONG read =
        ::RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    ::RegCloseKey(key);
    if (read != ERROR_SUCCESS) {
        return std::string();
    }
    return commandProgram(value.data());
}

void shellOpen(HWND owner, const std::string& url) {
    ::ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace

bool confirmLinkScheme(HWND owner, const std::string& scheme) {
    const auto command = openCommandOf(scheme);
    std::string text = "This link uses the protocol: " + scheme + ",\n";
    if (!command) {
        text += "which will in turn launch an unknown application.\n";
    } else {
        text += "which will in turn launch the application: " +
                (command->empty() ? "Unknown Application" : *command) + ".\n";
    }
    text += "Are you sure you want to continue?";
    return ::MessageBoxA(owner, text.c_str(), kConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void openLink(HWND owner, const std::string& url, bool newBrowser) {
    const LinkTarget target = linkTarget(url);
    if (target.needsConfirmation && !confirmLinkScheme(owner, target.scheme)) {
        return;
    }
    // Mail links skip this branch because the program looked up below is the one for http.
    if (newBrowser && target.scheme != "mailto") {
        if (const auto program = openCommandOf("http"); program && !program->empty()) {
            std::string file = *program;
            if (file.size() >= 2 && file.front() == '"' && file.back() == '"') {
                // ShellExecute expects a bare file name here. The size test keeps a single quote
                // character from counting as both the opening and the closing one.
                file = file.substr(1, file.size() - 2);
            }
            const std::string argument = quotedArgument(target.url);
            const auto started = reinterpret_cast<INT_PTR>(
                ::ShellExecuteA(nullptr, nullptr, file.c_str(), argument.c_str(), nullptr, SW_SHOW));
            // ShellExecute reports success as a value above 32; anything else goes on to the
            // shell's default handling.
            if (started > 32) {
                return;
            }
        }
    }
    shellOpen(owner, target.url);
}

void saveFileAs(HWND owner, const std::string& path) {
    std::array<char, MAX_PATH> chosen{};
    // copy() adds no terminator, so one zero byte is left at the end of the array. A longer path
    // is cut to MAX_PATH - 1 characters.
    path.copy(chosen.data(), chosen.size() - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // The list must end with two nulls: one is written out and the literal supplies the other.
    dialog.lpstrFilter = "All Files\0*.*\0";
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // False covers both cancelling and a dialog error, and neither is reported to the user.
    if (!::GetSaveFileNameA(&dialog)) {
        return;
    }
    // FALSE lets the copy replace an existing file, which the dialog has already asked about
    // through OFN_OVERWRITEPROMPT.
    if (!::CopyFileA(path.c_str(), chosen.data(), FALSE)) {
        const std::string message = "Could not save the file to " + std::string(chosen.data());
        ::MessageBoxA(owner, message.c_str(), "Velloran error: Save failed", MB_OK | MB_ICONERROR);
    }
}

}  // namespace richtext
