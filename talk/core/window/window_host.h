#pragma once
/// What a message window needs from the rest of talk and from the host: the host's tables, the
/// settings, the channel bar, the edit and keyboard aliases, requests to the host and the engine,
/// and the buddy icons. TalkCore implements it; a window reaches nothing else of talk.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/control/control_host.h"
#include "sdk/events_table.h"
#include "sdk/host_request.h"
#include "sdk/list_protocol.h"
#include "sdk/toolkit_table.h"
#include "sdk/transfer_records.h"
#include "sdk/window_records.h"
#include "talk/core/log/session_log.h"
#include "talk/core/routing/channel_bar_list.h"
#include "talk/core/routing/group_dispatcher.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/settings/talk_settings.h"
#include "talk/core/text/emoticons.h"
#include "talk/core/window/focus_snapshot.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/icon_window.h"

namespace richtext {
enum class ControlKind;
}

namespace talk {

class MessageWindow;
struct RichTextControl;

/// An edit alias: a medium's handler for a slash command typed into an edit box.
struct EditAlias {
    std::int32_t word = 0;
    std::int32_t id = 0;
    std::optional<std::string> command;
    sdk::ToolkitCallback callback = nullptr;
    void* context = nullptr;
};

/// What message windows show once while `talk` is loaded: the away notice and the intro.
struct OneTimeNotices {
    bool awayNoticeShown = false;
    bool introOffered = false;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // The host's tables and talk's shared state.
    virtual const sdk::Toolkit& toolkit() const = 0;
    /// Named events; firing one may run an alert that reaches the window again.
    virtual const sdk::Events& events() const = 0;
    /// Read at each use: the preference pages change them while windows are open.
    virtual settings::TalkSettings& settings() = 0;
    virtual settings::IniStore& ini() = 0;
    virtual const std::string& iniPath() const = 0;
    /// Where the statistics file and the kept buddy icons live (ends with a separator).
    virtual const std::string& configDirectory() const = 0;
    virtual ChannelBarList& bar() = 0;
    virtual window::FocusSnapshot& focus() = 0;
    virtual log::LogFlusher& logFlusher() = 0;
    virtual const window::PipelineServices& pipeline() const = 0;
    /// Every group with its windows, as the router keeps them.
    virtual GroupDispatcher& groups() = 0;
    virtual OneTimeNotices& oneTimeNotices() = 0;
    virtual window::BuddyIcons& buddyIcons() = 0;
    virtual HWND hostWindow() const = 0;
    virtual HINSTANCE instance() const = 0;
    /// The host's "always on top" choice, which a window's default follows.
    virtual bool alwaysOnTop() const = 0;
    virtual std::string mediumName(int mediumId) const = 0;
    /// The skin's emoticons, read at each skin parse.
    virtual const std::vector<text::EmoticonDefinition>& emoticons() const = 0;

    // The window's controls and registrations.
    /// The control of this kind that the toolkit made under this id in this toolkit window, or null.
    virtual RichTextControl* findControl(std::intptr_t id, int toolkitWindow, richtext::ControlKind kind) = 0;
    /// What the window's edit box may format, with the edit bar's buttons to match.
    virtual void enableEditBar(MessageWindow& window, const sdk::EditCapabilities& bar) = 0;
    /// The callback of every list talk registers with the host.
    virtual sdk::ListCallback listCallback() const = 0;
    /// The toolkit's callback for window events that talk itself handles ("onWindowDestroyed").
    virtual std::intptr_t onToolkitEvent(std::intptr_t first, const char* name, const char* event,
                                         std::intptr_t data, void* context) = 0;

    // Aliases.
    /// The edit alias of this command word (any case), or null.
    virtual const EditAlias* findEditAlias(std::string_view command) const = 0;
    /// Calls every keyboard alias of this key character (any case) and modifier state, in order.
    virtual void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                                     const std::function<void(std::string_view)>& insert) = 0;

    // What leaves the window. Each call may destroy the window: callers copy what they need first.
    /// Requests to the host and to the media (WM_USER+80 to the host window).
    virtual sdk::RequestPort& requests() = 0;
    /// A line for the engine's connection; nothing while the host gave no callback.
    virtual void sendToEngine(int connectionId, const char* target, const char* text) = 0;
    /// The number of the medium plug-in that serves this connection.
    virtual int engineNumber(int mediumId, int connectionId) = 0;
    /// Hands a conversation line to the broadcast listeners.
    virtual void broadcastMessage(const void* item) = 0;
    /// One line of a multiple-recipients window for one recipient: shown in the recipient's open
    /// window, else written to its log as its window would write it.
    virtual void sendMassMessage(int mediumId, int connectionId, const std::string& windowName,
                                 sdk::EventCode code, const std::string& text, const std::string& sender) = 0;
    /// Hands a file dropped on a window to the transfers, which ask the medium first.
    virtual void offerFile(sdk::TransferRecord& record) = 0;
    /// Re-evaluates "Connection: ..." events after a console closed.
    virtual void updateConnectionState() = 0;
};

}  // namespace talk
