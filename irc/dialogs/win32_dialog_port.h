#pragma once
/// The user interface the menus and prompts reach: the prompt windows, the choose-connection dialog,
/// the Channel Manager, message boxes and the host's contact list. List Channels, not built here
/// yet, and the host's bring-to-front request are given as handlers by the plug-in.

#include "irc/dialogs/channel_manager/channel_manager_dialog.h"
#include "irc/dialogs/dialog_port.h"
#include "irc/dialogs/prompt/prompt_dialogs.h"

#include <functional>

namespace irc::dialogs {

class Win32DialogPort final : public DialogPort {
public:
    Win32DialogPort(const DialogEnvironment& environment, Engine& engine);

    /// Set once the menus exist; the choose-connection dialog reports to them.
    void setMenus(IrcMenus* menus) { menus_ = menus; }
    PromptDialogs& prompts() { return prompts_; }
    ChannelManagerWindow& channelManager() { return channelManager_; }

    std::function<void()> channelList;
    std::function<void(int connectionId, int windowId, const std::string& nick)> bringQueryToFront;

    void openPrompt(const PromptRequest& request) override { prompts_.open(request); }
    void openChannelList() override;
    void openChannelManager(int connectionId, const std::string& channel) override;
    void chooseConnection(const std::string& nick) override;
    void messageBox(const std::string& text, const std::string& caption) override;
    void addContact(const std::string& nick, const std::string& contactText) override;
    void focusQueryWindow(int connectionId, int windowId, const std::string& nick) override;

private:
    DialogEnvironment environment_;
    Engine& engine_;
    IrcMenus* menus_ = nullptr;
    PromptDialogs prompts_;
    ChannelManagerWindow channelManager_;
};

}  // namespace irc::dialogs
