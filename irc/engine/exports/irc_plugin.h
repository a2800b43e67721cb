#pragma once
/// The `irc` plug-in as its exports drive it: the composition root that owns the engine, its Win32
/// network, the bridge to the host window, the host's proxy and events tables, the dialogs and
/// the engine thread, and that runs the lifecycle: loaded, started, stopped.
///
/// The settings are saved only while they are loaded (after `start`, before the shutdown), and the
/// shutdown runs once. It signs off from every server before anything is freed, waits for the
/// engine thread while handling the messages it sends, waits for every worker, and shuts Windows
/// Sockets down last.

#include "irc/engine/bridge/component_requests.h"
#include "irc/engine/bridge/host_bridge.h"
#include "irc/engine/bridge/host_proxy.h"
#include "irc/engine/bridge/host_window.h"
#include "irc/engine/config/text_files.h"
#include "irc/engine/engine.h"
#include "irc/engine/exports/dcc_workers.h"
#include "irc/engine/net/win32_identd.h"
#include "irc/engine/net/win32_network.h"
#include "irc/engine/plugin_dialogs.h"

#include "sdk/events_table.h"
#include "win32/socket.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

namespace irc {

/// The dialogs as the bridge and the requests hold them: every call goes to the ones attached now.
class ForwardingDialogs final : public PluginDialogs {
public:
    explicit ForwardingDialogs(PluginDialogs*& target) : target_(target) {}
    sdk::MenuNode* buildMenu(const MenuAttach& request) override { return target_->buildMenu(request); }
    void runMenuCommand(const sdk::MenuCommandRecord& command) override { target_->runMenuCommand(command); }
    void openPrompt(PromptKind kind, sdk::WindowHandle parent, int connectionId) override {
        target_->openPrompt(kind, parent, connectionId);
    }
    /// The DCC accept prompt is the plug-in's own, whichever dialogs are attached.
    void showDccPrompt(sdk::DccPromptKind kind, int connectionId, const std::string& nick) override;
    void openServerManager(sdk::WindowHandle parent) override { target_->openServerManager(parent); }
    void openPreferences(const std::string& profile, sdk::WindowHandle parent) override {
        target_->openPreferences(profile, parent);
    }
    void closePreferences() override { target_->closePreferences(); }
    void openFinger(sdk::WindowHandle parent, int connectionId) override {
        target_->openFinger(parent, connectionId);
    }
    void openChannelList() override { target_->openChannelList(); }
    void messageBox(const std::string& text, const std::string& caption) override {
        target_->messageBox(text, caption);
    }
    void closeAll() override { target_->closeAll(); }
    int showConnectionWizard(int type, sdk::WindowHandle parent) override {
        return target_->showConnectionWizard(type, parent);
    }
    int connectionWizardOk() override { return target_->connectionWizardOk(); }
    int connectionWizardCancel() override { return target_->connectionWizardCancel(); }
    int buddyWizardShow(int show, sdk::WindowHandle parent, const void* groups, int import, int value,
                        const char* iniFile) override {
        return target_->buddyWizardShow(show, parent, groups, import, value, iniFile);
    }
    int buddyWizardOk() override { return target_->buddyWizardOk(); }
    int buddyWizardCancel() override { return target_->buddyWizardCancel(); }

private:
    PluginDialogs*& target_;
};

class IrcPlugin {
public:
    static IrcPlugin& instance();

    void setModule(HINSTANCE module) { module_ = module; }
    HINSTANCE module() const { return module_; }
    void setWindow(HWND window) { window_.set(window); }
    void setUserDirectory(const char* directory) { userDirectory_ = directory != nullptr ? directory : ""; }
    void setSharedDirectory(const char* directory) {
        sharedDirectory_ = directory != nullptr ? directory : "";
    }
    void setInstance(int instance) { instance_ = instance; }
    void storeWord(std::intptr_t value) { requests_.storedWord = value; }
    const std::string& userDirectory() const { return userDirectory_; }
    const std::string& sharedDirectory() const { return sharedDirectory_; }

    /// The dialogs, attached by their owner before `start`.
    void attachDialogs(PluginDialogs& dialogs) { dialogs_ = &dialogs; }
    PluginDialogs& dialogs() { return *dialogs_; }
    /// The host window's component requests, as the dialogs send them.
    sdk::RequestPort& hostRequests() { return window_; }
    Engine& engine() { return engine_; }
    /// Where the plug-in's requests to the host go.
    sdk::RequestPort& hostPort() { return window_; }

    /// Loads the settings and starts the engine thread; its handle, or null when it could not start.
    HANDLE start();
    int unload();
    /// Saves lists.ini and then irc.ini while the settings are loaded; the irc.ini result.
    int hideAll();
    int sendToEngine(int connectionId, const char* window, const char* text);
    void fmmTrap(int recordId);
    std::intptr_t addCompPtr(int code, void* block);
    /// Imports the nicks of the "notify" section of another program's ini file (keys n0, n1, ...,
    /// up to the first missing one) as notify contacts; 0.
    int importNotifyList(const char* iniFile);
    /// Process detach without `unload`: only saves, without waiting and without windows.
    void onProcessDetach();

private:
    enum class Phase { Loaded, Started, Stopped };

    IrcPlugin();
    static DWORD WINAPI engineThread(void* parameter);
    static std::intptr_t SDK_CALL onStatusAction(std::intptr_t, std::intptr_t, std::intptr_t,
                                                 const sdk::StatusActionRecord* action);
    /// The opened alert of a chat offer: its data is the "kind:nick" text the alert was raised with.
    static std::intptr_t SDK_CALL onDccPromptEvent(std::intptr_t mode, const char*, const char*,
                                                   std::intptr_t data, void*);
    /// The accept prompt of an incoming chat offer, or with "AIM Mode" off its alert first.
    void askDccAccept(const dcc::SessionPtr& session);
    void runLoop();
    /// Waits for the engine thread, handling the messages it sends meanwhile; false on time-out.
    bool waitForEngineThread(DWORD timeout);
    void shutDown(bool engineAnswered);

    // Windows Sockets outlive everything that uses them: this member is destroyed last.
    std::unique_ptr<win32::WinsockSession> winsock_;
    HINSTANCE module_ = nullptr;
    std::string userDirectory_;
    std::string sharedDirectory_;
    int instance_ = 0;
    HostWindow window_;
    Win32Network network_;
    NoDialogs noDialogs_;
    DiskFiles disk_;
    PluginDialogs* dialogs_ = &noDialogs_;
    HostProxy proxy_;
    ForwardingDialogs forwarding_{dialogs_};
    HostBridge bridge_;
    Engine engine_;
    // Its thread reports through the engine, and is waited for before Windows Sockets end.
    Win32IdentServer identd_;
    /// The host's proxy for DCC connections, whose sockets the workers own and name by handle.
    HostProxy dccProxy_{[](SocketId socket) { return static_cast<sdk::SocketHandle>(socket); }};
    /// The DCC workers use the engine: they are ended and waited for before it goes.
    DccWorkers dccWorkers_{engine_, window_,
                           [this](const dcc::SessionPtr& session) { askDccAccept(session); }, &dccProxy_};
    sdk::Events events_;
    RequestContext requests_;
    win32::Handle thread_;
    std::atomic<bool> stop_{false};
    std::atomic<Phase> phase_{Phase::Loaded};
};

}  // namespace irc
