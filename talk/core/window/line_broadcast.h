#pragma once
/// The conversation lines that the broadcast listeners hear: each line of a query, a channel or
/// a window of several recipients, with its medium, connection and other party.

#include <string>

#include "talk/core/routing/chat_window.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

/// Hands the line of `record` to the listeners; other windows' lines and other codes go unheard.
void broadcastLine(WindowHost& host, const ConnectionGroup& group, WindowType type, const std::string& name,
                   const MessageRecord& record);

}  // namespace talk::window
