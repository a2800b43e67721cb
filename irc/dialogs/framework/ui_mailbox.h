#pragma once
/// Work handed to the user-interface thread from any other: a message-only window made on that
/// thread runs each queued piece of work there, in order.

#include <windows.h>

#include "win32/unique_handle.h"

#include <functional>
#include <mutex>
#include <vector>

namespace irc::dialogs {

class UiMailbox {
public:
    /// Made on the user-interface thread.
    explicit UiMailbox(HINSTANCE module);
    ~UiMailbox();
    UiMailbox(const UiMailbox&) = delete;
    UiMailbox& operator=(const UiMailbox&) = delete;

    /// From any thread; the work runs later on the user-interface thread.
    void post(std::function<void()> work);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void runQueued();

    win32::Window window_;
    std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace irc::dialogs
