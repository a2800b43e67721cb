#pragma once
/// The one central object of `talk`: the connection groups with their dispatcher, the host's
/// callbacks and tables, the settings, the rich-text controls the toolkit asked for, the channel
/// bar, the aliases and listeners. The exports reach it through the module's pointer; windows
/// through their group's host.
///
/// Every call to the host can destroy a window: callers look windows up again afterwards.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "richtext/pictures/picture_animator.h"
#include "richtext/pictures/picture_cache.h"
#include "sdk/events_table.h"
#include "sdk/exports.h"
#include "sdk/host_request.h"
#include "sdk/list_protocol.h"
#include "sdk/menu_events.h"
#include "sdk/menu_node.h"
#include "sdk/message_api.h"
#include "sdk/toolkit_table.h"
#include "sdk/transfer_records.h"
#include "sdk/window_records.h"
#include "sdk/xml_table.h"
#include "talk/core/log/session_log.h"
#include "talk/core/routing/channel_bar_list.h"
#include "talk/core/routing/engine_records.h"
#include "talk/core/routing/group_dispatcher.h"
#include "talk/core/routing/relay_gate.h"
#include "talk/core/settings/colour_table.h"
#include "talk/core/settings/profile_ini.h"
#include "talk/core/settings/talk_settings.h"
#include "talk/core/text/event_formatter.h"
#include "talk/core/window/control_owner.h"
#include "talk/core/window/focus_snapshot.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/icon_window.h"
#include "talk/core/window/rich_text_control.h"
#include "talk/core/window/window_host.h"
#include "talk/core/wordmatch/word_match.h"

namespace talk {

class MessageWindow;
class TransferWindows;
namespace window {
struct TaskSection;
}  // namespace window
class CorePageEffects;
class CorePageServices;
// The features sit above the core: only the files that wire them in (talk_core.cpp, features/
// and the exports) see more of them than these names.
namespace buddyicon {
class BuddyIconPrompts;
}  // namespace buddyicon
namespace prefs {
class PageDialogs;
class PreferencePages;
class WordMatchBook;
class WordMatchEditors;
}  // namespace prefs
namespace transfer {
class FileTransferManager;
class TransferSession;
}  // namespace transfer
namespace webcam {
class IniWebcamSettings;
class WebcamDialogWindows;
class WebcamHost;
class WebcamManager;
}  // namespace webcam

/// The host functions `talk` is handed; only the last three are called.
struct HostCallbacks {
    sdk::host::GetList getList = nullptr;
    sdk::host::InitList initList = nullptr;
    sdk::host::SendToEngine sendToEngine = nullptr;
    sdk::host::ListResults listResults = nullptr;
    sdk::host::ChannelList channelList = nullptr;
    sdk::host::FmmTrap fmmTrap = nullptr;
};

/// The directories the host names before `create`.
struct Directories {
    std::string skin;
    std::string config;
    std::string temp;
};

struct BroadcastListener {
    std::int32_t id = 0;
    sdk::ToolkitCallback callback = nullptr;
    void* context = nullptr;
};

/// Raises "Message: URL" for every address that becomes a link, so that the alerts and sounds the
/// user attached to links run. The event's data is two texts, both the plain address.
class UrlEvents : public text::UrlListener {
public:
    explicit UrlEvents(const sdk::Events& events) : events_(events) {}
    void urlFound(std::string_view address) override;

private:
    const sdk::Events& events_;
};

/// 0 "IRC", 1 "AIM", 2 "ICQ", 3 "MSN", 4 "YAHOO" in any case; -1 for any other medium.
int mediumIndex(std::string_view medium);

/// The desktop's work area, where prompts are centred.
sdk::Rectangle desktopWorkArea();

class TalkCore : public GroupHost, public WindowHost, public sdk::RequestPort {
public:
    TalkCore(HWND hostWindow, HINSTANCE instance, Directories directories);
    ~TalkCore() override;
    TalkCore(const TalkCore&) = delete;
    TalkCore& operator=(const TalkCore&) = delete;

    // The exports' work.
    void initControl(int kind, std::intptr_t third);
    void addStuff(const AddStuffArguments& arguments);
    void dispatchPtr(int connectionId, int kind, void* record);
    std::intptr_t addCompPtr(int code, void* block);
    void onListEvent(int kind, sdk::ListItem* item, std::intptr_t value);
    void setGroupConstraints(int a, int b, int c, int d);
    void setAlwaysOnTop(int value);
    void hideAll();
    /// The library is detached: the changed settings are written, nothing else is touched.
    void saveSettingsOnExit() { saveSettings(); }
    HostCallbacks& callbacks() { return callbacks_; }
    const Directories& directories() const { return directories_; }
    /// The export `statusUpdate`: the callback of every list `talk` registers.
    void setListCallback(sdk::ListCallback callback) { listCallback_ = callback; }
    sdk::ListCallback listCallback() const override { return listCallback_; }

    // The feature windows.
    prefs::PreferencePages& preferences() { return *pages_; }
    /// The transfer manager, made when the first transfer arrives.
    transfer::FileTransferManager& transfers();

    // WindowHost: what the windows use.
    const sdk::Toolkit& toolkit() const override { return toolkit_; }
    const sdk::Events& events() const override { return events_; }
    settings::TalkSettings& settings() override { return settings_; }
    void offerFile(sdk::TransferRecord& record) override;
    settings::IniStore& ini() override { return *ini_; }
    const std::string& iniPath() const override { return ini_->path(); }
    const std::string& configDirectory() const override { return directories_.config; }
    const std::vector<text::EmoticonDefinition>& emoticons() const override { return emoticons_; }
    ChannelBarList& bar() override { return bar_; }
    HWND hostWindow() const override { return hostWindow_; }
    window::FocusSnapshot& focus() override { return focus_; }
    /// The windows' logs write their bursts of lines once the thread has a quiet moment.
    log::LogFlusher& logFlusher() override { return logFlusher_; }
    HINSTANCE instance() const override { return instance_; }
    bool alwaysOnTop() const override { return alwaysOnTop_ != 0; }
    const window::PipelineServices& pipeline() const override { return pipeline_; }
    window::BuddyIcons& buddyIcons() override;
    /// The control the toolkit made under this id, or null (always for 0, the toolkit's "none").
    RichTextControl* findControl(std::intptr_t id);
    RichTextControl* findControl(std::intptr_t id, int toolkitWindow, richtext::ControlKind kind) override;
    const EditAlias* findEditAlias(std::string_view command) const override;
    void enableEditBar(MessageWindow& window, const sdk::EditCapabilities& bar) override;
    void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                             const std::function<void(std::string_view)>& insert) override;
    void broadcastMessage(const void* item) override;
    void sendMassMessage(int mediumId, int connectionId, const std::string& windowName, sdk::EventCode code,
                         const std::string& text, const std::string& sender) override;
    void updateConnectionState() override;
    sdk::RequestPort& requests() override { return *this; }
    void sendToEngine(int connectionId, const char* target, const char* text) override {
        if (callbacks_.sendToEngine != nullptr) {
            callbacks_.sendToEngine(connectionId, target, text);
        }
    }
    std::intptr_t sendRequest(sdk::Component target, std::int32_t code, std::int32_t instance, void* block) {
        return request(target, code, instance, block);
    }
    /// The toolkit's callback for control types, window events and subscribed events.
    std::intptr_t onToolkitEvent(std::intptr_t first, const char* name, const char* event, std::intptr_t data,
                                 void* context) override;
    GroupDispatcher& groups() override { return dispatcher_; }
    void messageBox(std::string_view text, std::string_view caption);
    int engineNumber(int mediumId, int connectionId) override;
    std::string mediumName(int mediumId) const override { return settings_.mediumName(mediumId); }
    /// The task menu's root (value query "task_menu"), made with the object.
    sdk::MenuNode* taskMenu() const { return taskMenu_; }
    static std::intptr_t SDK_CALL onTaskMenu(std::intptr_t first, std::intptr_t second, const char* event,
                                             sdk::MenuNode* node, void* data);
    /// "talk" request 100: a menu of the medium for a window, a member or the bar.
    std::intptr_t attachMenu(const sdk::MenuAttachRequest& request);
    OneTimeNotices& oneTimeNotices() override { return oneTimeNotices_; }
    /// The window if it is still one of ours, else null.
    MessageWindow* findLiveWindow(const void* window);

    /// A container window of the host and its channel-bar entry.
    struct ContainerRecord {
        ContainerRecord(TalkCore& owner, int toolkitWindow);
        ~ContainerRecord();
        ContainerRecord(const ContainerRecord&) = delete;
        ContainerRecord& operator=(const ContainerRecord&) = delete;
        TalkCore& core;
        int window;
        int barItem = -1;
    };

    // GroupHost
    std::unique_ptr<ChatWindow> openWindow(ConnectionGroup& group, WindowEntry& entry) override;
    ChannelBar& channelBar() override { return bar_; }
    int nextEntryNumber() override { return nextEntryNumber_++; }
    void fireEvent(std::string_view name) override;
    void listResult(std::string_view channel, std::string_view users, int count) override;
    bool returnRecord(int recordId) override;
    void showMessage(std::string_view text) override { messageBox(text, ""); }
    void connectionStateChanged() override { updateConnectionState(); }

    // sdk::RequestPort: WM_USER+80 to the host window.
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                          void* block) override;

private:
    void takeTable(const void* block);
    void onContainerCreated(const sdk::ContainerCreation& created);
    /// A container's "onMinimize", "onHide", "onShow" and "onWindowDestroyed"; the context is
    /// its record, checked against the live ones first.
    static std::intptr_t SDK_CALL onContainerEvent(std::intptr_t first, const char* name, const char* event,
                                                   std::intptr_t data, void* context);
    void containerDestroyed(const ContainerRecord* record);
    /// "http-complete": the user may make the downloaded picture the icon of every connection.
    void onIconDownloaded(const sdk::DownloadNotice& download);
    void onDownloadFailed(const sdk::DownloadNotice& download);
    /// Makes "aim:" links open the host, while "AIM Links" is on.
    void registerAimLinks();
    void loadWordMatch();
    void declareWordMatchEvents();
    std::intptr_t dccCommand(int code, void* block);
    int chooseConnection(bool dcc);
    void joinOrQueryDialog(bool join);
    void setStatusIcon(int toolkitWindow, const char* control, const char* value);
    std::intptr_t openMultipleRecipients(sdk::MultipleRecipientsRequest& request);
    void takeBuddyIcon(MessageWindow& window, const sdk::BuddyIconRecord& icon);
    std::intptr_t webcamRequest(sdk::TalkCode code, void* block);
    std::intptr_t webcamControlEvent(std::intptr_t first, const std::string& event, std::intptr_t data);
    std::intptr_t transferRequest(int code, void* block);
    void closeFeatureWindows();
    void createFeatures();
    std::intptr_t valueQuery(const void* block);
    std::intptr_t handleMessageApi(int code, void* block);
    std::intptr_t controlEvent(std::intptr_t first, const std::string& type, const std::string& event,
                               std::intptr_t data);
    void finishChannelBar(int window);
    void windowDestroyed(MessageWindow* window);
    /// Request 37 for the groups of its connection and medium.
    int takeNamesBatch(const sdk::NamesListRequest& names);
    void saveSettings();
    /// Shows a status line in the first console window; false when none is open.
    bool tellInAConsole(std::string line);
    /// Reads the skin's emoticons and colour file after each skin parse; what the skin does not
    /// supply stays as it was.
    void loadSkinDefinitions();
    /// Points the formatter at the table that "Use Skin" chooses.
    void chooseColourTable();
    void saveWordMatch();
    /// The medium names an entry may name, the "Default" record as "All".
    std::vector<std::string> wordMatchMedia() const;
    /// The time stamps and colours new lines are formatted with, from the settings.
    void refreshFormat();
    friend class CorePageEffects;
    friend class CorePageServices;
    void makeTaskMenu();
    void freeTaskMenu();
    /// Starts the one-shot timer that writes the logs' kept lines.
    void armLogFlush();
    sdk::MenuNode* buildTaskMenu();
    void selectTaskItem(const sdk::MenuCookie& cookie);
    /// Brings forward the window that a click on the transfer's entry would show.
    void raiseTransfer(const transfer::TransferSession& session);
    /// "File Transfer: Initial Visibility": the alert of a transfer was opened.
    void transferAlertOpened(std::int32_t transfer);
    /// A transfer's entry in the host's list; false when the entry is none of theirs.
    bool transferListEvent(int kind, const sdk::ListItem& item, std::intptr_t value);
    /// The task menu's "File Transfers" and "Webcam" submenus, each while it has an item.
    void addFeatureTaskSections(std::vector<window::TaskSection>& sections);
    /// A chosen item of those submenus, looked up again in its list first.
    void selectFeatureTaskItem(const sdk::MenuCookie& cookie);
    ConnectionGroup* groupOfWindow(const MessageWindow* window, WindowEntry** entry);

    HWND hostWindow_;
    window::FocusSnapshot focus_;
    // Before the groups: the windows' logs forget it as they close.
    log::LogFlusher logFlusher_;
    HINSTANCE instance_;
    Directories directories_;
    std::unique_ptr<settings::ProfileIni> ini_;
    /// The user was told that talk.ini could not be written, and it has not been written since.
    bool settingsFailureTold_ = false;
    settings::TalkSettings settings_;
    settings::DirtyFlags dirty_{};
    HostCallbacks callbacks_;
    sdk::ListCallback listCallback_ = nullptr;
    sdk::Toolkit toolkit_;
    sdk::Events events_;
    sdk::Xml xml_;
    ChannelBarList bar_;
    GroupDispatcher dispatcher_;
    /// Engine relays, and the toolkit's notices of destroyed windows, wait here while a relay is
    /// routed or a window is made.
    RelayGate gate_;
    int constraints_[4]{};
    std::intptr_t initValue_ = 0;
    std::optional<std::string> keptText_;
    int alwaysOnTop_ = 0;
    int nextEntryNumber_ = 0;
    /// The toolkit answers 0 for a control or window it does not know (and takes 0 from "create"
    /// as no control made), so the ids of talk's controls start at 1.
    int nextControlId_ = 1;
    int channelBarWindow_ = -1;
    std::intptr_t handlerChain_ = sdk::kNoHandlerChain;
    std::vector<std::unique_ptr<RichTextControl>> controls_;
    richtext::PictureCache pictures_;
    richtext::WindowAnimationHost animationHost_;
    richtext::PictureAnimator animator_{animationHost_};
    settings::ColourTable userColours_;  ///< the "Colors" section of talk.ini
    settings::ColourTable skinColours_;  ///< the skin's colour file
    std::vector<text::EmoticonDefinition> emoticons_;
    text::FormatEnvironment format_;
    UrlEvents urlEvents_{events_};
    text::AnsiConverter charset_;
    window::PipelineServices pipeline_;
    int nextAliasId_ = 1;
    std::vector<EditAlias> editAliases_;
    std::vector<sdk::KeyboardAliasRegistration> keyboardAliases_;
    int nextListenerId_ = 1;
    std::vector<BroadcastListener> listeners_;
    std::optional<std::string> consoleTemplate_;  ///< the template code 20 names for its console
    std::unique_ptr<prefs::WordMatchBook> wordMatches_;

    std::unique_ptr<buddyicon::BuddyIconPrompts> iconPrompts_;
    // The pages come after their dialogs, so they are destroyed first.
    std::unique_ptr<CorePageEffects> pageEffects_;
    std::unique_ptr<CorePageServices> pageServices_;
    std::unique_ptr<prefs::PageDialogs> pageDialogs_;
    std::unique_ptr<prefs::PreferencePages> pages_;
    std::unique_ptr<prefs::WordMatchEditors> wordEditors_;
    std::unique_ptr<TransferWindows> transferWindows_;
    std::unique_ptr<transfer::FileTransferManager> transfers_;
    std::unique_ptr<webcam::WebcamHost> webcamHost_;
    std::unique_ptr<webcam::IniWebcamSettings> webcamSettings_;
    std::unique_ptr<webcam::WebcamDialogWindows> webcamDialogs_;
    std::unique_ptr<webcam::WebcamManager> webcam_;
    std::vector<std::unique_ptr<ContainerRecord>> containers_;
    int containersGroup_ = -1;
    sdk::MenuNode* taskMenu_ = nullptr;
    OneTimeNotices oneTimeNotices_;
};

}  // namespace talk
