#pragma once
/// The base of every `irc` window: a modeless dialog from the plug-in's own templates, registered
/// with the host when it is created so that the host passes it its dialog messages (Tab, Enter,
/// Escape), and unregistered whenever it is destroyed, by its own close or with its owner. The object
/// ends with its window, after telling its slot, so a slot never holds a stale dialog.

#include "sdk/host_request.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace irc::dialogs {

/// What every dialog needs from the plug-in: its module (templates, icons) and the host.
struct DialogEnvironment {
    HINSTANCE module = nullptr;
    sdk::RequestPort* host = nullptr;
};

/// Loads the common controls the templates use; `irc` does this itself rather than rely on its host.
void initialiseCommonControls();

class ModelessDialog {
public:
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    HWND window() const { return window_; }
    /// Destroys the window; the object ends with it.
    void close();
    /// Centres the dialog on `parent` (or the primary screen) without resizing it, and shows it.
    void centreAndShow(HWND parent);

    /// Runs when the window is destroyed, before the object ends: slots clear themselves here.
    std::function<void()> onEnd;

protected:
    explicit ModelessDialog(const DialogEnvironment& environment) : environment_(environment) {}
    virtual ~ModelessDialog() = default;

    /// Creates the window from template `templateId`; false when that fails (the object is then
    /// the caller's to delete).
    bool create(int templateId, HWND parent);
    /// As `create`, for a page inside another dialog: the host is not told, since the dialog that
    /// holds the page already passes it its keys.
    bool createPage(int templateId, HWND parent);

    /// WM_INITDIALOG; true lets the system set the focus.
    virtual bool onInit() { return true; }
    /// WM_COMMAND; IDCANCEL closes unless handled.
    virtual bool onCommand(int control, int notification);
    /// WM_DESTROY, also when the owner goes first: a dialog stops what still writes to it here.
    virtual void onDestroy() {}
    /// Any other message; nothing means the default handling.
    virtual std::optional<INT_PTR> onMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

    HWND item(int control) const { return GetDlgItem(window_, control); }
    std::string itemText(int control, std::size_t limit) const;
    void setItemText(int control, const std::string& text) const {
        SetDlgItemTextA(window_, control, text.c_str());
    }
    /// A modal message box owned by this dialog.
    void tell(const char* text, const char* caption) const { MessageBoxA(window_, text, caption, MB_OK); }

    const DialogEnvironment& environment() const { return environment_; }

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ended();

    DialogEnvironment environment_;
    HWND window_ = nullptr;
    bool registered_ = false;
};

}  // namespace irc::dialogs
