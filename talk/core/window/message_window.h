#pragma once
/// One conversation window: a skinned window built from the "console", "channel" or "privmsg"
/// template, with the rich-text display and edit box the toolkit made through talk's control
/// types. The window owns the history and its renderer and holds the parts that do the rest:
/// its controls' setup (control_set.h), its own settings (own_settings.h), the alerts of unseen
/// lines (arrival_alerts.h), the line sender (line_sender.h), the session log (window_log.h), a
/// console's clock (console_clock.h), a channel's members (member_list.h), the menus
/// (menu_holder.h) and their commands (window_commands.h), the contact's picture
/// (buddy_icon_slot.h) and the requests to the medium (medium_requests.h). It reaches the rest of
/// talk through `WindowHost` alone. Records arrive through `addMessage`; typed lines leave
/// through `submitEditLine`.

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
#include "talk/core/window/arrival_alerts.h"
#include "talk/core/window/buddy_icon_slot.h"
#include "talk/core/window/console_clock.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/icon_window.h"
#include "talk/core/window/line_sender.h"
#include "talk/core/window/medium_requests.h"
#include "talk/core/window/member_list.h"
#include "talk/core/window/menu_holder.h"
#include "talk/core/window/message_history.h"
#include "talk/core/window/nick_list.h"
#include "talk/core/window/own_settings.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_choices.h"
#include "talk/core/window/window_commands.h"
#include "talk/core/window/window_host.h"
#include "talk/core/window/window_log.h"
#include "talk/core/window/window_look.h"
#include "talk/core/window/window_menus.h"

namespace talk {

struct RichTextControl;

class MessageWindow : public ChatWindow,
                      public richtext::ControlHost,
                      public window::RendererWindow,
                      public window::IconWindow {
public:
    MessageWindow(WindowHost& host, ConnectionGroup& group, const WindowEntry& entry);
    ~MessageWindow() override;
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    /// Builds the skinned window, its controls and registrations, and shows it when `show`.
    void create(bool show);

    int toolkitWindow() const { return skin_.id(); }
    using Recipient = window::Recipient;
    void setRecipients(std::vector<Recipient> recipients) { sender_.setRecipients(std::move(recipients)); }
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
    void closeConsole();

    // window::IconWindow: the buddy icons reach the window's icon slot
    std::int32_t promptId() const override { return icon_.promptId(); }
    void setPromptId(std::int32_t id) override { icon_.setPromptId(id); }
    void showBuddyIcon(const std::string& path) override { icon_.show(path); }
    std::int32_t buddyIconChecksum() const { return icon_.checksum(); }
    void setBuddyIconChecksum(std::int32_t checksum) { icon_.setChecksum(checksum); }
    static bool isLive(const void* window);
    /// A menu the medium sent for this window ("talk" request 100). True when the window keeps a
    /// copy of the root, whose end reports the root's "menu-destroy"; false when it keeps none.
    bool applyMediumMenu(const sdk::MenuAttachRequest& request) { return menus_.applyMediumMenu(request); }
    /// The host list told of a double click (6) or a menu command (9) on one of the nick list's
    /// items; false when the item is not one of this window's members.
    bool onNickListNotice(int kind, int itemId, std::intptr_t value);
    /// The channel bar's entry was activated.
    void toggleMinimize();
    void toggleVisible();
    void hideWindow();
    void notifyBarVisibility(bool hidden);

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
    void stopTimer() override { clock_.stop(); }
    void resetByteCounters() override { clock_.resetBytes(); }
    void setBytesSent(int bytes) override { clock_.addBytesSent(bytes); }
    void setBytesReceived(int bytes) override { clock_.addBytesReceived(bytes); }
    bool soundsOff() const override { return own_.soundsOff; }
    bool emoticonSoundPlayed() const override { return emoticonSoundPlayed_; }
    bool editFocused() const override;
    window::NickList* nickList() override { return members_ ? &members_->list() : nullptr; }

    // What the toolkit, the message API and the buddy icons reach of the controls' and the
    // renderer's view of the window.
    void onMenuCommand(int commandId) override { commands_.run(commandId); }
    void submitEditLine(const richtext::SubmittedLine& line) override;
    std::string_view windowName() const override { return name_; }
    void layout() override;
    void redrawHistory(bool discardLayouts) override;

private:
    /// The table of the window's events (window_events.cpp).
    struct Events;
    void stopNickScrolling();
    void stopAutoScroll();

    // richtext::ControlHost: the controls reach these through their owner.
    const richtext::FontSettings& fontSettings() const override { return look_.font(); }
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
    void close() override;
    /// Ctrl+E in the edit box: the picker opens with the keyboard focus.
    void showEmoticonPicker() override { openEmoticonPicker(true); }
    void showFind() override;
    void scrollDisplay(int steps) override;
    void scrollDisplayPages(int pages) override;
    void showContextMenu(const richtext::ContextMenu& menu, int screenX, int screenY) override {
        menus_.showContextMenu(menu, screenX, screenY);
    }
    void sendToEngine(std::string_view text) override { sender_.sendToEngine(text); }
    void activateZone(std::string_view kind, std::string_view value) override;
    void sendTypingNotice() override { sender_.sendTypingNotice(); }
    void sendUrl(std::string_view address, std::string_view text) override { sender_.sendUrl(address, text); }
    void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                             const std::function<void(std::string_view)>& insert) override {
        sender_.fireKeyboardAliases(character, alt, ctrl, shift, insert);
    }
    bool alive() const override { return !destroying_; }

    // window::RendererWindow: the renderer's view.
    int textFormattingChoice() const override { return own_.features[settings::kTextFormatting]; }
    int timeStampChoice() const override { return own_.timeStamp; }
    bool logs() const override { return log_.logs(); }
    void writeLog(std::string_view plainLine) override { log_.write(plainLine); }
    richtext::LineBuffer& lines() override;
    richtext::TextMeasurer& measurer() override;
    int usableWidth() const override;
    richtext::TextStyle baseStyle() const override { return {}; }

    /// The close-after-send choice applies: 0, or 2 with "One Time Use" on.
    bool closesAfterSending() const;
    /// Shows the user's own line in a window of another medium; the engine echoes its own.
    void echoOwnMessage(const std::string& text);
    bool inAwayContainer() const;
    /// The end of creation: the new-message alerts, then shown, minimised or left in the bar.
    void showFirstTime(bool show, bool visible);
    std::intptr_t send(const char* control, const char* verb, std::intptr_t argument = 0) const;
    std::intptr_t send(const char* control, const char* verb, const void* argument) const {
        return send(control, verb, reinterpret_cast<std::intptr_t>(argument));
    }
    void updateTitle(bool quiet);
    void replayLog();
    void runWindowCommand(window::WindowCommand command);
    void unregisterWindow();
    void clearHistory();
    bool focused() const;
    void markLive(bool live);
    MessageWindow* groupConsole() const;
    /// Closes the group's console: this window when it is one.
    void removeConnection();
    WindowEntry* entry() const { return group_.findEntryByNumber(entryNumber_); }

    WindowHost& host_;
    ConnectionGroup& group_;
    int entryNumber_;
    int connectionId_;
    WindowType type_;
    std::string name_;
    std::optional<std::string> buddyString_;
    std::string settingsName_;  ///< the key of the window's settings, taken at creation
    window::SkinWindow skin_;
    HWND native_ = nullptr;
    /// Opens the picker above the edit bar's emoticon button (above the edit box without one).
    void openEmoticonPicker(bool fromKeyboard);
    RichTextControl* display_ = nullptr;
    RichTextControl* edit_ = nullptr;
    std::unique_ptr<window::MemberList> members_;       ///< a channel's
    std::unique_ptr<richtext::EmoticonPicker> picker_;  ///< made on first use
    window::MessageHistory history_;
    window::HistoryRenderer renderer_;
    richtext::InputHistory inputHistory_;
    window::WindowLog log_;
    window::OwnSettings own_;
    window::WindowLook look_;
    mutable richtext::EditSettings editSettings_;  ///< the settings as they stand, filled at each read
    std::optional<std::string> channelMode_;
    std::optional<std::string> topic_;
    std::string title_;
    bool emoticonSoundPlayed_ = false;
    bool hidden_ = false;
    bool killed_ = false;
    bool saved_ = false;
    bool destroying_ = false;
    window::BuddyIconSlot icon_;
    bool focusedOnce_ = false;
    window::ArrivalAlerts alerts_;
    window::LineSender sender_;
    window::ConsoleClock clock_;
    window::MediumRequests medium_;
    window::MenuHolder menus_;
    window::WindowCommands commands_;
};

}  // namespace talk
