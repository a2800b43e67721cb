#pragma once
/// The host application: starts the program, loads the plug-ins and joins them through the relay,
/// answers the host's components, runs the message loop and ends the program. Its main window is a
/// `MainWindow` of its own.

#include "host/events/events_component.h"
#include "host/relay/input_pacer.h"
#include "host/relay/relay.h"
#include "host/shell/host_variables.h"
#include "host/shell/main_window.h"
#include "host/shell/modeless_dialogs.h"
#include "host/shell/plugin_modules.h"
#include "host/toolkit/skin_template.h"
#include "host/xml/xml_tree.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Directories {
    std::string program;  ///< the executable's folder, ending in a backslash
    std::string profile;
    std::string skin;
    std::string temp;
};

class HostApplication : public Component {
public:
    static HostApplication& instance();

    /// The engine's instance number: the target of the host's "connect" requests.
    static constexpr int kEngineInstance = 0;
    /// Commands the host's window answers, from the main menu and from the plug-ins' menus.
    enum HostCommand : int { aboutCommand = 40011, helpCommand = 40012 };

    /// Hands a link to the program already running in this session; false when none runs.
    static bool forwardLink(const std::string& link);
    /// Acts on a link the shell handed over: brings the main window forward and opens what it names.
    void openLink(const std::string& link);
    /// The private window a link asked for, on that connection, if one still waits.
    void openPendingLink(int connectionId);

    /// Builds the main window and loads the skin and the plug-ins; false after a message box.
    bool start(HINSTANCE module, const Directories& directories);
    int run();

    LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The "velloran" component: dialogs to relay keys to, the account list.
    std::intptr_t request(int code, void* block) override;
    Relay& relay() { return relay_; }
    HINSTANCE module() const { return module_; }
    /// The window the plug-ins talk to: never shown.
    HWND window() const { return window_; }
    MainWindow& mainWindow() { return mainWindow_; }
    EngineModule* engine() { return engine_ ? engine_.get() : nullptr; }
    TalkModule* talk() { return talk_ ? talk_.get() : nullptr; }
    /// Shuts talk down as at exit and frees its library; `restartTalk` loads and starts it again.
    /// What a plug-in must survive.
    void freeTalk();
    /// False when talk is loaded already, or after a message box when it cannot be loaded.
    bool restartTalk();
    /// The toolkit window of the main window.
    int mainWindowId() const { return mainWindow_.id(); }
    /// Ends the program, as Exit does.
    void closeMain();

private:
    /// Runs the work on the user-interface thread once the current message is done; any thread.
    void later(std::function<void()> work);
    bool loadSkin();
    bool loadPlugins();
    /// The plug-in file beside the program, else in its own folder of the build tree.
    std::string locate(const char* folder, const char* file) const;
    /// Loads talk.dll and joins it to the relay; false after a message box.
    bool loadTalk(std::string& error);
    /// Hands talk its directories, callbacks, tables and media, as its start-up needs them.
    void startTalk();
    /// `hideAll` and `unload`, after which nothing of the host calls into talk's code.
    void stopTalk();
    /// Loads the test medium when the environment names one; false after a message box.
    bool loadTestMedium();
    void handOverTables();
    void shutDown();
    void drainPostedRelayMessages();
    /// A message the dialogs, the container tabs or the main window take before it is dispatched.
    bool isDialogMessage(MSG& message);
    void saveVariables() const;

    /// "toolkit" as a request target: the host's variables.
    class VariablesComponent : public Component {
    public:
        explicit VariablesComponent(HostApplication& application) : application_(application) {}
        std::intptr_t request(int code, void* block) override;

    private:
        HostApplication& application_;
    };
    /// "dcc": the host has no transfers of its own; every request answers 0.
    class NoTransfers : public Component {
    public:
        std::intptr_t request(int, void*) override { return 0; }
    };

    HINSTANCE module_ = nullptr;
    HWND window_ = nullptr;
    MainWindow mainWindow_{*this};
    Directories directories_;
    std::unique_ptr<XmlTree> skinTree_;
    SkinTemplates templates_;
    std::unique_ptr<TalkModule> talk_;
    std::unique_ptr<EngineModule> engine_;
    std::unique_ptr<EngineModule> testMedium_;  ///< tests only, instance 1 and medium id 1
    Relay relay_;
    InputPacer pacer_;
    ModelessDialogs dialogs_;
    std::optional<std::string> pendingLinkNick_;  ///< a link's nick waiting for a connection
    HostVariables variables_;
    VariablesComponent variablesComponent_{*this};
    NoTransfers noTransfers_;
    bool shutDown_ = false;
    bool draining_ = false;  ///< the posted relay messages are being handled ahead of a sent one
    int relayDepth_ = 0;     ///< relayed messages being handled, one inside another
};

}  // namespace host
