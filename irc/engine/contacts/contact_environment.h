#pragma once
/// What the friend, enemy and notify lists need of the engine: status lines, server lines, the
/// connections and channels as they stand, each connection's lookup queue, the host's contact list
/// and the clock. The engine implements it over its state; tests script it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

class LookupQueue;

struct ContactConnection {
    int id = 0;
    /// The server knows WATCH, so notify nicks are watched instead of polled with ISON.
    bool watch = false;
    std::string serverName;
    std::string ownNick;
};

struct ChannelPerson {
    std::string nick;
    std::optional<std::string> userHost;
};

/// The state numbers the host's contact list takes.
enum class ContactState { Offline = 0, Maybe = 5, Online = 10 };

/// One contact's state and tooltip, as the host's contact list shows them.
struct ContactReport {
    int connectionId = 0;
    std::optional<std::string> contactText;
    std::string serverName;
    ContactState state = ContactState::Offline;
    std::string tooltip;
};

class ContactEnvironment {
public:
    virtual ~ContactEnvironment() = default;

    /// A status line on the connection's console; one trailing line feed is cut.
    virtual void status(int connectionId, std::string_view text) = 0;
    /// A line to the connection's server; it ends in its line feed.
    virtual void sendServer(int connectionId, std::string line) = 0;

    /// The connections, in the engine's list order.
    virtual std::vector<ContactConnection> connections() = 0;
    /// True when the user is in the channel on that connection.
    virtual bool isOnChannel(int connectionId, std::string_view channel) = 0;
    virtual std::vector<ChannelPerson> channelMembers(int connectionId, std::string_view channel) = 0;
    /// The user@host of the nick from any member list of the connection.
    virtual std::optional<std::string> memberUserHost(int connectionId, std::string_view nick) = 0;
    /// The connection's queue of lookups; none for a connection that does not exist.
    virtual LookupQueue* lookups(int connectionId) = 0;

    virtual void reportContact(const ContactReport& report) = 0;
    /// Tells the host's contact list of a nick newly put on the notify list by command.
    virtual void announceContact(const std::string& contactText, const std::string& nick) = 0;

    /// A settings variable by its name ("AUTO_REJOIN", "CREQ", ...), and setting one from text.
    virtual int settingValue(std::string_view name) = 0;
    virtual void setSetting(std::string_view name, std::string_view value) = 0;

    /// Seconds since 1970, and the local zone's offset from UTC.
    virtual std::int64_t now() = 0;
    virtual std::int64_t localOffset() = 0;

    std::optional<ContactConnection> connection(int id) {
        for (ContactConnection& c : connections()) {
            if (c.id == id) {
                return std::move(c);
            }
        }
        return std::nullopt;
    }
};

}  // namespace irc
