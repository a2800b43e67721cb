#pragma once
/// The own camera's two Windows dialogs, "Webcam Viewers" and "Webcam Source", from the templates
/// in webcam_dialogs.rc. Each is made once, owned by the host window and served by the host's
/// message loop; both end when the camera closes.

#include <windows.h>

#include <vector>

#include "sdk/host_request.h"
#include "talk/features/webcam/webcam_host.h"
#include "talk/features/webcam/webcam_manager.h"

namespace talk::webcam {

class WebcamDialogWindows : public WebcamDialogs {
public:
    /// `module` holds the templates; the dialogs are owned by `hostWindow`.
    WebcamDialogWindows(HINSTANCE module, HWND hostWindow, sdk::RequestPort& host);
    /// Destroys an open dialog without telling the host, which may be gone already.
    ~WebcamDialogWindows() override;
    WebcamDialogWindows(const WebcamDialogWindows&) = delete;
    WebcamDialogWindows& operator=(const WebcamDialogWindows&) = delete;

    /// The manager whose viewers and drivers the dialogs show; set once it exists.
    void attach(WebcamManager& manager) { manager_ = &manager; }

    void showViewers() override;
    void refreshViewers() override;
    void showSource() override;
    void closeAll() override;

    HWND viewersWindow() const { return viewers_; }
    HWND sourceWindow() const { return source_; }

private:
    static INT_PTR CALLBACK webcamViewersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK webcamSourceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onViewersMessage(HWND dialog, UINT message, WPARAM wParam);
    INT_PTR onSourceMessage(HWND dialog, UINT message, WPARAM wParam);
    void fillViewers(HWND dialog);
    void removeSelectedViewer(HWND dialog);
    void fillDrivers(HWND dialog);
    void chooseSelectedDriver(HWND dialog);

    HINSTANCE module_;
    HWND hostWindow_;
    sdk::RequestPort& host_;
    WebcamManager* manager_ = nullptr;
    HWND viewers_ = nullptr;
    HWND source_ = nullptr;
    /// The viewers as the list shows them, line by line.
    std::vector<Viewer> shown_;
    bool hostGone_ = false;
};

}  // namespace talk::webcam
