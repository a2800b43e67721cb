#include "richtext/control/native_window.h"

#include <mutex>
#include <set>
#include <utility>

#include "sdk/host_request.h"
#include "sdk/window_messages.h"

namespace richtext {
namespace {

constexpr int kClassExtraBytes = 32;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
// A window cannot be both popup and child; the free forms are popups.
constexpr DWORD kPopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kDetachedStyle = kPopupStyle | WS_SYSMENU;
constexpr DWORD kAttachedStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU;
enum DialogAnnouncement : std::int32_t { kDialogOpened = 6, kDialogClosed = 7 };

/// The classes this module registered, so that unloading can take them back.
std::set<std::string>& registeredClasses() {
    static std::set<std::string> classes;
    return classes;
}

int signedLow(LPARAM value) {
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value)));
}
int signedHigh(LPARAM value) {
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value)));
}

void announceDialog(HWND dialog, HWND hostWindow, std::int32_t code) {
    if (hostWindow == nullptr) {
        return;
    }
    sdk::HostRequest frame = sdk::makeHostRequest(sdk::Component::velloran, code, 0);
    ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                   reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(dialog));
}

}  // namespace

NativeWindow::~NativeWindow() {
    destroyWindow();
}

void NativeWindow::destroyWindow() {
    if (window_) {
        // The object hears nothing more from the window it lets go.
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
        window_.reset();
    }
}

void NativeWindow::setParent(HWND parent, HINSTANCE instance) {
    parent_ = parent;
    instance_ = instance;
}

void NativeWindow::setClassName(std::string name) {
    className_ = std::move(name);
    detachClassName_ = className_ + " detach";
}

void NativeWindow::setRect(const RECT& rect) {
    rect_ = rect;
    if (window_) {
        ::MoveWindow(window_.get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
    }
}

bool NativeWindow::registerClass(const std::string& name) const {
    WNDCLASSA windowClass{};
    windowClass.style = doubleClicks ? CS_DBLCLKS : 0;
    windowClass.lpfnWndProc = nativeWindowProc;
    windowClass.cbClsExtra = kClassExtraBytes;
    windowClass.cbWndExtra = kClassExtraBytes;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = name.c_str();
    // Registering an existing class fails harmlessly; the first registration stands.
    if (::RegisterClassA(&windowClass) != 0) {
        registeredClasses().insert(name);
        return true;
    }
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND NativeWindow::create(const std::string& className, DWORD exStyle, DWORD style, HWND parent, HMENU menu) {
    registerClass(className);
    const HWND window =
        ::CreateWindowExA(exStyle, className.c_str(), className.c_str(), style, rect_.left, rect_.top,
                          rect_.right - rect_.left, rect_.bottom - rect_.top, parent, menu, instance_, this);
    if (window != nullptr) {
        window_.reset(window);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return window;
}

DWORD NativeWindow::createChild() {
    const HWND window =
        create(className_, 0, kChildStyle, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)));
    if (window == nullptr) {
        return ::GetLastError();
    }
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::UpdateWindow(window);
    return 0;
}

bool NativeWindow::createPopup(bool show) {
    const HWND window = create(className_, WS_EX_TOOLWINDOW, kPopupStyle, parent_, nullptr);
    if (window == nullptr) {
        return false;
    }
    ::ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    ::UpdateWindow(window);
    return true;
}

void NativeWindow::detach() {
    if (detached_) {
        return;
    }
    savedRect_ = rect_;
    detached_ = true;
    if (parent_ != nullptr && !::IsIconic(parent_)) {
        RECT parentRect{};
        ::GetWindowRect(parent_, &parentRect);
        ::OffsetRect(&rect_, parentRect.left, parentRect.top);
    }
    destroyWindow();
    create(detachClassName_, 0, kDetachedStyle, nullptr, nullptr);
}

void NativeWindow::attach() {
    if (!detached_) {
        return;
    }
    rect_ = savedRect_;
    detached_ = false;
    destroyWindow();
    create(className_, 0, kAttachedStyle, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)));
}

LRESULT NativeWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    const MouseMessage mouse{hwnd(), message, wParam, lParam};
    const int x = signedLow(lParam);
    const int y = signedHigh(lParam);
    switch (message) {
        case WM_LBUTTONDBLCLK:
            return onLButtonDblClk(x, y);
        case WM_MOUSEACTIVATE:
            return onMouseActivate();
        case WM_MOUSEMOVE:
            return onMouseMove(x, y, mouse);
        case WM_SETCURSOR:
            return onSetCursor(LOWORD(lParam), HIWORD(lParam));
        case WM_LBUTTONDOWN:
            return onLButtonDown(x, y, mouse);
        case WM_LBUTTONUP:
            return onLButtonUp(x, y, mouse);
        case WM_RBUTTONDOWN:
            return onRButtonDown(x, y);
        case WM_RBUTTONUP:
            return onRButtonUp(x, y);
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = ::BeginPaint(hwnd(), &paint);
            onPaint(dc);
            ::EndPaint(hwnd(), &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_KEYDOWN:
            return onKeyDown(wParam, lParam);
        case WM_SYSKEYDOWN:
            return onSysKeyDown(wParam, lParam) != 0 ? 0 : ::DefWindowProcA(hwnd(), message, wParam, lParam);
        case WM_SYSCHAR:
            return onSysChar(wParam, lParam) != 0 ? 0 : ::DefWindowProcA(hwnd(), message, wParam, lParam);
        case WM_CHAR:
            return onChar(wParam, lParam);
        case WM_TIMER:
            return onTimer(wParam);
        case WM_CTLCOLOREDIT:
            return onCtlColorEdit(wParam, lParam);
        case kUserMessage:
            return onUserMessage(message, wParam, lParam);
        case WM_NOTIFY:
            return onNotify(lParam);
        case WM_SETFOCUS:
            return onSetFocus();
        case WM_KILLFOCUS:
            return onKillFocus();
        case WM_ACTIVATEAPP:
            onActivateApp(wParam != FALSE);
            return ::DefWindowProcA(hwnd(), message, wParam, lParam);
        case WM_DESTROY:
            return onDestroy();
        case WM_CLOSE:
            return onClose(wParam, lParam);
        case WM_MOUSEWHEEL:
            return onMouseWheel(static_cast<short>(HIWORD(wParam)));
        case WM_COMMAND:
            return onCommand(wParam, lParam);
        case WM_KEYUP:
            return onKeyUp(wParam, lParam);
        case WM_SIZE:
            return onSize(LOWORD(lParam), HIWORD(lParam));
        case WM_GETDLGCODE:
            return onGetDlgCode();
        default:
            return ::DefWindowProcA(hwnd(), message, wParam, lParam);
    }
}

LRESULT CALLBACK nativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return 0;
    }
    auto* object = reinterpret_cast<NativeWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (object == nullptr || object->hwnd() != window) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return object->dispatch(message, wParam, lParam);
}

void unregisterWindowClasses(HINSTANCE instance) {
    for (const std::string& name : registeredClasses()) {
        ::UnregisterClassA(name.c_str(), instance);
    }
    registeredClasses().clear();
}

void clampToMonitor(RECT& rect) {
    RECT bounds{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (::GetSystemMetrics(SM_CMONITORS) > 1) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoA(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
            bounds = info.rcMonitor;
        }
    }
    if (rect.left < bounds.left) {
        ::OffsetRect(&rect, bounds.left - rect.left, 0);
    }
    if (rect.right > bounds.right) {
        ::OffsetRect(&rect, bounds.right - rect.right, 0);
    }
    if (rect.top < bounds.top) {
        ::OffsetRect(&rect, 0, bounds.top - rect.top);
    }
    if (rect.bottom > bounds.bottom) {
        ::OffsetRect(&rect, 0, bounds.bottom - rect.bottom);
    }
}

HWND createRegisteredDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                            DLGPROC procedure, LPARAM parameter, HWND hostWindow) {
    const HWND dialog = ::CreateDialogIndirectParamA(instance, dialogTemplate, parent, procedure, parameter);
    if (dialog != nullptr) {
        announceDialog(dialog, hostWindow != nullptr ? hostWindow : parent, kDialogOpened);
    }
    return dialog;
}

void unregisterDialog(HWND dialog, HWND hostWindow) {
    announceDialog(dialog, hostWindow, kDialogClosed);
}

}  // namespace richtext
