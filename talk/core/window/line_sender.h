#pragma once
/// Where a typed line goes: through its edit alias, to the window's own commands, as the outbound
/// event, and to the engine, the medium or each recipient of a multiple-recipients window. Also
/// the edit box's other ways out: a link from the edit bar, the typing notice, a raw command and
/// the keyboard aliases.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/control/control_host.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/window/outgoing_line.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

/// Whom a multiple-recipients window delivers each line to.
struct Recipient {
    int connectionId = 0;
    int mediumId = 0;
    std::string windowName;
};

class LineSender {
public:
    /// What the sender asks of its window. Sending may destroy the window: `stillOpen` answers
    /// whether it stands, without touching it.
    struct WindowSide {
        std::function<bool()> stillOpen;
        /// Shows the user's own line in a window of another medium (the engine echoes its own).
        std::function<void(const std::string& text)> echo;
        std::function<void(WindowCommand command)> command;
        /// The close-after-send choice applies.
        std::function<bool()> closesAfterSending;
        std::function<bool()> soundsOff;
        std::function<void()> close;
    };

    LineSender(WindowHost& host, ConnectionGroup& group, int entryNumber, int connectionId, WindowType type,
               std::string name, WindowSide window)
        : host_(host),
          group_(group),
          entryNumber_(entryNumber),
          connectionId_(connectionId),
          type_(type),
          name_(std::move(name)),
          window_(std::move(window)) {}
    LineSender(const LineSender&) = delete;
    LineSender& operator=(const LineSender&) = delete;

    void setRecipients(std::vector<Recipient> recipients) { recipients_ = std::move(recipients); }
    /// A line the user typed (not empty).
    void submit(const richtext::SubmittedLine& submitted);
    /// A link from the edit bar's "Send URL".
    void sendUrl(std::string_view address, std::string_view text);
    void sendTypingNotice();
    /// A command for the engine as the user would type it in this window.
    void sendToEngine(std::string_view text);
    void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                             const std::function<void(std::string_view)>& insert) {
        host_.fireKeyboardAliases(character, alt, ctrl, shift, insert);
    }

private:
    void send(const std::string& text, const std::string& plain, const std::optional<std::string>& command);
    /// A copy to each recipient's window or log, then the line to its medium; the window shows it once.
    void sendToRecipients(const std::string& text);

    WindowHost& host_;
    ConnectionGroup& group_;
    int entryNumber_;
    int connectionId_;
    WindowType type_;
    std::string name_;
    WindowSide window_;
    std::vector<Recipient> recipients_;
};

}  // namespace talk::window
