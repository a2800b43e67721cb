#pragma once
/// Modeless dialogs that the host's message loop serves: the host is told of each one when it is
/// made and again when it ends, so that it passes it the dialog keys (Tab, Enter, Escape).

#include <windows.h>

#include "sdk/host_request.h"

namespace win32 {

/// Makes the dialog from `templateId` of `module` and announces it; null when none was made.
HWND createRegisteredDialog(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure,
                            LPARAM parameter, sdk::RequestPort& host);

/// Tells the host that a dialog it serves is being destroyed (call it from WM_DESTROY).
void unregisterDialog(HWND dialog, sdk::RequestPort& host);

}  // namespace win32
