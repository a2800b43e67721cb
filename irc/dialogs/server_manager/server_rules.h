#pragma once
/// What the IRC Server Manager and its two server editors decide, without a window: the tree's
/// groups and regions, the checks and stores of "Create and Connect" and "Save Settings", and the
/// entry an editor makes. The dialogs gather the fields, call these under the engine lock and show
/// what comes back.

#include "irc/engine/engine_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc::dialogs {

/// The regions as the tree shows them, in the order a group's region items are kept.
inline constexpr Region kTreeRegions[] = {Region::UnitedStates, Region::Canada,  Region::Europe,
                                          Region::Australia,    Region::Unknown, Region::Random};

/// The region item an entry goes under: its region name compared exactly, anything else Unknown.
Region treeRegion(std::string_view region);

/// The region an editor stores for a typed country: one of the five names, matched without regard
/// to case and stored as the list spells it, else "Unknown".
std::string storedRegion(std::string_view country);

/// The country choices of both editors, in the order they are listed.
inline constexpr const char* kCountryChoices[] = {"Australia", "Canada", "Europe", "Random", "United States"};

/// Every group of the server list once (names that differ only in case count once), in list order.
std::vector<std::string> serverGroups(const ServerList& servers);

/// True when `entry` is still on the list: a tree item keeps its entry's address, and this is how it
/// learns that the entry has gone.
bool stillListed(const ServerList& servers, const ServerEntry* entry);

/// The identity pages and the perform page as typed.
struct IdentityFields {
    std::string nickname;
    std::string alternate;
    std::string userInformation;
    std::string username;
    bool identd = false;
    std::string identUserId;
    std::string identSystem;
    std::string identPort;
};

struct PerformFields {
    bool enabled = false;
    std::string commands;
};

/// The longest perform text; it is stored whole.
inline constexpr std::size_t kLongestPerform = 4096;

/// The perform page shows one command a line; an entry keeps them separated by ";" on one line of
/// lists.ini. Empty lines are dropped.
std::string performFromPage(std::string_view typed);
std::string performForPage(std::string_view stored);

/// The Server Manager's form when button 3 is pressed.
struct ServerManagerForm {
    IdentityFields identity;
    PerformFields perform;
    std::string server;
    std::string port;
    /// "Create and Connect" (true) or "Save Settings" (false).
    bool create = true;
};

/// A refusal of button 3; the dialog stays open and shows it under "Server connection error".
enum class ServerManagerCheck { Ok, NoNickname, NoUserInformation, NoUsername, NoServer, NoServerSelected };
const char* checkText(ServerManagerCheck check);
inline constexpr const char* kServerConnectionError = "Server connection error";

struct ServerManagerOutcome {
    ServerManagerCheck check = ServerManagerCheck::Ok;
    /// The profile a created connection runs under; the host is told it is online.
    std::optional<std::string> connectedProfile;
};

/// Button 3: checks, identd, the settings, the named entry and, when creating, the profile and the
/// connection ("/NEWSERVER host ports").
ServerManagerOutcome applyServerManager(EngineState& state, const ServerManagerForm& form);

/// The identd box: IDENT_SERVER and the identd thread started or told to stop.
void setIdentd(EngineState& state, bool on);

/// "Save Personal Info" and step 2 and 4 of button 3: identd and the identity settings.
void storeIdentity(EngineState& state, const IdentityFields& identity);

/// A perform page stored into an entry: the flag only when checked and text present.
void storePerform(ServerEntry& entry, const PerformFields& perform);

/// "Set on all servers" (group empty) or "in group": the perform text on many entries; a non-empty
/// text sets the flag, an empty one clears text and flag.
void setPerformOn(ServerList& servers, const PerformFields& perform, const std::optional<std::string>& group);
/// "Set nick on all servers" (group empty) or "in group". False for an empty nickname.
bool setNickOn(ServerList& servers, const std::string& nickname, const std::optional<std::string>& group);
inline constexpr const char* kNickUpdateError = "Nickname update: You must enter a nickname!";

/// A copy of what the tree and the fields show of an entry, taken under the engine lock so that the
/// windows can be changed outside it. `entry` identifies the entry; test it with `stillListed`.
struct EntryView {
    ServerEntry* entry = nullptr;
    std::string description;
    std::string group;
    std::string region;
    std::string host;
    std::string ports;
    std::string nick;
    bool perform = false;
    std::string commands;
};
EntryView viewOf(ServerEntry& entry);

/// The fields of "Add a server" and "Edit Server".
struct ServerEditorForm {
    std::string description;
    std::string host;
    std::string country;
    std::string port;
    std::string group;
    std::string password;
};

/// The form an editor opens with for an entry.
ServerEditorForm editorForm(const ServerEntry& entry);

enum class ServerEditorCheck { Ok, NoName, NoGroup, Exists, Gone };
const char* checkText(ServerEditorCheck check);

struct ServerEditorOutcome {
    ServerEditorCheck check = ServerEditorCheck::Ok;
    /// The added or edited entry.
    ServerEntry* entry = nullptr;
};

/// "Add a server"'s OK. An existing host is refused, and the editor then closes.
ServerEditorOutcome addServerFromEditor(EngineState& state, const ServerEditorForm& form);
/// "Edit Server"'s OK on `entry` (null or gone: nothing happens).
ServerEditorOutcome editServerFromEditor(EngineState& state, ServerEntry* entry,
                                         const ServerEditorForm& form);

}  // namespace irc::dialogs
