#pragma once
/// The engine's dialogs, context menus and prompts as the plug-in's exports and the bridge reach
/// them. irc/dialogs implements it; until it is attached the plug-in uses `NoDialogs`. Every call
/// is made on the host's user-interface thread and outside the engine lock; a dialog that needs
/// the engine's records takes them through `Engine::withState`.

#include "irc/engine/host_port.h"

#include "sdk/medium_requests.h"
#include "sdk/menu_node.h"

#include <string>

namespace irc {

/// The prompts the toolbar buttons and menu commands open, one window slot per caption.
enum class PromptKind { JoinChannel, Query, DccSend, DccChat, DccEChat };

class PluginDialogs {
public:
    virtual ~PluginDialogs() = default;

    /// The menu root for a window or contact the engine attaches a menu to, or null for none.
    /// The root and its items' data belong to the menus, which free them once on "menu-destroy".
    virtual sdk::MenuNode* buildMenu(const MenuAttach& request) = 0;
    /// A chosen item of one of the engine's menus (`addCompPtr` 100).
    virtual void runMenuCommand(const sdk::MenuCommandRecord& command) = 0;
    /// A prompt for a connection, when no prompt of that kind is open; `parent` may be null.
    virtual void openPrompt(PromptKind kind, sdk::WindowHandle parent, int connectionId) = 0;
    /// The DCC accept prompt (`addCompPtr` 30): kind 0 chat, 1 encrypted chat.
    virtual void showDccPrompt(sdk::DccPromptKind kind, int connectionId, const std::string& nick) = 0;
    virtual void openServerManager(sdk::WindowHandle parent) = 0;
    virtual void openPreferences(const std::string& profileName, sdk::WindowHandle parent) = 0;
    virtual void closePreferences() = 0;
    virtual void openFinger(sdk::WindowHandle parent, int connectionId) = 0;
    /// List Channels (the toolbar's list button); one at a time.
    virtual void openChannelList() {}
    /// A message box owned by the host window, as the requests show their errors.
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    /// Unload: every open dialog is unregistered from the host and destroyed.
    virtual void closeAll() = 0;

    /// The wizard pages of the host's connection and contact wizards, as the exports receive them.
    virtual int showConnectionWizard(int type, sdk::WindowHandle parent) = 0;
    virtual int connectionWizardOk() = 0;
    virtual int connectionWizardCancel() = 0;
    virtual int buddyWizardShow(int show, sdk::WindowHandle parent, const void* groups, int import, int value,
                                const char* iniFile) = 0;
    virtual int buddyWizardOk() = 0;
    virtual int buddyWizardCancel() = 0;
};

/// No dialogs: menus are not attached, prompts do not open, wizard pages accept at once.
class NoDialogs : public PluginDialogs {
public:
    sdk::MenuNode* buildMenu(const MenuAttach&) override { return nullptr; }
    void runMenuCommand(const sdk::MenuCommandRecord&) override {}
    void openPrompt(PromptKind, sdk::WindowHandle, int) override {}
    void showDccPrompt(sdk::DccPromptKind, int, const std::string&) override {}
    void openServerManager(sdk::WindowHandle) override {}
    void openPreferences(const std::string&, sdk::WindowHandle) override {}
    void closePreferences() override {}
    void openFinger(sdk::WindowHandle, int) override {}
    void messageBox(const std::string&, const std::string&) override {}
    void closeAll() override {}
    int showConnectionWizard(int, sdk::WindowHandle) override { return 0; }
    int connectionWizardOk() override { return 0; }
    int connectionWizardCancel() override { return 0; }
    int buddyWizardShow(int, sdk::WindowHandle, const void*, int, int, const char*) override { return 0; }
    int buddyWizardOk() override { return 0; }
    int buddyWizardCancel() override { return 0; }
};

}  // namespace irc
