#pragma once
/// Every window of the `irc` plug-in behind the one `PluginDialogs` the exports and the bridge hold:
/// the menus and prompts, the Server Managers, the preferences, the channel list, the Channel
/// Manager, the Finger window, the list editors and the wizard pages. It also answers the engine's
/// feeds for the list editors' lookups. One exists per plug-in, from its first `start` until the
/// library goes; `closeAll` (unload) destroys every window it opened.

#include "irc/dialogs/channel_list/channel_list_dialog.h"
#include "irc/dialogs/editors/list_editors.h"
#include "irc/dialogs/finger/finger_dialog.h"
#include "irc/dialogs/framework/ui_mailbox.h"
#include "irc/dialogs/menus/irc_menus.h"
#include "irc/dialogs/preferences/preferences_dialog.h"
#include "irc/dialogs/server_manager/server_manager_dialog.h"
#include "irc/dialogs/win32_dialog_port.h"
#include "irc/dialogs/wizards/wizard_pages.h"
#include "irc/engine/dialog_openers.h"
#include "irc/engine/plugin_dialogs.h"
#include "irc/engine/state/editor_lookups.h"

#include <functional>
#include <string>

namespace irc::dialogs {

struct IrcDialogsSetup {
    DialogEnvironment environment;
    /// The directory of the user's files, ending in its separator.
    std::function<std::string()> userDirectory;
    /// Writes lists.ini and irc.ini.
    std::function<void()> saveFiles;
    /// Imports another program's notify list from a readable ini file.
    std::function<void(const char* iniFile)> importNotifyList;
};

class IrcDialogs final : public irc::PluginDialogs, public EditorLookupSink, public DialogOpener {
public:
    IrcDialogs(const IrcDialogsSetup& setup, Engine& engine);
    ~IrcDialogs() override;
    IrcDialogs(const IrcDialogs&) = delete;
    IrcDialogs& operator=(const IrcDialogs&) = delete;

    sdk::MenuNode* buildMenu(const MenuAttach& request) override;
    void runMenuCommand(const sdk::MenuCommandRecord& command) override;
    void openPrompt(irc::PromptKind kind, sdk::WindowHandle parent, int connectionId) override;
    void showDccPrompt(sdk::DccPromptKind kind, int connectionId, const std::string& nick) override;
    void openServerManager(sdk::WindowHandle parent) override;
    void openPreferences(const std::string& profileName, sdk::WindowHandle parent) override;
    void closePreferences() override;
    void openFinger(sdk::WindowHandle parent, int connectionId) override;
    void openChannelList() override;
    void messageBox(const std::string& text, const std::string& caption) override;
    void closeAll() override;

    int showConnectionWizard(int type, sdk::WindowHandle parent) override;
    int connectionWizardOk() override;
    int connectionWizardCancel() override;
    int buddyWizardShow(int show, sdk::WindowHandle parent, const void* groups, int import, int value,
                        const char* iniFile) override;
    int buddyWizardOk() override;
    int buddyWizardCancel() override;

    void editorLookupAnswered(const EditorLookupAnswer& answer) override;

    // The slash commands' dialogs, from any thread: opened on the user-interface thread.
    void openChannelManager(int connectionId, const std::string& channel) override;
    void openFinger() override;

    ChannelListWindow& channelList() { return channelList_; }
    ListEditors& editors() { return editors_; }

private:
    DialogEnvironment environment_;
    Engine& engine_;
    ContactBook& book_;
    Win32DialogPort port_;
    IrcMenus menus_;
    ServerManagers serverManagers_;
    PreferencesWindow preferences_;
    FingerWindow finger_;
    ChannelListWindow channelList_;
    ListEditors editors_;
    WizardPages wizards_;
    UiMailbox mailbox_;
};

}  // namespace irc::dialogs
