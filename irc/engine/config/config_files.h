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
    /// irc.ini's last_server alone, the rest of the file as it stands.
    bool writeLastServer(std::string_view host);

    std::string ircIni() const { return paths_.userDirectory + "irc.ini"; }
    std::string listsIni() const { return paths_.userDirectory + "lists.ini"; }
    std::string serversIni() const { return paths_.sharedDirectory + "servers.ini"; }

private:
    IniText read(const std::string& path);

    TextFiles& files_;
    ConfigPaths paths_;
};

}  // namespace irc
