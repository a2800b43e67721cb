#pragma once
/// Which window is in front and which has the keyboard, as every arriving line asks. Each answer
/// is a round trip to the window system, several per line in a flood, so the answers are kept for
/// a few milliseconds, far below what a user can notice, and dropped at once when one of talk's
/// windows hears that the focus moved.

#include <windows.h>

namespace talk::window {

class FocusSnapshot {
public:
    HWND foreground() {
        refresh();
        return foreground_;
    }
    HWND focus() {
        refresh();
        return focus_;
    }
    /// The front window belongs to the thread that runs talk.
    bool foregroundIsOurs() {
        refresh();
        return foregroundIsOurs_;
    }
    void forget() { valid_ = false; }

private:
    static constexpr ULONGLONG kKeptMilliseconds = 20;

    void refresh() {
        const ULONGLONG now = ::GetTickCount64();
        if (valid_ && now - takenAt_ < kKeptMilliseconds) {
            return;
        }
        foreground_ = ::GetForegroundWindow();
        focus_ = ::GetFocus();
        foregroundIsOurs_ = ::GetWindowThreadProcessId(foreground_, nullptr) == ::GetCurrentThreadId();
        takenAt_ = now;
        valid_ = true;
    }

    bool valid_ = false;
    ULONGLONG takenAt_ = 0;
    HWND foreground_ = nullptr;
    HWND focus_ = nullptr;
    bool foregroundIsOurs_ = false;
};

}  // namespace talk::window
