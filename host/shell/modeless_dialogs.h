#pragma once
/// The modeless dialogs the plug-ins register with the host: they get their keyboard navigation
/// under the host's message loop and inside every modal loop of its thread (the preference frame,
/// the wizards, a plug-in's modal dialog, a message box).

#include "win32/unique_handle.h"

#include <windows.h>

#include <vector>

namespace host {

class ModelessDialogs {
public:
    void add(HWND dialog);
    void remove(HWND dialog);
    /// The outermost registered dialog that holds the message's window takes it as a dialog
    /// message; true when one did.
    bool take(MSG& message);

    /// Modal loops on this thread pass their keyboard messages here first; a menu's loop keeps its
    /// keys. One set of dialogs at a time hooks them.
    void hookModalLoops();
    void unhookModalLoops() { modalFilter_.reset(); }

private:
    static LRESULT CALLBACK modalLoopFilter(int code, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> dialogs_;
    win32::Hook modalFilter_;
};

}  // namespace host
