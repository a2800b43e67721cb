#pragma once
/// The emoticon picker: a borderless popup that opens upward from the edit bar's emoticon button
/// and shows the medium's emoticons as a grid of their skin pictures. The pointer or the arrow keys
/// select a cell; a click or Enter types the emoticon's text into the edit box and closes it. A
/// click outside a cell, a click into any other window of the program, the loss of the focus and
/// the program's deactivation close it without typing. The window is made at each opening.

#include <windows.h>

#include <optional>
#include <string>

#include "richtext/control/emoticon_grid.h"
#include "richtext/control/native_window.h"
#include "win32/unique_handle.h"

namespace richtext {

class EditControl;

class EmoticonPicker : public NativeWindow {
public:
    static constexpr COLORREF kBackColour = RGB(237, 237, 237);

    EmoticonPicker();
    ~EmoticonPicker() override;

    /// Opens above the screen point (x, y), its left edge at x and its bottom one pixel below y,
    /// moved into the monitor. Nothing opens while open, or when the medium offers no emoticon.
    void show(EditControl& edit, HWND owner, HINSTANCE instance, int x, int y);
    bool isOpen() const { return !closed_; }
    /// Closes without typing anything (the edit box goes away).
    void close();
    const EmoticonGrid& grid() const { return grid_; }
    std::optional<std::size_t> selected() const { return selected_; }

protected:
    LRESULT onMouseMove(int x, int y, const MouseMessage& message) override;
    LRESULT onSetCursor(int hitTest, int mouseMessage) override;
    LRESULT onMouseActivate() override;
    LRESULT onLButtonUp(int x, int y, const MouseMessage& message) override;
    void onPaint(HDC dc) override;
    LRESULT onKeyDown(WPARAM key, LPARAM flags) override;
    LRESULT onNotify(LPARAM header) override;
    LRESULT onKillFocus() override;
    LRESULT onActivateApp(bool active) override;
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void buildTooltips();
    void drawCell(HDC dc, std::size_t cell, bool highlighted);
    /// Types the chosen emoticon (when any), closes and gives the edit box the focus.
    void choose(std::optional<std::size_t> cell);
    /// While open, a click into another window of the thread closes the picker: opened from the
    /// button, it never has the focus whose loss would.
    void watchClicks(bool on);
    static LRESULT CALLBACK clickHook(int code, WPARAM message, LPARAM data);

    EmoticonGrid grid_;
    std::optional<std::size_t> selected_;
    bool closed_ = true;
    EditControl* edit_ = nullptr;
    win32::Window tooltip_;
    std::string tooltipText_;
};

}  // namespace richtext
