#pragma once
/// The host application: its main window, the plug-ins it loads and the components it answers.

#include "host/events/events_component.h"
#include "host/relay/input_pacer.h"
#include "host/relay/relay.h"
#include "host/shell/host_variables.h"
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
    EngineModule* engine() { return engine_ ? engine_.get() : nullptr; }
    TalkModule* talk() { return talk_ ? talk_.get() : nullptr; }
    /// Shuts talk down as at exit and frees its library; `restartTalk` loads and starts it again.
    /// What a plug-in must survive.
    void freeTalk();
    /// False when talk is loaded already, or after a message box when it cannot be loaded.
    bool restartTalk();
    /// The toolkit window of the main window.
    int mainWindowId() const { return mainWindow_; }
    void closeMain();
    /// The pending alerts as a list to open one from.
    void showAlerts();
    /// The menu of talk's windows (View, Windows...).
    void showTaskMenu();
    void onMainMenu(int command);
    /// A menu of the main window's bar is about to show.
    void onMenuPopup(HMENU menu);
    /// The main window was activated: its first control takes the keys.
    void focusMainWindowControl();
    /// A message that a modal loop is about to handle: true when a registered modeless dialog
    /// took it as a dialog message.
    bool filterModalMessage(MSG& message);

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
    void openMainWindow();
    /// The main window's menu bar, made from its table; the account list is filled as well.
    win32::Menu makeMainMenu();
    void shutDown();
    void drainPostedRelayMessages();
    bool isDialogMessage(MSG& message);
    bool registeredDialogTakes(MSG& message);
    /// Tab between the main window's controls; true when the message was used.
    bool mainWindowTabs(const MSG& message);
    void rebuildAccountsMenu();
    /// A choice from the account list: connect, preferences or delete, for that profile.
    void runAccountAction(int command);
    void showAlertCount();
    /// The main window's own window: the owner of the host's dialogs.
    HWND mainNative() const;
    void saveVariables() const;

    /// One profile of the account list, as the engine last reported it.
    struct Account {
        std::string medium;
        std::string profile;
        std::string status;
    };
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
    int mainWindow_ = -1;
    HWND alerts_ = nullptr;
    HWND status_ = nullptr;
    Directories directories_;
    std::unique_ptr<XmlTree> skinTree_;
    SkinTemplates templates_;
    std::unique_ptr<TalkModule> talk_;
    std::unique_ptr<EngineModule> engine_;
    std::unique_ptr<EngineModule> testMedium_;  ///< tests only, instance 1 and medium id 1
    Relay relay_;
    InputPacer pacer_;
    std::vector<HWND> dialogs_;
    win32::Hook modalFilter_;
    std::optional<std::string> pendingLinkNick_;  ///< a link's nick waiting for a connection
    bool alwaysOnTop_ = false;
    HostVariables variables_;
    VariablesComponent variablesComponent_{*this};
    NoTransfers noTransfers_;
    std::vector<Account> accounts_;
    HMENU accountsMenu_ = nullptr;
    bool shutDown_ = false;
    bool draining_ = false;  ///< the posted relay messages are being handled ahead of a sent one
    int relayDepth_ = 0;     ///< relayed messages being handled, one inside another
};

}  // namespace host
