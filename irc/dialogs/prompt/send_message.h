#pragma once
/// "Send Message..." on an IRC contact: opens or raises the contact's query window on the right
/// connection, asking which one when the user is connected to several.

#include "irc/dialogs/menus/menu_commands.h"

#include <string>

namespace irc::dialogs {

/// The contact text (nick, ":", mask count, ":", masks) of a menu item on a connection, or of a
/// contact of no connection (`kNoConnection`).
void sendMessageToContact(const MenuCommandContext& context, int connectionId,
                          const std::string& contactText);

/// The choose-connection dialog's OK: the chosen connection, when it is still connected and follows
/// the nick.
void sendMessageFrom(const MenuCommandContext& context, int connectionId, const std::string& nick);

}  // namespace irc::dialogs
