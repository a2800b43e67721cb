/*
 * Creates modeless dialogs and sends the host each one's window handle, as an integer, to register
 * or unregister it.
 */
#include "win32/registered_dialog.h"

namespace win32 {

HWND createRegisteredDialog(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure,
                            LPARAM parameter, sdk::RequestPort& host) {
    HWND dialog = ::CreateDialogParamA(module, MAKEINTRESOURCEA(templateId), parent, procedure, parameter);
    // The procedure has already handled WM_INITDIALOG, before the host learns of the window; a
    // failed creation registers nothing and returns null.
    if (dialog != nullptr) {
        sdk::HostSender(host).sendValue(sdk::Component::velloran, sdk::VelloranCode::registerDialog,
                                        reinterpret_cast<std::intptr_t>(dialog));
    }
    return dialog;
}

// Only tells the host; the window itself is not destroyed here.
void unregisterDialog(HWND dialog, sdk::RequestPort& host) {
    sdk::HostSender(host).sendValue(sdk::Component::velloran, sdk::VelloranCode::unregisterDialog,
                                    reinterpret_cast<std::intptr_t>(dialog));
}

}  // namespace win32
