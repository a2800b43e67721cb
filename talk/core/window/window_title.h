#pragma once
/// The title of a message window, and the header line of a channel.

#include <optional>
#include <string>
#include <string_view>

#include "talk/core/routing/chat_window.h"

namespace talk::window {

struct WindowTitle {
    std::string title;
    /// A channel's header: its connection, name, modes and topic (the topic without IRC codes).
    std::optional<std::string> header;
};

WindowTitle windowTitle(WindowType type, const std::string& name,
                        const std::optional<std::string>& connection, const std::optional<std::string>& topic,
                        const std::optional<std::string>& mode);

}  // namespace talk::window
