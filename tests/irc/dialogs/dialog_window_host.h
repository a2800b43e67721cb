#pragma once
// What a dialog test needs of a host on Windows: it records the dialogs registered with it, passes
// them their dialog messages as the host's loop does, answers the message boxes they raise, and
// can save a dialog's picture for a look at its layout.

#include "sdk/host_request.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace irc::dialogs::testing {

class DialogHost final : public sdk::RequestPort {
public:
    std::vector<HWND> registered;
    int unregistered = 0;
    std::vector<std::string> requests;

    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t, void* block) override {
        if (target == sdk::Component::velloran &&
            code == static_cast<std::int32_t>(sdk::VelloranCode::registerDialog)) {
            registered.push_back(static_cast<HWND>(block));
        } else if (target == sdk::Component::velloran &&
                   code == static_cast<std::int32_t>(sdk::VelloranCode::unregisterDialog)) {
            std::erase(registered, static_cast<HWND>(block));
            ++unregistered;
        } else {
            requests.push_back(std::string(sdk::componentName(target)) + " " + std::to_string(code));
        }
        return 0;
    }

    /// Runs queued messages through the registered dialogs first, as the host's loop does.
    void pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool handled = std::any_of(registered.begin(), registered.end(), [&](HWND dialog) {
                return IsDialogMessageA(dialog, &message) != 0;
            });
            if (!handled) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }

    /// Handles what is posted to the dialogs until `done` holds; false when it never does.
    template <class Condition>
    bool pumpUntil(Condition done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            pump();
            Sleep(5);
        }
        return done();
    }

    /// A key pressed in `window`, as the keyboard would deliver it.
    void press(HWND window, WPARAM key) {
        PostMessageA(window, WM_KEYDOWN, key, 0);
        PostMessageA(window, WM_KEYUP, key, 0xC0000000);
        pump();
    }
};

inline std::string textOf(HWND window) {
    char text[512]{};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct CaptionSearch {
    std::string caption;
    std::vector<HWND> found;
};

inline BOOL CALLBACK collectCaptioned(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<CaptionSearch*>(data);
    char text[256]{};
    GetWindowTextA(window, text, sizeof text);
    if (search->caption == text && IsWindowVisible(window)) {
        search->found.push_back(window);
    }
    return TRUE;
}

/// The top-level windows of this thread with this caption.
inline std::vector<HWND> windowsCaptioned(const std::string& caption) {
    CaptionSearch search{caption, {}};
    EnumThreadWindows(GetCurrentThreadId(), collectCaptioned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

/// Answers the next message box with its OK and remembers its text; the box runs its own loop, so
/// the answer comes from a timer inside that loop.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        current = this;
        timer_ = SetTimer(nullptr, 0, 50, onTimer);
    }
    ~MessageBoxAnswerer() {
        KillTimer(nullptr, timer_);
        current = nullptr;
    }
    std::vector<std::string> texts;

private:
    static BOOL CALLBACK answer(HWND window, LPARAM) {
        char kind[32]{};
        GetClassNameA(window, kind, sizeof kind);
        const HWND text = GetDlgItem(window, 0xFFFF);
        if (std::string(kind) == "#32770" && text != nullptr && IsWindowVisible(window)) {
            char caption[128]{};
            char body[512]{};
            GetWindowTextA(window, caption, sizeof caption);
            GetWindowTextA(text, body, sizeof body);
            current->texts.push_back(std::string(caption) + ": " + body);
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (current != nullptr) {
            EnumThreadWindows(GetCurrentThreadId(), answer, 0);
        }
    }
    static inline MessageBoxAnswerer* current = nullptr;
    UINT_PTR timer_ = 0;
};

/// With VELLORAN_SHOTS naming a folder, saves the window's picture there as NAME.bmp.
inline void saveShot(HWND window, const std::string& name) {
    const char* folder = std::getenv("VELLORAN_SHOTS");
    if (folder == nullptr) {
        return;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // The X server draws after Wine has asked it to; keep the messages flowing meanwhile.
    const DWORD until = GetTickCount() + 300;
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
    RECT area{};
    GetWindowRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    const DWORD size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{0x4D42,
                          static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0,
                          0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
    WriteFile(out, bits, size, &written, nullptr);
    CloseHandle(out);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace irc::dialogs::testing
