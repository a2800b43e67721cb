#pragma once
/// The windows of one connection of one medium, with the connection's name, the user's nick and
/// mode, the connection state and the window that was active last. `route` is the event router.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/nick_list.h"
#include "talk/core/routing/chat_window.h"
#include "talk/core/routing/group_host.h"
#include "talk/core/window/nick_list.h"

namespace talk {

inline constexpr int kDccFolderConnection = -1;
inline constexpr int kMassMessagingConnection = -2;
inline constexpr int kEngineMedium = 0;
inline constexpr int kMassMessagingMedium = -1;
inline constexpr std::string_view kConsoleName = "Console";

struct WindowEntry {
    std::string name;
    std::string displayName;  ///< empty: the name is shown
    std::unique_ptr<ChatWindow> window;
    WindowType type = WindowType::Console;
    int connection = 0;
    int number = 0;    ///< unique entry number
    int barItem = -1;  ///< the entry's item in the channel bar
    bool removedFromBar = false;
    std::string templateName;      ///< the skin template of its window; empty: the type's own
    bool glowsForMention = false;  ///< a mention glows until the window is looked at
    int glowingItem = -1;          ///< the bar item last told to glow, and with which state
    bool glowingForMention = false;
    std::uint64_t lastUse = 0;  ///< when a record last went to it, to tell DCC windows of one name apart
    std::string dccSession;     ///< a DCC chat's session number text, which its echoes and its close carry

    const std::string& shownName() const { return displayName.empty() ? name : displayName; }
};

class ConnectionGroup {
public:
    ConnectionGroup(GroupHost& host, int mediumId);
    ~ConnectionGroup();
    ConnectionGroup(const ConnectionGroup&) = delete;
    ConnectionGroup& operator=(const ConnectionGroup&) = delete;

    /// The event router: shows, opens, closes and updates as the record's code says.
    void route(RecordPtr record);

    WindowEntry* findWindow(std::string_view name);
    WindowEntry* findWindow(std::string_view name, WindowType type);
    WindowEntry* findEntryByNumber(int number);
    /// Of the windows of that name (a DCC chat and an encrypted one), the one a record reached last.
    WindowEntry* lastUsed(std::string_view name);
    /// The DCC chat window of that name that shows the session numbered `session`; without one, the
    /// window of that name a record reached last, of those that show no other session.
    WindowEntry* dccWindow(std::string_view name, const std::optional<std::string>& session);
    /// A DCC chat window closes itself and asks the engine to close the window of its name: that
    /// request's notice finds the window gone and must not close its namesake.
    void expectDccWindowClosed(std::string_view name) { closingDccWindows_.emplace_back(name); }
    WindowEntry* console() { return findWindow(kConsoleName); }
    /// Adds a window entry (its bar entry too); the caller then gives it a window.
    WindowEntry& addEntry(std::string name, WindowType type);
    /// Makes the window of the entry numbered `number`; null when the entry went meanwhile.
    WindowEntry* giveWindow(int number);
    /// Destroys an entry with its window, taking it out of the channel bar once.
    void removeEntry(int number);
    void removeEntriesOfType(WindowType type);
    /// The host reported the window destroyed.
    void windowDestroyed(int number) { removeEntry(number); }

    /// The console, and a copy to the active window when that is another one.
    void feedConsole(RecordPtr record);

    /// A nick-list change of the engine to the window named by `channel` (add, remove, or rename
    /// `member` to `newNick`); the record is given back in every case.
    void changeNickList(sdk::NickChange change, const char* channel, const window::NickDescription& member,
                        const std::string& newNick, int recordId);
    /// Gives a record id back to the medium plug-in; false while the host has no callback.
    bool returnRecord(int recordId) { return host_.returnRecord(recordId); }

    void setConnectionName(std::optional<std::string> name);
    void setOwnNick(std::optional<std::string> nick);
    void setUserMode(std::optional<std::string> mode);
    void setActiveWindow(std::optional<std::string> name) { activeWindow_ = std::move(name); }
    void setConnected(bool connected);

    int connectionId() const { return connectionId_; }
    int mediumId() const { return mediumId_; }
    bool connected() const { return connected_; }
    /// A host medium's away state (code 31).
    void setAway(bool away) { away_ = away; }
    bool away() const { return away_; }
    int engineNumber() const { return engineNumber_; }
    void setEngineNumber(int number) { engineNumber_ = number; }
    const std::optional<std::string>& connectionName() const { return connectionName_; }
    const std::optional<std::string>& ownNick() const { return ownNick_; }
    const std::vector<std::unique_ptr<WindowEntry>>& entries() const { return entries_; }

    int channelHeaderItem = -1;
    int privateHeaderItem = -1;

private:
    void buildConsole(const MessageRecord& first);
    void deliver(WindowEntry* entry, RecordPtr record);
    void deliverToActive(RecordPtr record);
    /// A new entry with its window; null when the entry went while its window was made.
    WindowEntry* openEntry(std::string name, WindowType type);
    void inboundSound(WindowEntry& entry, std::string_view inFocus, std::string_view outOfFocus);
    void takeOutOfBar(WindowEntry& entry);
    void updateConsoleNick();
    void routeSpecial(RecordPtr record);

    GroupHost& host_;
    std::vector<std::unique_ptr<WindowEntry>> entries_;
    int connectionId_ = 0;
    int mediumId_ = 0;
    bool connected_ = false;
    bool away_ = false;
    int engineNumber_ = 0;
    std::optional<std::string> connectionName_;
    std::optional<std::string> ownNick_;
    std::optional<std::string> userMode_;
    std::optional<std::string> activeWindow_;
    std::uint64_t useCounter_ = 0;
    std::vector<std::string> closingDccWindows_;  ///< names whose own close notice is still due
};

}  // namespace talk
