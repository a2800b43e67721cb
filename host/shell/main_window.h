#pragma once
/// The main window: the events the host answers in it, its menu bar and what each entry does,
/// the alerts button, and Tab between its controls.

#include "host/shell/account_menu.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <cstdint>

namespace host {

class HostApplication;

class MainWindow {
public:
    explicit MainWindow(HostApplication& application) : application_(application) {}

    /// Makes the window from the skin's "main" template, with its menu bar.
    void open();
    /// The toolkit window; -1 before `open`.
    int id() const { return id_; }
    /// Its own window: the owner of the host's dialogs.
    HWND native() const;
    AccountMenu& accounts() { return accounts_; }

    /// A choice from the menu bar.
    void runCommand(int command);
    /// A menu of the bar is about to show.
    void menuPopup(HMENU menu);
    /// The pending alerts as a list to open one from.
    void showAlerts();
    /// The main window was activated: its first control takes the keys.
    void focusFirstControl();
    /// Tab between the main window's controls; true when the message was used.
    bool tabs(const MSG& message);
    /// Asks the engine for every profile's state: the account list is rebuilt from its answer.
    void askProfileStatus();

private:
    win32::Menu makeMenuBar();
    void showAlertCount();
    /// talk's menu of its windows, at the mouse.
    void showTaskMenu();

    HostApplication& application_;
    int id_ = -1;
    AccountMenu accounts_;
    bool alwaysOnTop_ = false;
};

}  // namespace host
