#pragma once
/// Carries out a chosen menu command on the engine: a line to the server, a slash command, a
/// prompt or dialog, or a request to the host. Runs under the engine lock; what the user interface
/// must do is queued to run after the lock is released.

#include "irc/dialogs/dialog_port.h"
#include "irc/dialogs/menus/menu_item_data.h"
#include "irc/engine/engine_state.h"

namespace irc {
class ContactBook;
}

namespace irc::dialogs {

struct MenuCommandContext {
    EngineState& state;
    DialogPort& port;
    /// The notify lists; null when none are attached.
    ContactBook* contacts;
};

/// Whether the nick is on the connection's notify list.
bool followsNick(const MenuCommandContext& context, int connectionId, const std::string& nick);

void runMenuCommand(const MenuCommandContext& context, const MenuCommand& command);

/// Queues `work` for the user interface, after the current engine call has released the lock.
template <class Work>
void afterUnlock(const MenuCommandContext& context, Work work) {
    DialogPort* port = &context.port;
    context.state.later([port, work](Outside&) { work(*port); });
}

}  // namespace irc::dialogs
