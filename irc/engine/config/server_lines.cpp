/*
 * Converts server entries to and from their one-line text and moves whole ini sections of such
 * lines in and out of a ServerList. Saving runs from writeCustomServers through writeServerLine to
 * writtenDescription; loading runs from readServerSection through readServerLine to the list's
 * add. Both directions must agree on the marks, the order of the colon-separated parts and the
 * consecutive n0, n1 keys, so a change to one side needs the same change to the other.
 */
#include "irc/engine/config/server_lines.h"

#include "irc/engine/config/lists_ini.h"

#include <vector>

namespace irc {

namespace {

// No separator stands before either mark, so the reader finds the end of the description and of
// the address only by searching for these exact texts.
constexpr std::string_view kServerMark = "SERVER:";
constexpr std::string_view kGroupMark = "GROUP:";

struct RegionTag {
    Region region;
    const char* tag;
};

constexpr RegionTag kRegionTags[] = {{Region::UnitedStates, "US"},
                                     {Region::Europe, "EU"},
                                     {Region::Canada, "CA"},
                                     {Region::Australia, "AU"},
                                     {Region::Random, "Random"}};

/// The description as written: with "group: XX, " in front when the region must read back from it.
std::string writtenDescription(const ServerEntry& entry) {
    // A description that already holds a colon is left alone, so one that was prefixed by an
    // earlier save does not get a second prefix. Otherwise group "Net", region Europe and
    // description "Main" give "Net: EU, Main".
    if (entry.description.find(':') != std::string::npos) {
        return entry.description;
    }
    for (const RegionTag& tag : kRegionTags) {
        if (entry.region == regionName(tag.region)) {
            return entry.group + ": " + tag.tag + ", " + entry.description;
        }
    }
    // "Unknown", and any other region, reads back as "Unknown".
    return entry.description;
}

}  // namespace

std::string writeServerLine(const ServerEntry& entry, const std::string* nickname) {
    std::string line = writtenDescription(entry) + std::string(kServerMark) + entry.host + ":" +
                       std::to_string(entry.port());
    if (entry.password) {
        line += ":" + *entry.password;
    }
    const std::string nick = entry.nick ? *entry.nick : nickname ? *nickname : "0";
    // The flag's number stands directly before the commands: flag 1 with "/join #a" gives "1/join
    // #a". Missing or empty commands are written as a bare "0", so the last part is never blank.
    const std::string perform =
        entry.perform && !entry.perform->empty() ? std::to_string(entry.performFlag) + *entry.perform : "0";
    return line + std::string(kGroupMark) + entry.group + ":" + nick + ":" + perform;
}

std::optional<NewServer> readServerLine(std::string_view line, const std::string* nickname) {
    // Example: "MainSERVER:irc.test:6667:pwGROUP:Net:joe:0" splits into description "Main", host
    // "irc.test", ports "6667", password "pw", group "Net", nick "joe" and perform "0".
    const std::size_t mark = line.find(kServerMark);
    if (mark == std::string_view::npos) {
        return std::nullopt;
    }
    NewServer server{.userDefined = true, .force = true};
    server.description = std::string(line.substr(0, mark));
    std::string_view rest = line.substr(mark + kServerMark.size());
    const std::size_t hostEnd = rest.find(':');
    server.host = std::string(rest.substr(0, hostEnd));
    // Without the check, npos + 1 would wrap to 0 and the host would be read a second time as the
    // port.
    rest = hostEnd == std::string_view::npos ? std::string_view{} : rest.substr(hostEnd + 1);
    const std::size_t group = rest.find(kGroupMark);
    const std::string_view address = rest.substr(0, group);
    // Only the first colon separates port from password, so a password may hold further colons. No
    // colon leaves the password unset, while a trailing one sets it to an empty string.
    const std::size_t passwordAt = address.find(':');
    server.ports = std::string(address.substr(0, passwordAt));
    if (passwordAt != std::string_view::npos) {
        server.password = std::string(address.substr(passwordAt + 1));
    }
    if (group == std::string_view::npos) {
        server.nick = nickname ? std::optional<std::string>(*nickname) : std::nullopt;
        return server;
    }
    rest = rest.substr(group + kGroupMark.size());
    const std::size_t groupEnd = rest.find(':');
    server.group = std::string(rest.substr(0, groupEnd));
    if (groupEnd == std::string_view::npos) {
        // A group alone: no nick and no perform commands.
        server.nick = nickname ? std::optional<std::string>(*nickname) : std::nullopt;
        return server;
    }
    rest = rest.substr(groupEnd + 1);
    const std::size_t nickEnd = rest.find(':');
    // Once a colon follows the group, the nick must end in a colon too; a line that breaks off
    // inside the nick is rejected whole.
    if (nickEnd == std::string_view::npos) {
        return std::nullopt;
    }
    server.nick = std::string(rest.substr(0, nickEnd));
    // Everything after the nick's colon belongs to the perform text, further colons and the
    // leading flag number included.
    server.perform = std::string(rest.substr(nickEnd + 1));
    return server;
}

std::string writeCustomServers(const ServerList& servers, const std::string* nickname) {
    std::string text;
    int number = 0;
    // The list is newest first; the file holds it in that order.
    for (const auto& entry : servers.entries()) {
        if (!entry->userDefined) {
            continue;
        }
        if (number == 0) {
            text += "[custom servers]" + std::string(kIniLineEnd);
        }
        // The number advances only for entries that are written, which keeps the keys free of
        // gaps; readServerSection stops at the first missing key and would lose the lines behind a
        // gap.
        text += "n" + std::to_string(number++) + "=" + writeServerLine(*entry, nickname) +
                std::string(kIniLineEnd);
    }
    return text;
}

int readServerSection(const IniText& ini, std::string_view section, ServerList& servers,
                      const std::string* nickname) {
    std::vector<NewServer> read;
    int count = 0;
    for (;; ++count) {
        const auto line = ini.value(section, "n" + std::to_string(count));
        if (!line) {
            break;
        }
        // A line that cannot be parsed is dropped but does not end the loop, and it still counts
        // in the result.
        if (auto server = readServerLine(*line, nickname)) {
            read.push_back(std::move(*server));
        }
    }
    // Each added entry goes to the head, so the last line goes first.
    for (auto it = read.rbegin(); it != read.rend(); ++it) {
        // The list may return no entry for a server. An entry left with an empty perform text is
        // changed to have none at all.
        if (ServerEntry* entry = servers.add(*it, nickname);
            entry && entry->perform && entry->perform->empty()) {
            entry->perform.reset();
        }
    }
    return count;
}

}  // namespace irc
