#pragma once
/// What a connection group needs from the core and the host: new windows, the channel bar, the
/// named events and the host callbacks. TalkCore implements it over the host's tables.

#include <memory>
#include <string_view>

#include "talk/core/routing/chat_window.h"

namespace talk {

class ConnectionGroup;
struct WindowEntry;

/// The channel bar's side of a group's entries (the host's "list" component).
class ChannelBar {
public:
    virtual ~ChannelBar() = default;
    /// Adds the entry (and its group's headers when needed); answers the entry's item id.
    virtual int addEntry(ConnectionGroup& group, WindowEntry& entry) = 0;
    virtual void removeItem(int itemId) = 0;
    virtual void setText(int itemId, std::string_view text) = 0;
    /// Redraws a console's entry after the connection state changed.
    virtual void showConnectionState(ConnectionGroup& group) = 0;
};

class GroupHost {
public:
    virtual ~GroupHost() = default;
    /// Makes, creates and shows the window of a new entry (its type and name are set).
    virtual std::unique_ptr<ChatWindow> openWindow(ConnectionGroup& group, WindowEntry& entry) = 0;
    virtual ChannelBar& channelBar() = 0;
    /// Unique over all groups for the life of the plug-in.
    virtual int nextEntryNumber() = 0;
    /// Fires a named event at once (mode 1, no data); nothing while the host gave no events table.
    virtual void fireEvent(std::string_view name) = 0;
    /// A channel of a LIST reply, for the host's channel list.
    virtual void listResult(std::string_view channel, std::string_view users, int count) = 0;
    /// Gives a record of the medium plug-in back; false while the host gave no callback.
    virtual bool returnRecord(int recordId) = 0;
    virtual void showMessage(std::string_view text) = 0;
    /// Re-evaluates "Connection: ..." events after a group's state changed.
    virtual void connectionStateChanged() = 0;
};

}  // namespace talk
