#pragma once
/// The prompt windows: one slot per caption, except the kick prompt, of which each request opens a
/// new one; and the choose-connection dialog of "Send Message...". Each dialog keeps what it acts on
/// (connection, channel, nick) in its own object.

#include "irc/dialogs/dialog_port.h"
#include "irc/dialogs/framework/connection_choices.h"
#include "irc/dialogs/framework/modeless_dialog.h"

#include <map>
#include <string>
#include <vector>

namespace irc {
class Engine;
}

namespace irc::dialogs {

class IrcMenus;

class PromptDialogs {
public:
    PromptDialogs(const DialogEnvironment& environment, Engine& engine)
        : environment_(environment), engine_(engine) {}
    ~PromptDialogs();
    PromptDialogs(const PromptDialogs&) = delete;
    PromptDialogs& operator=(const PromptDialogs&) = delete;

    /// Nothing when a prompt of that caption is open already (the kick prompt excepted).
    void open(const PromptRequest& request);
    /// The open prompt of a caption, or null.
    HWND find(PromptKind kind) const;
    /// Every open prompt, kick prompts included.
    std::vector<HWND> all() const;
    void closeAll();

private:
    DialogEnvironment environment_;
    Engine& engine_;
    std::map<PromptKind, ModelessDialog*> slots_;
    std::vector<ModelessDialog*> kickPrompts_;
};

/// Opens a new choose-connection dialog for the nick, listing the given connections, centred on the
/// screen; its OK hands the chosen connection to the menus.
HWND openChooseConnection(const DialogEnvironment& environment, IrcMenus& menus, const std::string& nick,
                          std::vector<ConnectionChoice> choices);

}  // namespace irc::dialogs
