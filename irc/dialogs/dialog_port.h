#pragma once
/// What the menus and prompts ask of the user interface and of the host beyond the engine's own
/// `HostPort`. Every call is made on the user-interface thread outside the engine lock, so an
/// implementation may show modal message boxes and open dialogs. The Win32 implementation lives
/// beside the dialogs; tests record the calls. (The exports reach the dialogs themselves the other
/// way, through the engine's `PluginDialogs`.)

#include <string>
#include <vector>

namespace irc::dialogs {

/// The one-line prompts, one per action; see prompt/prompt_table.h.
enum class PromptKind {
    JoinChannel,
    SetAway,
    Whois,
    Query,
    ChangeNick,
    KickReason,
    DccSend,
    DccChat,
    DccEchat,
};

/// A prompt to open and what it acts on; the state the prompt keeps for its OK.
struct PromptRequest {
    PromptKind kind = PromptKind::JoinChannel;
    int connectionId = 0;
    /// The kick prompt's channel and nick.
    std::string channel;
    std::string nick;
    /// The parent window (the menu's owner window), opaque here.
    void* ownerWindow = nullptr;
};

class DialogPort {
public:
    virtual ~DialogPort() = default;
    virtual void openPrompt(const PromptRequest& request) = 0;
    virtual void openChannelList() = 0;
    virtual void openChannelManager(int connectionId, const std::string& channel) = 0;
    /// The "Choose where to send the IM from..." dialog for a contact's nick.
    virtual void chooseConnection(const std::string& nick) = 0;
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    /// {"buddy", 15}: adds a contact from a menu.
    virtual void addContact(const std::string& nick, const std::string& contactText) = 0;
    /// {"talk", 40}: brings an open query window to the front.
    virtual void focusQueryWindow(int connectionId, int windowId, const std::string& nick) = 0;
};

}  // namespace irc::dialogs
