#pragma once
/// The nicks whose presence the user follows, one entry per (nick, connection), and the global
/// entries every connection copies at registration. Per connection the signon and signoff of each
/// nick is learnt from WATCH or by polling with ISON, optionally confirmed by host masks, reported
/// as a status line and handed to the host's contact list.

#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/contacts/friend_list.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// The mask that stands for any user.
inline constexpr std::string_view kAnyMask = "*!*@*";

struct NotifyEntry {
    int connectionId = 0;
    std::string nick;
    /// The nick!user@host of the current signon; none while the nick is not online.
    std::optional<std::string> seenMask;
    /// The name of the host's contact.
    std::optional<std::string> contactText;
    /// Newest first.
    std::vector<std::string> masks;
    bool online = false;
    /// Online, but the seen mask matched none of the masks.
    bool possible = false;
    std::int64_t lastOnline = 0;

    const std::string* matchingMask(std::string_view userMask) const;
    bool hasMask(std::string_view mask) const;
};

struct GlobalNotifyEntry {
    std::string nick;
    std::vector<std::string> masks;
    std::optional<std::string> contactText;
};

class NotifyList {
public:
    explicit NotifyList(const FriendList& friends) : friends_(friends) {}

    NotifyEntry* findNotify(std::string_view nick, int connectionId);
    GlobalNotifyEntry* findGlobalNotify(std::string_view nick);
    GlobalNotifyEntry& newGlobalNotify(std::string_view nick);
    /// False when the mask is listed already (exact comparison).
    static bool addGlobalNotifyMask(GlobalNotifyEntry& entry, std::string_view mask);

    /// A new entry for the nick, watched at once on a WATCH server; for an existing one the mask is
    /// added, or its state is told.
    NotifyEntry& addNotify(ContactEnvironment& env, int connectionId, std::string_view nick,
                           std::optional<std::string_view> mask);
    /// Adds a mask to the entry; a possible signon that the mask matches is confirmed.
    bool addNotifyMask(ContactEnvironment& env, NotifyEntry& entry, std::string_view mask);
    /// Removes the nick, or one of its masks.
    bool removeNotify(ContactEnvironment& env, int connectionId, std::string_view nick,
                      std::optional<std::string_view> mask);
    /// The host removed a contact: every entry, global or of a connection, whose contact text is
    /// that text (case-insensitively) goes, each unwatched as /NREM does.
    void removeContact(ContactEnvironment& env, std::string_view contactText);
    /// Every entry of every connection, without messages.
    void clear() { entries_.clear(); }
    /// The connection has lost its server: its entries go, and a contact that was online on it is
    /// reported offline first.
    void dropConnection(ContactEnvironment& env, int connectionId);
    /// At registration: every global entry becomes an entry of the connection.
    void copyGlobals(int connectionId);
    /// After the message of the day on a WATCH server: watches every nick of the connection.
    void watchAll(ContactEnvironment& env, int connectionId);

    /// The lines of /NLIST and of /NOTIFY.
    std::vector<std::string> listNotify() const;
    std::vector<std::string> showNotifyPresence() const;

    /// The periodic poll of one registered connection: "WATCH l" on a WATCH server, else ISON.
    void sendIson(ContactEnvironment& env, int connectionId);
    /// The words of an ISON reply.
    void processIsonReply(ContactEnvironment& env, int connectionId, std::string_view reply, bool useMasks);
    /// WATCH replies: logged on or is online, and logged off or is offline.
    void notifyWatchOn(ContactEnvironment& env, int connectionId, std::string_view nick,
                       std::string_view user, std::string_view host);
    void notifyWatchOff(ContactEnvironment& env, int connectionId, std::string_view nick);
    /// The signon check once the nick's user@host is known.
    void notifyLookupDone(ContactEnvironment& env, int connectionId, std::string_view nick,
                          std::string_view userHost);

    bool hasEntries(int connectionId) const;
    const std::list<NotifyEntry>& all() const { return entries_; }
    const std::list<GlobalNotifyEntry>& globals() const { return globals_; }

private:
    void signoff(ContactEnvironment& env, NotifyEntry& entry, std::string_view line);
    void inviteFriend(ContactEnvironment& env, const NotifyEntry& entry);
    void buddyOnline(ContactEnvironment& env, NotifyEntry& entry, std::optional<std::string> mask);
    void buddyMaybe(ContactEnvironment& env, NotifyEntry& entry, std::optional<std::string> mask);
    void buddyOffline(ContactEnvironment& env, NotifyEntry& entry);
    /// The tooltip line of an online entry of another connection.
    std::string onlineLine(const ContactConnection& connection, const NotifyEntry& entry) const;

    const FriendList& friends_;
    std::list<NotifyEntry> entries_;
    std::list<GlobalNotifyEntry> globals_;
};

}  // namespace irc
