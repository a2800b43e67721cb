#pragma once
/// Accounts and the server list. A `Profile` is named after the server host it connects to and
/// carries the reconnection policy; a `ServerEntry` is one server with its ports, password, group,
/// nick and perform commands. Profiles are shared: a connection keeps its profile alive after the
/// profile was taken off the list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

enum class IpDetection { LocalAddress = 1, UserhostQuery = 2 };

struct Profile {
    std::string name;
    std::optional<std::string> group;
    std::optional<std::string> initialUserMode = "i";
    std::optional<std::string> ipAddress = "Unknown";
    int autoConnect = 0;
    int reconnect = 1;
    int tryNext = 0;
    int stayInGroup = 1;
    int reconnectSeconds = 60;
    int reconnectAttempts = 10;
    int showMotd = 1;
    int ipDetection = static_cast<int>(IpDetection::LocalAddress);
    std::int64_t lastConnect = 0;
};

class ProfileList {
public:
    /// Names compare with every blank removed and without case.
    std::shared_ptr<Profile> find(std::string_view name) const;
    std::shared_ptr<Profile> findOrAdd(std::string_view name);
    /// Takes the profile off the list; connections that hold it keep it.
    void remove(const std::shared_ptr<Profile>& profile);
    /// Newest first.
    const std::vector<std::shared_ptr<Profile>>& entries() const { return profiles_; }
    void clear() { profiles_.clear(); }

private:
    std::vector<std::shared_ptr<Profile>> profiles_;
};

enum class Region { UnitedStates, Europe, Canada, Australia, Random, Unknown };

const char* regionName(Region region);
std::optional<Region> regionFromName(std::string_view name);

struct ServerEntry {
    bool userDefined = false;
    std::string host;
    std::string ports = "6667";
    std::optional<std::string> password;
    std::string group;
    std::string description;
    /// Any text; the six names are the ones the writer knows.
    std::string region = "Unknown";
    std::optional<std::string> nick;
    std::optional<std::string> perform;
    int performFlag = 0;

    /// The number at the start of the ports text.
    int port() const;
};

struct NewServer {
    std::string host;
    std::optional<std::string> ports;
    std::optional<std::string> password;
    std::optional<std::string> group;
    std::optional<std::string> description;
    std::optional<std::string> region;
    bool userDefined = false;
    std::optional<std::string> nick;
    /// The flag digit followed by the commands.
    std::optional<std::string> perform;
    bool force = false;
};

class ServerList {
public:
    ServerEntry* find(std::string_view host);
    ServerEntry* findByDescription(std::string_view description);
    /// Nothing when not forced and the host or description is listed. `defaultNick` is NICKNAME.
    ServerEntry* add(const NewServer& server, const std::string* defaultNick);
    void remove(const ServerEntry& entry);
    /// Newest first.
    std::vector<std::unique_ptr<ServerEntry>>& entries() { return servers_; }
    const std::vector<std::unique_ptr<ServerEntry>>& entries() const { return servers_; }
    bool empty() const { return servers_.empty(); }
    void clear() { servers_.clear(); }

private:
    std::vector<std::unique_ptr<ServerEntry>> servers_;
};

/// The region a description names after its first ":" ("US", "EU", "CA", "AU", "Random").
std::string regionFromDescription(std::string_view description);

/// Splits perform text at ";" into the lines that run as typed: leading blanks removed, and "\n"
/// after every piece that was followed by ";".
std::vector<std::string> performLines(std::string_view text);

}  // namespace irc
