#include "irc/dialogs/server_manager/server_rules.h"

#include "base/ascii.h"
#include "irc/engine/commands/command_table.h"

#include <algorithm>

namespace irc::dialogs {
namespace {

/// The countries an editor accepts, as the list spells them.
constexpr Region kStoredRegions[] = {Region::UnitedStates, Region::Canada, Region::Europe, Region::Australia,
                                     Region::Random};

std::optional<std::string> noneWhenEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

/// Runs a command of the table, on a connection or on none.
void runCommand(EngineState& state, Connection* connection, const char* name, std::string_view arguments) {
    if (const CommandEntry* row = findCommand(name)) {
        row->handler(CommandCall{state, connection, row->verb ? row->verb : name, arguments});
    }
}

/// The connection that is, or last was, linked to the host.
Connection* connectionTo(EngineState& state, std::string_view host) {
    for (Connection* connection : state.connections.snapshot()) {
        const std::string& linked = connection->host.empty() ? connection->lastHost : connection->host;
        if (!linked.empty() && base::equalsFolded(linked, host)) {
            return connection;
        }
    }
    return nullptr;
}

/// "Create and Connect" opens a server once: a connection that has it, or is reaching it, is
/// left as it is, and one that lost it connects again in its own console.
void connectTo(EngineState& state, const std::string& host, const std::string& address) {
    Connection* existing = connectionTo(state, host);
    if (existing == nullptr) {
        runCommand(state, nullptr, "NEWSERVER", address);
        return;
    }
    if (existing->state == LinkState::Idle || existing->state == LinkState::WaitingToReconnect) {
        existing->state = LinkState::Idle;
        runCommand(state, existing, "SERVER", address);
    }
}

bool inGroup(const ServerEntry& entry, const std::optional<std::string>& group) {
    return !group || base::equalsFolded(entry.group, *group);
}

}  // namespace

Region treeRegion(std::string_view region) {
    return regionFromName(region).value_or(Region::Unknown);
}

std::string storedRegion(std::string_view country) {
    for (const Region region : kStoredRegions) {
        if (base::equalsFolded(country, regionName(region))) {
            return regionName(region);
        }
    }
    return regionName(Region::Unknown);
}

std::vector<std::string> serverGroups(const ServerList& servers) {
    std::vector<std::string> groups;
    for (const auto& entry : servers.entries()) {
        const bool known = std::any_of(groups.begin(), groups.end(), [&](const std::string& group) {
            return base::equalsFolded(group, entry->group);
        });
        if (!known && !entry->group.empty()) {
            groups.push_back(entry->group);
        }
    }
    return groups;
}

bool stillListed(const ServerList& servers, const ServerEntry* entry) {
    return entry != nullptr && std::any_of(servers.entries().begin(), servers.entries().end(),
                                           [&](const auto& listed) { return listed.get() == entry; });
}

const char* checkText(ServerManagerCheck check) {
    switch (check) {
        case ServerManagerCheck::NoNickname:
            return "Please enter a nickname!";
        case ServerManagerCheck::NoUserInformation:
            return "Please enter something (e-mail address, quote) into the user information field!";
        case ServerManagerCheck::NoUsername:
            return "Please enter a username!";
        case ServerManagerCheck::NoServer:
            return "Please choose a server!";
        case ServerManagerCheck::NoServerSelected:
            return "No server selected!";
        case ServerManagerCheck::Ok:
            break;
    }
    return "";
}

void setIdentd(EngineState& state, bool on) {
    state.settings.set(Var::IdentServer, on ? "1" : "0");
    runCommand(state, nullptr, on ? "IDENTDSTART" : "IDENTDSTOP", "");
}

void storeIdentity(EngineState& state, const IdentityFields& identity) {
    const auto differs = [&](Var var, const std::string& typed) {
        return state.settings.stringOr(var, "") != typed;
    };
    const bool answerChanged = differs(Var::IdentPort, identity.identPort) ||
                               differs(Var::IdentUserid, identity.identUserId) ||
                               differs(Var::IdentSystem, identity.identSystem);
    const std::pair<Var, const std::string*> stored[] = {
        {Var::Nickname, &identity.nickname},       {Var::NicknameAlt, &identity.alternate},
        {Var::Gecos, &identity.userInformation},   {Var::Username, &identity.username},
        {Var::IdentUserid, &identity.identUserId}, {Var::IdentSystem, &identity.identSystem},
        {Var::IdentPort, &identity.identPort},
    };
    for (const auto& [var, text] : stored) {
        state.settings.set(var, text->c_str());
    }
    // The server answers with what was just stored, on the port just stored: a running one that
    // would answer otherwise starts again.
    if (identity.identd && answerChanged) {
        runCommand(state, nullptr, "IDENTDSTOP", "");
    }
    setIdentd(state, identity.identd);
}

std::string performFromPage(std::string_view typed) {
    std::string stored;
    std::size_t start = 0;
    while (start <= typed.size()) {
        const std::size_t end = std::min(typed.find_first_of("\r\n", start), typed.size());
        if (end > start) {
            stored += stored.empty() ? "" : ";";
            stored += typed.substr(start, end - start);
        }
        start = end + 1;
    }
    return stored;
}

std::string performForPage(std::string_view stored) {
    std::string shown;
    for (const char c : stored) {
        shown += c == ';' ? std::string_view("\r\n") : std::string_view(&c, 1);
    }
    return shown;
}

void storePerform(ServerEntry& entry, const PerformFields& perform) {
    entry.performFlag = perform.enabled ? 1 : 0;
    entry.perform = noneWhenEmpty(performFromPage(perform.commands));
    entry.userDefined = true;
}

ServerManagerOutcome applyServerManager(EngineState& state, const ServerManagerForm& form) {
    const IdentityFields& identity = form.identity;
    const std::pair<const std::string*, ServerManagerCheck> required[] = {
        {&identity.nickname, ServerManagerCheck::NoNickname},
        {&identity.userInformation, ServerManagerCheck::NoUserInformation},
        {&identity.username, ServerManagerCheck::NoUsername},
        {&form.server, ServerManagerCheck::NoServer},
    };
    for (const auto& [field, check] : required) {
        if (field->empty()) {
            return {.check = check};
        }
    }
    if (form.server == "-") {
        return {.check = ServerManagerCheck::NoServerSelected};
    }
    storeIdentity(state, identity);

    std::shared_ptr<Profile> profile;
    std::string host;
    std::string address;
    if (ServerEntry* entry = state.servers.find(form.server)) {
        storePerform(*entry, form.perform);
        entry->nick = identity.nickname;
        if (!form.port.empty()) {
            entry->ports = form.port;
        }
        if (form.create) {
            profile = state.profiles.findOrAdd(entry->host);
            profile->group = entry->group;
            host = entry->host;
            address = entry->host + " " + entry->ports;
        }
    } else if (form.create) {
        profile = state.profiles.findOrAdd(form.server);
        host = form.server;
        address = form.server + " " + (form.port.empty() ? std::string("6667") : form.port);
    }
    if (!form.create) {
        return {};
    }
    connectTo(state, host, address);
    return {.connectedProfile = profile->name};
}

void setPerformOn(ServerList& servers, const PerformFields& perform,
                  const std::optional<std::string>& group) {
    for (const auto& entry : servers.entries()) {
        if (inGroup(*entry, group)) {
            storePerform(*entry, {.enabled = !perform.commands.empty(), .commands = perform.commands});
        }
    }
}

bool setNickOn(ServerList& servers, const std::string& nickname, const std::optional<std::string>& group) {
    if (nickname.empty()) {
        return false;
    }
    for (const auto& entry : servers.entries()) {
        if (inGroup(*entry, group)) {
            entry->nick = nickname;
            entry->userDefined = true;
        }
    }
    return true;
}

EntryView viewOf(ServerEntry& entry) {
    return EntryView{.entry = &entry,
                     .description = entry.description,
                     .group = entry.group,
                     .region = entry.region,
                     .host = entry.host,
                     .ports = entry.ports,
                     .nick = entry.nick.value_or(""),
                     .perform = entry.performFlag != 0,
                     .commands = performForPage(entry.perform.value_or(""))};
}

ServerEditorForm editorForm(const ServerEntry& entry) {
    return ServerEditorForm{.description = entry.description,
                            .host = entry.host,
                            .country = entry.region,
                            .port = entry.ports,
                            .group = entry.group,
                            .password = entry.password.value_or("")};
}

const char* checkText(ServerEditorCheck check) {
    switch (check) {
        case ServerEditorCheck::NoName:
            return "You must enter a name!";
        case ServerEditorCheck::NoGroup:
            return "You must choose a group!";
        case ServerEditorCheck::Exists:
            return "Server aleady exists!";
        case ServerEditorCheck::Ok:
        case ServerEditorCheck::Gone:
            break;
    }
    return "";
}

ServerEditorOutcome addServerFromEditor(EngineState& state, const ServerEditorForm& form) {
    if (form.host.empty()) {
        return {.check = ServerEditorCheck::NoName};
    }
    if (form.group.empty()) {
        return {.check = ServerEditorCheck::NoGroup};
    }
    if (state.servers.find(form.host) != nullptr) {
        return {.check = ServerEditorCheck::Exists};
    }
    ServerEntry* entry = state.servers.add(NewServer{.host = form.host,
                                                     .ports = noneWhenEmpty(form.port),
                                                     .password = noneWhenEmpty(form.password),
                                                     .group = form.group,
                                                     .description = noneWhenEmpty(form.description),
                                                     .region = storedRegion(form.country),
                                                     .userDefined = true,
                                                     .force = true},
                                           state.settings.getString(Var::Nickname));
    return {.check = entry ? ServerEditorCheck::Ok : ServerEditorCheck::Exists, .entry = entry};
}

ServerEditorOutcome editServerFromEditor(EngineState& state, ServerEntry* entry,
                                         const ServerEditorForm& form) {
    if (!stillListed(state.servers, entry)) {
        return {.check = ServerEditorCheck::Gone};
    }
    entry->host = form.host;
    entry->description = form.description.empty() ? "User defined (" + form.host + ")" : form.description;
    if (!form.port.empty()) {
        entry->ports = form.port;
    }
    entry->group = form.group;
    entry->password = noneWhenEmpty(form.password);
    entry->region = storedRegion(form.country);
    entry->userDefined = true;
    return {.entry = entry};
}

}  // namespace irc::dialogs
