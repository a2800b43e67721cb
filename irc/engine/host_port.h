#pragma once
/// The host as the engine sees it. Every call is made outside the engine lock, from the thread that
/// produced it. The Win32 implementation posts or sends window messages and component requests.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/events.h"

#include <optional>
#include <string>

namespace irc {

/// The window kinds menus are attached to.
enum class MenuKind {
    Console = 0,
    Query = 1,
    Channel = 2,
    Member = 3,
    Contact = 8,
    ServerItem = 9,
    Detach = 11,
    QueryActions = 12
};

struct MenuAttach {
    int connectionId = 0;
    std::string name;
    MenuKind kind = MenuKind::Console;
    std::string extra;
    /// The group of the window when it is not the connection's: a DCC chat window lives in group
    /// -1, while its menu items keep the server's connection id.
    std::optional<int> windowGroup;
};

struct QueryWindowOpen {
    int connectionId = 0;
    std::string nick;
    std::string contactText;
    std::string ownNick;
    int openMode = 1;
};

/// How the contact list shows a connection.
enum class BuddyStatus { Online = 0, Offline = 1, Away = 5, Maybe = 18 };

class HostPort {
public:
    virtual ~HostPort() = default;
    /// `recordId` comes back through `release` once the host is done with the event.
    virtual void event(int recordId, const HostEvent& event, Delivery delivery) = 0;
    /// `headerId` and `recordId` both come back.
    virtual void nickList(int headerId, int recordId, const NickListChange& change, Delivery delivery) = 0;
    virtual void namesList(const NamesBatch& batch) = 0;
    /// The new window's id.
    virtual int openQueryWindow(const QueryWindowOpen& request) = 0;
    virtual void awayState(int connectionId, bool cleared) = 0;
    virtual void attachMenu(const MenuAttach& request, bool toContactList) = 0;
    virtual void connectionStatus(int connectionId, const std::string& host, BuddyStatus status) = 0;
    /// True while the host falls behind (its queue refused a record): the engine
    /// then reads no more from servers, so that the burst waits in the sockets and nothing is lost.
    virtual bool congested() { return false; }
    /// A notify contact's state and tooltip for the host's contact list.
    virtual void contactReport(const ContactReport&) {}
    /// Adds a notify contact to the host's contact list (in the "IRC" group) with the irc menu.
    virtual void addContact(const std::string& contactText, const std::string& nick) {
        (void)contactText;
        (void)nick;
    }
};

}  // namespace irc
