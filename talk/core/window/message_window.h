#pragma once
/// One conversation window: a skinned window built from the "console", "channel" or "privmsg"
/// template, with the rich-text display and edit box the toolkit made through talk's control
/// types, the nick list of a channel, the history, the session log and the timer of a console.
/// Records arrive through `addMessage`; typed lines leave through `submitEditLine`.

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "richtext/control/control_host.h"
#include "richtext/control/emoticon_picker.h"
#include "richtext/edit/input_history.h"
#include "sdk/list_protocol.h"
#include "sdk/menu_events.h"
#include "sdk/message_api.h"
#include "talk/core/log/session_log.h"
#include "talk/core/routing/chat_window.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/settings/window_sections.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/icon_window.h"
#include "talk/core/window/message_history.h"
#include "talk/core/window/nick_list.h"
#include "talk/core/window/window_choices.h"
#include "talk/core/window/window_menus.h"

namespace talk {

class TalkCore;
struct RichTextControl;

class MessageWindow : public ChatWindow,
                      public richtext::ControlHost,
                      public window::RendererWindow,
                      public window::NickListView,
                      public window::IconWindow,
                      public sdk::MenuOwner<sdk::MenuCookie> {
public:
    MessageWindow(TalkCore& core, ConnectionGroup& group, const WindowEntry& entry);
    ~MessageWindow() override;
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    /// Builds the skinned window, its controls and registrations, and shows it when `show`.
    void create(bool show);

    int toolkitWindow() const { return toolkitWindow_; }
    /// Whom a multiple-recipients window delivers each line to.
    struct Recipient {
        int connectionId = 0;
        int mediumId = 0;
        std::string windowName;
    };
    void setRecipients(std::vector<Recipient> recipients) { recipients_ = std::move(recipients); }
    /// The contact's identifier at its medium; a window with one belongs to a listed contact.
    const std::optional<std::string>& buddyString() const { return buddyString_; }
    void setBuddyString(const char* text) {
        buddyString_ = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }
    int entryNumber() const { return entryNumber_; }
    WindowType type() const { return type_; }
    /// Saves the window's own settings under the key taken at creation (once per window).
    void saveSettings();
    /// Takes the History Size and Buffer Size the preferences changed.
    void applyHistorySizes();
    /// Mutes, unregisters and kills the skinned window (hideAll and destruction).
    void shutDown();
    /// The toolkit's "cleanup" of one of the window's controls.
    void forgetControl(const RichTextControl* control);
    std::intptr_t onWindowEvent(const char* control, const char* event, std::intptr_t data);
    std::intptr_t onTimer(std::intptr_t timerId);
    void closeConsole();

    // window::IconWindow (talk/core/features/buddy_icons.cpp)
    std::int32_t promptId() const override { return promptId_; }
    void setPromptId(std::int32_t id) override { promptId_ = id; }
    /// Keeps the picture in "buddyicons" under the contact's safe name and shows it.
    void showBuddyIcon(const std::string& path) override;
    std::int32_t buddyIconChecksum() const { return buddyIconChecksum_; }
    void setBuddyIconChecksum(std::int32_t checksum) { buddyIconChecksum_ = checksum; }
    /// The toolkit's callback for every menu the window made; the window is checked against the
    /// live windows first, and a cookie is freed by menu_events.h's rule even when it is gone.
    static std::intptr_t SDK_CALL menuCallback(std::intptr_t first, std::intptr_t second, const char* event,
                                               sdk::MenuNode* node, void* data);
    static bool isLive(const void* window);
    /// A menu the medium sent for this window ("talk" request 100). True when the window keeps a
    /// copy of the root, whose end reports the root's "menu-destroy"; false when it keeps none.
    bool applyMediumMenu(const sdk::MenuAttachRequest& request);
    /// The host list told of a double click (6) or a menu command (9) on one of the nick list's
    /// items; false when the item is not one of this window's members.
    bool onNickListNotice(int kind, int itemId, std::intptr_t value);
    /// The channel bar's entry was activated.
    void toggleMinimize();
    void toggleVisible();
    void hideWindow();
    void notifyBarVisibility(bool hidden);

    // sdk::MenuOwner
    sdk::MenuNode* openMenu(sdk::MenuNode& root, sdk::MenuCookie& cookie) override;
    void selectItem(sdk::MenuNode& item, sdk::MenuCookie& cookie) override;

    // ChatWindow
    void addMessage(RecordPtr record) override;
    void kill() override;
    void bringToFront() override;
    void hide() override;
    void detach() override;
    void setTopic(std::string_view topic) override;
    void setChannelMode(std::string_view mode) override;
    void setServerText(std::string_view name) override;
    void setNickText(std::string_view text) override;
    void refreshTitle() override { updateTitle(false); }
    void startTimer() override;
    void stopTimer() override;
    void resetByteCounters() override;
    void setBytesSent(int bytes) override;
    void setBytesReceived(int bytes) override;
    bool soundsOff() const override { return soundsOff_; }
    bool emoticonSoundPlayed() const override { return emoticonSoundPlayed_; }
    bool editFocused() const override;
    window::NickList* nickList() override { return nickList_.get(); }

    // richtext::ControlHost
    const richtext::FontSettings& fontSettings() const override { return font_; }
    const richtext::EditSettings& editSettings() const override;
    bool doubleClickLinks() const override;
    bool linksInNewBrowser() const override;
    bool stretchImages() const override;
    richtext::FontPreamble sentFont() const override;
    int mediumId() const override { return group_.mediumId(); }
    std::string mediumName() const override;
    std::span<const richtext::EmoticonDef> emoticons() const override;
    std::string skinPictureFile(std::string_view name) const override;
    void enableButton(std::string_view button, bool enabled) override;
    std::string lastPictureFile() const override;
    void setLastPictureFile(std::string_view path) override;
    void setHidden(bool hidden) override;
    void redrawHistory(bool discardLayouts) override;
    void layout() override;
    void close() override;
    /// Ctrl+E in the edit box: the picker opens with the keyboard focus.
    void showEmoticonPicker() override { openEmoticonPicker(true); }
    void showFind() override;
    void onMenuCommand(int commandId) override;
    void submitEditLine(const richtext::SubmittedLine& line) override;
    void scrollDisplay(int steps) override;
    void scrollDisplayPages(int pages) override;
    void showContextMenu(const richtext::ContextMenu& menu, int screenX, int screenY) override;
    void sendToEngine(std::string_view text) override;
    void activateZone(std::string_view kind, std::string_view value) override;
    void sendTypingNotice() override;
    void sendUrl(std::string_view address, std::string_view text) override;
    void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                             const std::function<void(std::string_view)>& insert) override;
    bool alive() const override { return !destroying_; }

    // window::RendererWindow
    std::string_view windowName() const override { return name_; }
    int textFormattingChoice() const override { return features_[settings::kTextFormatting]; }
    int timeStampChoice() const override { return timeStampChoice_; }
    bool logs() const override;
    void writeLog(std::string_view plainLine) override { log_.write(plainLine); }
    richtext::LineBuffer& lines() override;
    richtext::TextMeasurer& measurer() override;
    int usableWidth() const override;
    richtext::TextStyle baseStyle() const override { return {}; }

    // window::NickListView
    int addItem(const window::NickItem& item) override;
    void removeItem(int itemId) override;
    void updateMenu(int itemId, const window::NickMenu& menu) override;
    void clear() override;
    void setCounters(int operators, int nonOperators) override;
    void showCounters();
    void addCompletionWord(const std::string& nick) override;
    void removeCompletionWord(const std::string& nick) override;

private:
    /// The close-after-send choice applies: 0, or 2 with "One Time Use" on.
    bool closesAfterSending() const;
    /// Shows the user's own line in a window of another medium; the engine echoes its own.
    void echoOwnMessage(const std::string& text);
    bool inAwayContainer() const;
    /// The notice of the "Away" container, once while `talk` is loaded.
    void showAwayNotice();
    /// The end of creation: the new-message alerts, then shown, minimised or left in the bar.
    void showFirstTime(bool show, bool visible);
    void flashOnArrival();
    /// Hands a conversation line to the broadcast listeners.
    void broadcast(const MessageRecord& record);
    std::intptr_t send(const char* control, const char* verb, std::intptr_t argument = 0) const;
    std::intptr_t send(const char* control, const char* verb, const void* argument) const {
        return send(control, verb, reinterpret_cast<std::intptr_t>(argument));
    }
    void registerEvent(const char* control, const char* event);
    void setSlide(const char* control, const char* first, const char* second = nullptr, int delay = 0);
    void updateTitle(bool quiet);
    void loadPlacement(bool show, RECT& rect, bool& visible);
    void configureLog();
    void replayLog();
    void sendLine(const std::string& text, const std::string& plain,
                  const std::optional<std::string>& command);
    /// A multiple-recipients window's line: a copy to each recipient's window or log, then the
    /// line to its medium; the window shows it once.
    void sendToRecipients(const std::string& text);
    /// Hands the medium the user's own icons saved for this connection (request 45).
    void sendSavedIcons();
    void unregisterWindow();
    void stopTimerCounting();
    void clearHistory();
    bool focused() const;
    void registerMenuBar();
    void scrollNickList(sdk::ScrollOperation operation, std::intptr_t value);
    void freeMenus();
    void markLive(bool live);
    window::OptionsState optionsState() const;
    window::MenuTarget menuTarget() { return {static_cast<void*>(this), menuCallback}; }
    sdk::MenuNode* buildContextMenu();
    void chooseTimeStamp(int chosen);
    void chooseLogging(window::LoggingChoice chosen);
    void startLogging();
    void showLog();
    void saveBuffer();
    void chooseFont();
    void applyFont();
    void chooseBackground();
    void applyAlwaysOnTop();
    void forwardMenuCommand(int command, const std::string& nick);
    void toolbarRequest(const char* control, bool ircButton);
    void offerDroppedFile(const char* path);
    void clearBuddyIcon();
    void openAccountPreferences();
    MessageWindow* groupConsole() const;
    WindowEntry* entry() const { return group_.findEntryByNumber(entryNumber_); }

    TalkCore& core_;
    ConnectionGroup& group_;
    int entryNumber_;
    int connectionId_;
    WindowType type_;
    std::string name_;
    std::vector<Recipient> recipients_;
    std::optional<std::string> buddyString_;
    std::string settingsName_;  ///< the key of the window's settings, taken at creation
    int toolkitWindow_ = -1;
    HWND native_ = nullptr;
    std::intptr_t chain_ = -1;
    /// Opens the picker above the edit bar's emoticon button (above the edit box without one).
    void openEmoticonPicker(bool fromKeyboard);
    RichTextControl* display_ = nullptr;
    RichTextControl* edit_ = nullptr;
    std::unique_ptr<window::NickList> nickList_;
    std::unique_ptr<richtext::EmoticonPicker> picker_;  ///< made on first use
    int nickListId_ = -1;
    window::MessageHistory history_;
    window::HistoryRenderer renderer_;
    richtext::InputHistory inputHistory_;
    log::SessionLog log_;
    richtext::FontSettings font_;
    mutable richtext::EditSettings editSettings_;  ///< the settings as they stand, filled at each read
    settings::Location location_{};
    settings::Features features_ = settings::kDefaultFeatures;
    int loggingChoice_ = 2;
    int alwaysOnTopChoice_ = 2;
    int timeStampChoice_ = 2;
    std::optional<std::string> ownFontFace_;
    int ownFontSize_ = -1;
    std::optional<std::string> container_;
    std::optional<std::string> channelMode_;
    std::optional<std::string> topic_;
    std::string title_;
    bool soundsOff_ = false;
    bool emoticonSoundPlayed_ = false;
    bool hidden_ = false;
    bool killed_ = false;
    bool saved_ = false;
    bool destroying_ = false;
    bool focusedSinceFocusLine_ = false;
    /// A channel's taskbar button was asked to flash until the window comes to the front; the
    /// lines that follow before it does need not ask again.
    bool trayFlashing_ = false;
    std::optional<std::int64_t> focusLine_;  ///< the focus line's sequence number
    std::uint32_t timerStart_ = 0;
    bool timerRunning_ = false;
    bool savedIconsSent_ = false;    ///< a console sends the user's saved icons once
    bool actionsMenuShown_ = false;  ///< the medium's "Actions" entry is on the menu bar
    bool consoleHidden_ = false;
    int bytesSent_ = 0;
    int bytesReceived_ = 0;
    std::intptr_t alertId_ = -1;  ///< the pending "Message: IM Window Creation" alert
    bool autoMinimize_ = false;
    bool icqMode_ = false;
    std::int32_t promptId_ = window::kNoPrompt;
    std::int32_t buddyIconChecksum_ = 0;
    std::string buddyIconFile_;
    sdk::MenuNode* contextRoot_ = nullptr;  ///< answered to "onContextMenu"
    sdk::MenuNode* mediumMenu_ = nullptr;   ///< the medium's window menu and the close items
    bool focusedOnce_ = false;
    std::optional<std::string> backgroundFile_;
    /// The member counters as shown and as due: a crowd joining changes them with every member,
    /// and they are written once per paint.
    std::array<int, 2> shownCounters_{-1, -1};
    std::array<int, 2> dueCounters_{0, 0};
    struct Timer {
        std::int32_t interval, id, repeat;
        void* data;
    } timer_{};
};

}  // namespace talk
