#pragma once
/// What a message window's going tells the others: the channel bar loses its entry, and the
/// engine or the medium hears that the conversation closed.

#include <functional>
#include <string>

#include "talk/core/routing/chat_window.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

/// A closing window, as the group and the medium know it.
struct LeavingWindow {
    WindowType type;
    const std::string& name;
    int connectionId;
    int entryNumber;
};

/// Takes the entry (a console's with its headers, a folder's last child with the folder) out of
/// the bar, once.
void leaveBar(WindowHost& host, ConnectionGroup& group, WindowEntry& own, WindowType type);

/// Tells the engine (through `engine`, as a typed command) or the medium that a conversation
/// window other than a console closed.
void tellConversationClosed(WindowHost& host, ConnectionGroup& group, const LeavingWindow& window,
                            const std::function<void(const std::string&)>& engine);

/// Tells the engine and the medium that a console closed: its connection goes with it.
void tellConsoleClosed(WindowHost& host, ConnectionGroup& group, const LeavingWindow& window,
                       const std::function<void(const std::string&)>& engine);

}  // namespace talk::window
