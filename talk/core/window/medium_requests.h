#pragma once
/// What a message window asks of its medium: a command of the medium's menus, a toolbar button, a
/// file dropped on the window, a link talk does not open itself, the removal of the contact's
/// buddy icon, the account's preferences and a query with a member.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "talk/core/routing/connection_group.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class MediumRequests {
public:
    MediumRequests(WindowHost& host, ConnectionGroup& group, int entryNumber, int connectionId,
                   std::string name)
        : host_(host),
          group_(group),
          entryNumber_(entryNumber),
          connectionId_(connectionId),
          name_(std::move(name)) {}

    /// A command of the medium's menus, for `nick` (the user's own for the window's menus).
    void menuCommand(int command, const std::string& nick, HWND owner);
    /// An engine toolbar button of a console (`engineButton`), or a contact toolbar button.
    void toolbarButton(const char* control, bool engineButton, HWND owner);
    /// Offers the medium a file to send to the contact; the medium may close the window.
    void sendDroppedFile(const char* path, const std::optional<std::string>& contact);
    void activateLink(std::string_view kind, std::string_view value, HWND control);
    void clearBuddyIcon();
    void openAccountPreferences(HWND owner);
    /// Opens, or brings forward, the query with a member.
    void openQuery(const std::string& nick);

private:
    WindowHost& host_;
    ConnectionGroup& group_;
    int entryNumber_;
    int connectionId_;
    std::string name_;
};

}  // namespace talk::window
