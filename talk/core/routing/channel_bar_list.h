#pragma once
/// The channel bar as the host's "list" component shows it: one entry per window under its
/// connection's console, with the "channel" and "privmsg" headers of an engine connection and the
/// folders of the DCC and mass-messaging groups. Every change is a "list" request.

#include <functional>
#include <string>
#include <string_view>

#include "sdk/host_request.h"
#include "sdk/list_protocol.h"
#include "talk/core/routing/connection_group.h"

namespace talk {

class ChannelBarList : public ChannelBar {
public:
    /// `expand` reads the "Task List"/"Expand" setting when an entry gets a parent.
    ChannelBarList(sdk::RequestPort& port, std::function<bool()> expand)
        : port_(port), expand_(std::move(expand)) {}

    void setListId(int listId) { listId_ = listId; }
    int listId() const { return listId_; }

    int addEntry(ConnectionGroup& group, WindowEntry& entry) override;
    void removeItem(int itemId) override;
    void setText(int itemId, std::string_view text) override;
    void showConnectionState(ConnectionGroup& group) override;

    /// A window's entry glows for new text, or for a mention (which lasts until `unglow`).
    void glow(WindowEntry& entry, bool mention);
    void unglow(WindowEntry& entry);
    /// Marks an entry's "minimize" button (a hidden or minimised window) or clears the mark.
    void showMinimised(int itemId, bool minimised);
    /// The entry's context menu becomes `menu` (a window's medium menu).
    void setMenu(int itemId, sdk::MenuNode* menu);

    /// A top-level or nested entry of its own (folders, containers); answers its id.
    int addFolder(std::string_view text, std::string_view image, int parent, int position, bool group,
                  void* owner);
    int countChildren(int itemId);
    /// The "register" request that makes `statusUpdate` the list's callback.
    void registerList(int listId, std::int32_t style, sdk::ListCallback callback);

private:
    std::intptr_t send(sdk::ListOperation operation, std::intptr_t argument, int listId = -2);
    int addItem(sdk::ListItem& item);
    void expand(int itemId);

    sdk::RequestPort& port_;
    std::function<bool()> expand_;
    int listId_ = -1;
};

}  // namespace talk
