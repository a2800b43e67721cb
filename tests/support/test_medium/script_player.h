#pragma once
/// The test medium's script: one step a line, each a request to "talk" built from its words, or a
/// wait for a request that talk sent to the medium. Every answer is journalled as
/// "medium:answer CODE RESULT".

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace test_medium {

/// The medium id and host instance the host gives the test medium.
inline constexpr int kMediumId = 1;
inline constexpr int kInstance = 1;

/// A key pressed in a window's edit box, with the modifiers held while it goes down.
struct KeyPress {
    HWND target = nullptr;
    UINT key = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

/// What the medium's window on the user-interface thread is sent to press a key: lParam points at
/// a `KeyPress`. Modifiers are state of the thread that reads them, so the press happens there.
inline constexpr UINT kPressMessage = WM_APP + 1;

/// Presses `press.key` in its target with the modifiers held; called on the target's thread.
void pressOnThisThread(const KeyPress& press);

/// Splits a script line at blanks; the last field of a step takes the rest of the line.
std::vector<std::string> splitStep(const std::string& line, std::size_t fields);

/// Keeps the host's events table (handed over as "events" 313) for the script's `hear` steps.
void takeEvents(const void* table);

/// Plays the script file at `path`, sending each request to `hostWindow`. `waitForRequest(code)`
/// blocks until talk has sent that request to the medium (counting from the start); key presses go
/// to `presser`, a window of the user-interface thread that answers `kPressMessage`.
void playScript(HWND hostWindow, HWND presser, const std::string& path,
                const std::function<bool(int)>& waitForRequest);

}  // namespace test_medium
