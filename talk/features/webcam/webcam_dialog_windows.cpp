#include "talk/features/webcam/webcam_dialog_windows.h"

#include <algorithm>

#include "base/ascii.h"
#include "talk/features/webcam/webcam_dialog_ids.h"
#include "win32/registered_dialog.h"
#include "win32/unique_handle.h"

namespace talk::webcam {
namespace {

WebcamDialogWindows* ownerOf(HWND dialog, UINT message, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        return reinterpret_cast<WebcamDialogWindows*>(lParam);
    }
    return reinterpret_cast<WebcamDialogWindows*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

/// Lets the open list show a driver's whole name even where the closed box cuts it.
void widenDropDown(HWND combo, const std::vector<DriverChoice>& choices) {
    const win32::WindowDc dc(combo);
    if (dc.get() == nullptr) {
        return;
    }
    LONG widest = 0;
    {
        const win32::Selected font(dc.get(),
                                   reinterpret_cast<HGDIOBJ>(::SendMessageA(combo, WM_GETFONT, 0, 0)));
        for (const DriverChoice& choice : choices) {
            SIZE size{};
            ::GetTextExtentPoint32A(dc.get(), choice.description.c_str(),
                                    static_cast<int>(choice.description.size()), &size);
            widest = std::max(widest, size.cx);
        }
    }
    const int margins = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + margins), 0);
}

/// Puts a new dialog in the middle of its owner, kept inside the work area of the owner's screen.
/// An owner that is hidden or minimised gives no place to go by: then the primary screen's work
/// area stands in for it.
void centreOnOwner(HWND dialog, HWND owner) {
    RECT own{};
    if (!::GetWindowRect(dialog, &own)) {
        return;
    }
    const bool byOwner = owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner);
    const HMONITOR monitor = byOwner ? ::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                     : ::MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (::GetMonitorInfoA(monitor, &screen)) {
        area = screen.rcWork;
    }
    RECT centre = area;
    if (byOwner) {
        ::GetWindowRect(owner, &centre);
    }
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    LONG left = centre.left + (centre.right - centre.left - width) / 2;
    LONG top = centre.top + (centre.bottom - centre.top - height) / 2;
    // The far edges first, so that a dialog larger than the area keeps its caption on the screen.
    left = std::max(std::min(left, area.right - width), area.left);
    top = std::max(std::min(top, area.bottom - height), area.top);
    ::SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

WebcamDialogWindows::WebcamDialogWindows(HINSTANCE module, HWND hostWindow, sdk::RequestPort& host)
    : module_(module), hostWindow_(hostWindow), host_(host) {}

WebcamDialogWindows::~WebcamDialogWindows() {
    hostGone_ = true;
    closeAll();
}

void WebcamDialogWindows::showViewers() {
    if (viewers_ == nullptr) {
        viewers_ =
            win32::createRegisteredDialog(module_, WEBCAM_VIEWERS_DIALOG, hostWindow_,
                                          webcamViewersDialogProc, reinterpret_cast<LPARAM>(this), host_);
        if (viewers_ != nullptr) {
            centreOnOwner(viewers_, hostWindow_);
        }
    }
    if (viewers_ != nullptr) {
        ::ShowWindow(viewers_, SW_SHOWNA);
    }
}

void WebcamDialogWindows::refreshViewers() {
    if (viewers_ != nullptr) {
        ::SendMessageA(viewers_, WM_USER, 0, 0);
    }
}

void WebcamDialogWindows::showSource() {
    if (source_ == nullptr) {
        source_ =
            win32::createRegisteredDialog(module_, WEBCAM_SOURCE_DIALOG, hostWindow_, webcamSourceDialogProc,
                                          reinterpret_cast<LPARAM>(this), host_);
        if (source_ != nullptr) {
            centreOnOwner(source_, hostWindow_);
        }
    }
    if (source_ != nullptr) {
        ::ShowWindow(source_, SW_SHOW);
        ::SetForegroundWindow(source_);
    }
}

void WebcamDialogWindows::closeAll() {
    // Each dialog owns itself: its WM_DESTROY clears the handle kept here.
    if (viewers_ != nullptr) {
        ::DestroyWindow(viewers_);
    }
    if (source_ != nullptr) {
        ::DestroyWindow(source_);
    }
}

// ---------------------------------------------------------------- "Webcam Viewers"

INT_PTR CALLBACK WebcamDialogWindows::webcamViewersDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                              LPARAM lParam) {
    WebcamDialogWindows* self = ownerOf(dialog, message, lParam);
    return self != nullptr ? self->onViewersMessage(dialog, message, wParam) : FALSE;
}

INT_PTR WebcamDialogWindows::onViewersMessage(HWND dialog, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_USER:
            fillViewers(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:
                    ::DestroyWindow(dialog);  // the dialog closes itself
                    return TRUE;
                case WEBCAM_VIEWERS_REMOVE:
                    if (HIWORD(wParam) == BN_CLICKED) {
                        removeSelectedViewer(dialog);
                    }
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            viewers_ = nullptr;
            shown_.clear();
            if (!hostGone_) {
                win32::unregisterDialog(dialog, host_);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void WebcamDialogWindows::fillViewers(HWND dialog) {
    HWND list = ::GetDlgItem(dialog, WEBCAM_VIEWERS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    shown_ = manager_ != nullptr ? manager_->viewers() : std::vector<Viewer>{};
    for (const Viewer& viewer : shown_) {
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(viewer.name.c_str()));
    }
}

void WebcamDialogWindows::removeSelectedViewer(HWND dialog) {
    HWND list = ::GetDlgItem(dialog, WEBCAM_VIEWERS_LIST);
    const LRESULT line = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (line < 0 || static_cast<std::size_t>(line) >= shown_.size() || manager_ == nullptr) {
        return;
    }
    // The medium may answer inside the request and refill the list, so the line is found again
    // by its viewer afterwards rather than by its old place.
    const Viewer viewer = shown_[static_cast<std::size_t>(line)];
    manager_->dropViewer(viewer);
    if (viewers_ != dialog) {
        return;
    }
    const auto still = std::find_if(shown_.begin(), shown_.end(), [&](const Viewer& known) {
        return known.connectionId == viewer.connectionId && base::equalsFolded(known.name, viewer.name);
    });
    if (still != shown_.end()) {
        ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(still - shown_.begin()), 0);
        shown_.erase(still);
    }
}

// ---------------------------------------------------------------- "Webcam Source"

INT_PTR CALLBACK WebcamDialogWindows::webcamSourceDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                             LPARAM lParam) {
    WebcamDialogWindows* self = ownerOf(dialog, message, lParam);
    return self != nullptr ? self->onSourceMessage(dialog, message, wParam) : FALSE;
}

INT_PTR WebcamDialogWindows::onSourceMessage(HWND dialog, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_INITDIALOG:
            fillDrivers(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    chooseSelectedDriver(dialog);
                    ::DestroyWindow(dialog);  // the dialog closes itself
                    return TRUE;
                case IDCANCEL:
                    ::DestroyWindow(dialog);  // the dialog closes itself
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            source_ = nullptr;
            if (!hostGone_) {
                win32::unregisterDialog(dialog, host_);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void WebcamDialogWindows::fillDrivers(HWND dialog) {
    if (manager_ == nullptr) {
        return;
    }
    HWND combo = ::GetDlgItem(dialog, WEBCAM_SOURCE_LIST);
    const int chosen = manager_->capture().chosenDriver();
    const std::vector<DriverChoice> choices = manager_->capture().drivers();
    widenDropDown(combo, choices);
    for (const DriverChoice& choice : choices) {
        const LRESULT item =
            ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.description.c_str()));
        if (item < 0) {
            continue;
        }
        ::SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), choice.index);
        if (choice.index == chosen) {
            ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        }
    }
}

void WebcamDialogWindows::chooseSelectedDriver(HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, WEBCAM_SOURCE_LIST);
    const LRESULT item = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (item < 0 || manager_ == nullptr) {
        return;
    }
    const LRESULT index = ::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    manager_->switchCaptureDriver(static_cast<int>(index));
}

}  // namespace talk::webcam
