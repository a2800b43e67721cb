#pragma once
/// "Send Message..." on an IRC contact: opens or raises the contact's query window on the right
/// connection, asking which one when the user is connected to several.

#include "irc/dialogs/menus/menu_commands.h"

#include <string>
#include <vector>

namespace irc::dialogs {

/// The contact text (nick, ":", mask count, ":", masks) of a menu item on a connection, or of a
/// contact of no connection (`kNoConnection`).
void sendMessageToContact(const MenuCommandContext& context, int connectionId,
                          const std::string& contactText);

/// The host names of the connections in the connected state, as the choose-connection dialog lists
/// them.
std::vector<std::string> connectedHosts(EngineState& state);

/// The choose-connection dialog's OK: the connection of that host name, when it is still there and
/// follows the nick.
void sendMessageFrom(const MenuCommandContext& context, const std::string& host, const std::string& nick);

}  // namespace irc::dialogs
