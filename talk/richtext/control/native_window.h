#pragma once
/// One Win32 window owned by an object: the class registration, creation as a child or as a free
/// popup, and the window procedure that maps window messages onto virtual handlers, so that a
/// control only overrides what it handles. Every class registered here is unregistered by
/// `unregisterWindowClasses` when the module unloads.

#include <windows.h>

#include <string>

#include "win32/unique_handle.h"

namespace richtext {

/// A mouse message as tooltip controls want it relayed.
struct MouseMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class NativeWindow {
public:
    static constexpr int kChildId = 5001;
    /// The message that reaches `onUserMessage`.
    static constexpr UINT kUserMessage = WM_USER + 5;

    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    virtual ~NativeWindow();

    void setParent(HWND parent, HINSTANCE instance);
    void setClassName(std::string name);
    /// Stores the rectangle and, when the window exists, moves it there.
    void setRect(const RECT& rect);
    /// Returns 0, or the system's error when creation failed.
    DWORD createChild();
    bool createPopup(bool show);
    /// Turns the child into a free window and back; each does nothing twice.
    void detach();
    void attach();
    void destroyWindow();

    HWND hwnd() const { return window_.get(); }
    HINSTANCE instance() const { return instance_; }
    HWND parent() const { return parent_; }
    const RECT& rect() const { return rect_; }
    bool detached() const { return detached_; }

protected:
    /// Set before creation: the class gets CS_DBLCLKS.
    bool doubleClicks = false;

    // Message handlers; each returns the message result. Coordinates are signed 16-bit.
    virtual LRESULT onLButtonDblClk(int, int) { return 0; }
    virtual LRESULT onMouseActivate() { return 0; }
    virtual LRESULT onMouseMove(int, int, const MouseMessage&) { return 0; }
    virtual LRESULT onSetCursor(int, int) { return 0; }
    virtual LRESULT onLButtonDown(int, int, const MouseMessage&) { return 0; }
    virtual LRESULT onLButtonUp(int, int, const MouseMessage&) { return 0; }
    virtual LRESULT onRButtonDown(int, int) { return 0; }
    virtual LRESULT onRButtonUp(int, int) { return 0; }
    virtual void onPaint(HDC) {}
    virtual LRESULT onKeyDown(WPARAM, LPARAM) { return 0; }
    /// Non-zero claims the key; 0 lets the default window procedure run (the system menu keys).
    virtual LRESULT onSysKeyDown(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onSysChar(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onChar(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onTimer(UINT_PTR) { return 0; }
    virtual LRESULT onCtlColorEdit(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onUserMessage(UINT, WPARAM, LPARAM) { return 0; }
    virtual LRESULT onNotify(LPARAM) { return 0; }
    virtual LRESULT onSetFocus() { return 0; }
    virtual LRESULT onKillFocus() { return 0; }
    /// The program's windows were activated or deactivated as a whole.
    virtual LRESULT onActivateApp(bool active) {
        (void)active;
        return 0;
    }
    virtual LRESULT onDestroy() { return 0; }
    virtual LRESULT onClose(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onMouseWheel(int) { return 0; }
    virtual LRESULT onCommand(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onKeyUp(WPARAM, LPARAM) { return 0; }
    virtual LRESULT onSize(int, int) { return 0; }
    /// What the dialog manager, and a program driving the window, may send this control.
    virtual LRESULT onGetDlgCode() { return 0; }

private:
    friend LRESULT CALLBACK nativeWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool registerClass(const std::string& name) const;
    HWND create(const std::string& className, DWORD exStyle, DWORD style, HWND parent, HMENU menu);

    win32::Window window_;
    HINSTANCE instance_ = nullptr;
    HWND parent_ = nullptr;
    RECT rect_{};
    RECT savedRect_{};
    bool detached_ = false;
    std::string className_;
    std::string detachClassName_;
};

LRESULT CALLBACK nativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Unregisters every class this module registered; run when the module unloads.
void unregisterWindowClasses(HINSTANCE instance);

/// Moves the rectangle inside its monitor, keeping its size (right and bottom edges win).
void clampToMonitor(RECT& rect);

/// A modeless dialog announced to the host, so that the host lets it handle its keys.
HWND createRegisteredDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                            DLGPROC procedure, LPARAM parameter, HWND hostWindow);
void unregisterDialog(HWND dialog, HWND hostWindow);

}  // namespace richtext
