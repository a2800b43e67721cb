#pragma once
/// How a message window tells the user of lines they have not seen: the focus line above the
/// first unseen line, the glow of the window's channel-bar entry (brighter for a mention of the
/// user's nick), the flash of the window, and the alert of a new chat window.

#include <cstdint>
#include <optional>
#include <string>

#include "richtext/layout/line_buffer.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/routing/message_record.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/message_history.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class ArrivalAlerts {
public:
    /// `owner` is the window the alert of a new window hands back to the host.
    ArrivalAlerts(WindowHost& host, SkinWindow& skin, ConnectionGroup& group, int entryNumber,
                  WindowType type, MessageHistory& history, HistoryRenderer& renderer, const void* owner)
        : host_(host),
          skin_(skin),
          group_(group),
          entryNumber_(entryNumber),
          type_(type),
          history_(history),
          renderer_(renderer),
          owner_(owner) {}
    ArrivalAlerts(const ArrivalAlerts&) = delete;
    ArrivalAlerts& operator=(const ArrivalAlerts&) = delete;

    /// A line arrives, before it is stored: moves the focus line below what the user saw, makes
    /// the entry glow and the window flash when the window is not focused. `flashing` is the
    /// window's own flashing choice (0 on, 1 off, 2 as the settings say).
    void lineArrived(const MessageRecord& record, bool focused, bool hidden, richtext::LineBuffer& lines,
                     int flashing);
    /// The user came to the window: the next unseen line moves the focus line; the glow and the
    /// alert of the new window end.
    void windowSeen();
    /// The history was cleared, and the focus line with it.
    void forgetFocusLine() { focusLine_.reset(); }
    /// The alert of a new chat window, "New message from ..."; a pending one waits for the user
    /// (after the pending event) and ends when the window is seen or goes.
    void announceWindow(const std::string& name, bool pending);
    void cancelAnnouncement();
    /// Flashes the window as the settings say (a new window shown without the focus).
    void flash();

private:
    WindowHost& host_;
    SkinWindow& skin_;
    ConnectionGroup& group_;
    int entryNumber_;
    WindowType type_;
    MessageHistory& history_;
    HistoryRenderer& renderer_;
    const void* owner_;
    bool focusedSinceFocusLine_ = false;
    /// A channel's taskbar button was asked to flash until the window comes to the front; the
    /// lines that follow before it does need not ask again.
    bool trayFlashing_ = false;
    std::optional<std::int64_t> focusLine_;  ///< the focus line's sequence number
    std::intptr_t announcement_ = -1;        ///< the pending "Message: IM Window Creation" alert
};

}  // namespace talk::window
