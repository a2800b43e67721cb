#pragma once
/// The IRC preferences frame of one account: five pages bound to the profile and the settings by
/// table, one frame at a time. "Save Settings" stores the pages and has the files written; Cancel
/// stores nothing. The lists page changes the friend, enemy and ignore lists at once.

#include "irc/dialogs/framework/modeless_dialog.h"

#include <functional>
#include <string>

namespace irc {
class Engine;
class ContactBook;
}  // namespace irc

namespace irc::dialogs {

class ServerManagers;
class ListEditors;

class PreferencesWindow {
public:
    /// `saveFiles` writes lists.ini and irc.ini; `book` holds the friend and enemy lists (may be
    /// null, when the lists page shows the ignore list only).
    PreferencesWindow(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                      ServerManagers& serverManagers, std::function<void()> saveFiles);
    ~PreferencesWindow();
    PreferencesWindow(const PreferencesWindow&) = delete;
    PreferencesWindow& operator=(const PreferencesWindow&) = delete;

    /// Opens the frame for the account when none is open, centred on `parent`; shows it in any case.
    void open(const std::string& account, HWND parent);
    HWND window() const;
    /// Closes the frame and its pages without storing.
    void close();
    /// The editors the lists page opens; without them its add buttons do nothing.
    void setEditors(ListEditors* editors) { editors_ = editors; }

private:
    DialogEnvironment environment_;
    Engine& engine_;
    ContactBook* book_;
    ServerManagers& serverManagers_;
    std::function<void()> saveFiles_;
    ListEditors* editors_ = nullptr;
    ModelessDialog* slot_ = nullptr;
};

}  // namespace irc::dialogs
