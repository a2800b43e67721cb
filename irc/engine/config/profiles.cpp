#include "irc/engine/config/profiles.h"

#include "base/ascii.h"

#include <algorithm>
#include <cstdlib>

namespace irc {

namespace {

std::string withoutBlanks(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (c != ' ') {
            result.push_back(c);
        }
    }
    return result;
}

constexpr const char* kRegionNames[] = {"United States", "Europe", "Canada",
                                        "Australia",     "Random", "Unknown"};

}  // namespace

std::shared_ptr<Profile> ProfileList::find(std::string_view name) const {
    const std::string wanted = withoutBlanks(name);
    for (const auto& profile : profiles_) {
        if (base::equalsFolded(withoutBlanks(profile->name), wanted)) {
            return profile;
        }
    }
    return nullptr;
}

std::shared_ptr<Profile> ProfileList::findOrAdd(std::string_view name) {
    if (auto found = find(name)) {
        return found;
    }
    auto profile = std::make_shared<Profile>();
    profile->name = std::string(name);
    profiles_.insert(profiles_.begin(), profile);
    return profile;
}

void ProfileList::remove(const std::shared_ptr<Profile>& profile) {
    std::erase(profiles_, profile);
}

const char* regionName(Region region) {
    return kRegionNames[static_cast<int>(region)];
}

std::optional<Region> regionFromName(std::string_view name) {
    for (int i = 0; i < 6; ++i) {
        if (name == kRegionNames[i]) {
            return static_cast<Region>(i);
        }
    }
    return std::nullopt;
}

int ServerEntry::port() const {
    return std::atoi(ports.c_str());
}

ServerEntry* ServerList::find(std::string_view host) {
    for (const auto& entry : servers_) {
        if (base::equalsFolded(entry->host, host)) {
            return entry.get();
        }
    }
    return nullptr;
}

ServerEntry* ServerList::findByDescription(std::string_view description) {
    for (const auto& entry : servers_) {
        if (base::equalsFolded(entry->description, description)) {
            return entry.get();
        }
    }
    return nullptr;
}

std::string regionFromDescription(std::string_view description) {
    const std::size_t colon = description.find(':');
    if (colon == std::string_view::npos) {
        return "Unknown";
    }
    std::string_view after = description.substr(colon + 1);
    if (!after.empty() && after.front() == ' ') {
        after.remove_prefix(1);
    }
    struct Prefix {
        const char* text;
        Region region;
    };
    constexpr Prefix kPrefixes[] = {{"US", Region::UnitedStates},
                                    {"EU", Region::Europe},
                                    {"CA", Region::Canada},
                                    {"AU", Region::Australia},
                                    {"Random", Region::Random}};
    for (const Prefix& prefix : kPrefixes) {
        if (after.starts_with(prefix.text)) {
            return regionName(prefix.region);
        }
    }
    return "Unknown";
}

ServerEntry* ServerList::add(const NewServer& server, const std::string* defaultNick) {
    if (!server.force && (find(server.host) != nullptr ||
                          (server.description && findByDescription(*server.description) != nullptr))) {
        return nullptr;
    }
    auto entry = std::make_unique<ServerEntry>();
    entry->userDefined = server.userDefined;
    entry->host = server.host;
    entry->ports = server.ports.value_or("6667");
    entry->password = server.password;
    if (!server.group) {
        entry->group = "Unknown";
    } else {
        entry->group = std::atoi(server.group->c_str()) != 0 ? "Random" : *server.group;
    }
    entry->description = server.description.value_or("User defined (" + server.host + ")");
    entry->region = server.region ? *server.region : regionFromDescription(entry->description);
    if (server.nick) {
        entry->nick = server.nick;
    } else if (defaultNick) {
        entry->nick = *defaultNick;
    }
    if (server.perform && !server.perform->empty()) {
        entry->performFlag = std::atoi(server.perform->substr(0, 1).c_str());
        entry->perform = server.perform->substr(1);
    }
    servers_.insert(servers_.begin(), std::move(entry));
    return servers_.front().get();
}

void ServerList::remove(const ServerEntry& entry) {
    std::erase_if(servers_, [&](const auto& listed) { return listed.get() == &entry; });
}

std::vector<std::string> performLines(std::string_view text) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t semicolon = text.find(';');
        std::string_view piece = text.substr(0, semicolon);
        while (!piece.empty() && piece.front() == ' ') {
            piece.remove_prefix(1);
        }
        if (semicolon == std::string_view::npos) {
            lines.emplace_back(piece);
            return lines;
        }
        lines.push_back(std::string(piece) + "\n");
        text.remove_prefix(semicolon + 1);
    }
}

}  // namespace irc
