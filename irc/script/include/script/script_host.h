#pragma once
/// The one port through which the script language reaches the engine. The engine implements it;
/// tests implement it with a fake. Every call is made under the engine lock, and any call may give
/// the lock up for a while (a command can wait for the host), so that other evaluations run meanwhile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

/// A server connection by its id. A connection that is gone finds nothing and sends nothing.
using ConnectionId = std::int32_t;

/// The four hook lists of the engine.
enum class HookList : std::uint8_t { Server, Ctcp, Dcc, Raw };

/// Which of a channel's members a query counts, in the channel's member order.
enum class MemberFilter : std::uint8_t { All, Operators, NonOperators, Voiced, NonVoiced };

/// What a friend has on one channel: no such friend, no entry for the channel, or the entry's flags.
struct FriendAccess {
    enum class Found : std::uint8_t { NoFriend, NoChannelEntry, ChannelEntry };
    Found found = Found::NoFriend;
    std::uint32_t flags = 0;
};

/// A script function that the engine calls back later: from a hook or a timer.
struct ScriptFunctionRef {
    std::string scriptName;
    std::string functionName;
};

/// A script timer as `add_timer` asks for it.
struct ScriptTimerRequest {
    std::int32_t id = 0;
    std::int32_t repetitions = 0;  ///< 0 runs forever
    std::int32_t interval = 0;     ///< seconds
    ScriptFunctionRef function;
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    /// A status line on the connection's console, with the engine's rule for status lines (the
    /// text is cut at its last line feed). The text is never a format.
    virtual void printStatus(ConnectionId connection, std::string_view text) = 0;
    /// Bytes as they stand to the connection's server socket; no line end is added.
    virtual void sendRaw(ConnectionId connection, std::string_view bytes) = 0;
    /// Runs a line as if typed into the connection's console: an alias, a slash command or a message.
    /// Runs on the caller's thread and returns when the line has been handled.
    virtual void runCommand(ConnectionId connection, std::string_view line) = 0;

    /// The nick of the member at `position` (from 1) among those the filter counts; none when there
    /// is no such member or the channel (compared without case) is not known on the connection.
    virtual std::optional<std::string> channelMember(ConnectionId connection, std::string_view channel,
                                                     MemberFilter filter, std::int32_t position) = 0;
    /// The number of members the filter counts; none when the channel is not known.
    virtual std::optional<std::int32_t> channelMemberCount(ConnectionId connection, std::string_view channel,
                                                           MemberFilter filter) = 0;
    /// True when the nick is a member of the known channel.
    virtual bool isOnChannel(ConnectionId connection, std::string_view channel, std::string_view nick) = 0;

    /// The nick of the first friend one of whose masks matches nick!user@host, or none.
    virtual std::optional<std::string> friendMatchingMask(std::string_view mask) = 0;
    /// The friend with that nick and its own entry for the channel (not its "All Channels" entry).
    virtual FriendAccess friendChannelAccess(std::string_view nick, std::string_view channel) = 0;

    /// Adds a script hook; false when the engine refuses it (a level above 50, or the name and level
    /// already taken in that list). The name arrives as it is to be stored.
    virtual bool addHook(HookList list, std::string_view name, std::int32_t level,
                         const ScriptFunctionRef& function) = 0;
    /// Removes the hook of exactly that name and level; false when there is none.
    virtual bool removeHook(HookList list, std::string_view name, std::int32_t level) = 0;
    /// Removes every script hook that the script added, from all four lists.
    virtual void removeScriptHooks(std::string_view scriptName) = 0;
    /// Stops the hooks of higher levels of the event being dispatched.
    virtual void haltHooks() = 0;

    /// Adds a script timer for the connection, or resets the one with that id; the timer list writes
    /// its own status lines.
    virtual void addTimer(ConnectionId connection, const ScriptTimerRequest& timer) = 0;
    /// Removes the connection's timer with that id, if there is one.
    virtual void removeTimer(ConnectionId connection, std::int32_t id) = 0;
    /// Removes every script timer that the script added.
    virtual void removeScriptTimers(std::string_view scriptName) = 0;

    /// Seconds since 1970.
    virtual std::int64_t now() = 0;
    /// The local zone's offset from UTC, in seconds, at that moment.
    virtual std::int64_t utcOffsetAt(std::int64_t unixSeconds) = 0;
};

}  // namespace script
