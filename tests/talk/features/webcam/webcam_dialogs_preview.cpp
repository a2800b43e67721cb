// Opens "Webcam Viewers" and "Webcam Source" side by side over a synthetic camera with three
// viewers and two drivers, and runs until both are closed: a way to look at their layouts.
#include <windows.h>

#include "fake_webcam_host.h"
#include "talk/features/webcam/synthetic_camera.h"
#include "talk/features/webcam/webcam_dialog_windows.h"

// Builds the same chain as the dialog tests, but with a real message loop so that the dialogs can
// be used by hand.
int main() {
    using namespace talk::webcam;
    HWND hostWindow = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    testing::FakeWebcamHost host;
    testing::MemorySettings settings;
    auto camera = std::make_unique<SyntheticCamera>(SyntheticCamera::withCamera());
    SyntheticCamera::Driver second;
    second.description = "Microsoft WDM Image Capture (Win32) - 5.1.2600.0";
    camera->addDriver(1, second);
    // Declared before the manager that points to it, so it is destroyed after it.
    WebcamDialogWindows dialogs(::GetModuleHandleA(nullptr), hostWindow, host);
    WebcamManager manager(host, settings, std::move(camera), &dialogs);
    dialogs.attach(manager);
    host.manager = &manager;
    manager.addViewer({1, "alice"});
    manager.addViewer({1, "bob"});
    // A long nickname, like the long driver description above, shows how the controls cope with
    // wide text.
    manager.addViewer({2, "a viewer with a rather long nickname"});

    manager.showViewers();
    manager.showDialog(WebcamDialog::chooseSource);
    ::SetWindowPos(dialogs.viewersWindow(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SetWindowPos(dialogs.sourceWindow(), nullptr, 420, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    MSG message;
    // The windows are checked before GetMessageA, which would otherwise block after the last one
    // closed. The comparison with 0 ends the loop on WM_QUIT, which gives 0, and on an error,
    // which gives -1.
    while ((dialogs.viewersWindow() != nullptr || dialogs.sourceWindow() != nullptr) &&
           ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Both handles are fetched again for each message, since the one before may have closed a
        // dialog. IsDialogMessageA handles Tab, Enter and Escape and dispatches what it accepts,
        // so only a message that neither dialog took is dispatched here.
        HWND dialog = dialogs.viewersWindow();
        HWND source = dialogs.sourceWindow();
        if ((dialog == nullptr || !::IsDialogMessageA(dialog, &message)) &&
            (source == nullptr || !::IsDialogMessageA(source, &message))) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    manager.shutdown();
    ::DestroyWindow(hostWindow);
    return 0;
}
