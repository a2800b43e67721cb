#pragma once
/// The engine's three ini files: irc.ini and lists.ini in the user directory, servers.ini (read
/// only) in the shared directory. Both written files are replaced whole, so a failed save keeps the
/// old file. servers.ini is read only while lists.ini holds no server line; what it gives is saved
/// as the user's own servers from then on.

#include "irc/engine/config/lists_ini.h"
#include "irc/engine/config/profiles.h"
#include "irc/engine/config/settings.h"
#include "irc/engine/config/text_files.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/state/ignore_list.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace irc {

/// The directories end in their path separator.
struct ConfigPaths {
    std::string userDirectory;
    std::string sharedDirectory;
};

/// What the files fill.
struct ConfigParts {
    Settings& settings;
    ServerList& servers;
    ProfileList& profiles;
    IgnoreList& ignores;
    ContactBook& book;
};

class ConfigFiles {
public:
    ConfigFiles(TextFiles& files, ConfigPaths paths) : files_(files), paths_(std::move(paths)) {}

    /// Reads all three; a missing file reads as all defaults. Returns the status lines of values
    /// the settings refused.
    std::vector<std::string> load(const ConfigParts& parts);
    /// Writes irc.ini and lists.ini; false when either could not be replaced.
    bool save(const ConfigParts& parts);
    /// Writes lists.ini when what it would hold differs from what was last read or written, so
    /// that a list changed by a command outlives a crash; false when it could not be replaced.
    bool saveListsIfChanged(const ConfigParts& parts);
    /// irc.ini's last_server alone, the rest of the file as it stands.
    bool writeLastServer(std::string_view host);

    /// Some file could not be written at its last try, and is to be tried again.
    bool failing() const;
    /// A status line for each file that has failed since it was last written, once per failure:
    /// "*** Could not write PATH: REASON".
    std::vector<std::string> takeFailureLines();

    std::string ircIni() const { return paths_.userDirectory + "irc.ini"; }
    std::string listsIni() const { return paths_.userDirectory + "lists.ini"; }
    std::string serversIni() const { return paths_.sharedDirectory + "servers.ini"; }

private:
    IniText read(const std::string& path);
    std::string listsText(const ConfigParts& parts) const;
    /// Replaces the file, keeping count of which files fail.
    bool replace(const std::string& path, std::string_view text);

    TextFiles& files_;
    ConfigPaths paths_;
    /// What lists.ini holds as far as this engine knows.
    std::optional<std::string> listsWritten_;
    /// The files whose last write failed, with the reason.
    std::map<std::string, std::string> failing_;
    /// The last server is written outside the engine's lock.
    mutable std::mutex failuresMutex_;
    std::vector<std::string> failureLines_;
};

}  // namespace irc
