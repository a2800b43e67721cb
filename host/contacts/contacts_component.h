#pragma once
/// The "buddy" component: the contacts list of the main window. It keeps the contacts in the host's
/// settings file, hands them to the engine before its first connection, shows their states,
/// tooltips and the engine's menus, and tells the engine of contacts the user adds or removes.

#include "host/contacts/contact_book.h"
#include "host/relay/relay.h"
#include "sdk/buddy_records.h"
#include "sdk/menu_node.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace host {

class ContactsComponent : public Component {
public:
    static ContactsComponent& instance();

    /// Reads the stored contacts; the engine is reached through the relay at `engineInstance`.
    void load(const std::string& settingsFile, Relay& relay, int engineInstance);
    /// Shows the contacts in the list of that id.
    void attachList(int listId);
    /// "connect" 3 for every stored contact: the engine keeps no list of its own.
    void replayToEngine();
    /// Ends the engine's menus while the engine is still loaded.
    void releaseMenus();

    std::intptr_t request(int code, void* block) override;
    /// The first connection (by id) that is not offline, if any: where a clicked link goes.
    std::optional<int> onlineConnection() const;
    /// Called with a connection's id when it comes online.
    void setConnectionOnline(std::function<void(int)> notice) { connectionOnline_ = std::move(notice); }
    /// A command of the contacts list (the host's own "Remove Contact").
    void onListNotice(int kind, int entryId, int value);

private:
    ContactsComponent() = default;
    bool addContact(const std::string& text);
    /// The contact a state or tooltip report names, added when it is a notify entry the host
    /// has not been told of.
    Contact* reportedContact(const std::string& text);
    void removeContact(const std::string& text, bool tellEngine);
    void show(Contact& contact);
    void refreshEntry(Contact& contact);
    void save() const;
    std::intptr_t toEngine(int code, void* block);

    ContactBook book_;
    std::map<std::string, sdk::MenuNode*> menus_;  ///< the engine's roots, kept as depth-1 copies
    std::map<int, sdk::StatusType> connections_;   ///< connection id to its last reported state
    std::string file_;
    Relay* relay_ = nullptr;
    int engineInstance_ = 0;
    int listId_ = -1;
    std::function<void(int)> connectionOnline_;
};

}  // namespace host
