#pragma once
/// The modeless Find dialog of a display: it asks its control to search and reports a miss. Each
/// dialog reaches its own `FindDialog` through its window, and the control destroys it on cleanup.

#include <windows.h>

#include <functional>
#include <string>

#include "win32/unique_handle.h"

namespace richtext {

class FindDialog {
public:
    enum ControlId : WORD {
        kFindNext = IDOK,
        kCancel = IDCANCEL,
        kSearchText = 1154,
        kMatchCase = 1179,
        kUp = 1177,
        kDown = 1178,
    };
    /// Searches and answers whether a line was found.
    using Search = std::function<bool(const std::string& text, bool matchCase, bool up)>;

    FindDialog() = default;
    FindDialog(const FindDialog&) = delete;
    FindDialog& operator=(const FindDialog&) = delete;
    ~FindDialog() { destroy(); }

    /// Opens the dialog over `parent`, or brings the open one to the front.
    void show(HWND parent, HINSTANCE instance, Search search, HWND hostWindow);
    void destroy();
    bool open() const { return static_cast<bool>(dialog_); }
    HWND window() const { return dialog_.get(); }

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void onInit(HWND dialog);
    void findNext();
    void reportNotFound(const std::string& text);

    win32::Window dialog_;
    HWND hostWindow_ = nullptr;
    Search search_;
};

}  // namespace richtext
