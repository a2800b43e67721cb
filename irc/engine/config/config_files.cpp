#include "irc/engine/config/config_files.h"

#include "irc/engine/config/irc_ini.h"
#include "irc/engine/config/profile_sections.h"
#include "irc/engine/config/server_lines.h"

namespace irc {

IniText ConfigFiles::read(const std::string& path) {
    const auto text = files_.read(path);
    return IniText::parse(text ? *text : std::string());
}

std::vector<std::string> ConfigFiles::load(const ConfigParts& parts) {
    const IniText irc = read(ircIni());
    std::vector<std::string> refused = readIrcIni(irc, parts.settings);
    const IniText lists = read(listsIni());
    const std::string* nickname = parts.settings.getString(Var::Nickname);
    if (readServerSection(lists, "custom servers", parts.servers, nickname) == 0) {
        readServerSection(read(serversIni()), "servers", parts.servers, nickname);
    }
    const std::vector<IgnoreRow> ignores = readListSections(lists, parts.book);
    // The ignore list is newest first: the last row goes in first.
    for (auto row = ignores.rbegin(); row != ignores.rend(); ++row) {
        parts.ignores.add(row->mask, row->type);
    }
    readProfileSections(lists, parts.profiles);
    return refused;
}

bool ConfigFiles::save(const ConfigParts& parts) {
    const bool ircSaved = files_.replace(ircIni(), writeIrcIni(parts.settings));
    std::vector<IgnoreRow> ignores;
    for (const IgnoreEntry& entry : parts.ignores.entries()) {
        ignores.push_back(IgnoreRow{.mask = entry.mask, .type = entry.type});
    }
    const std::string lists = writeListSections(parts.book, ignores) +
                              writeCustomServers(parts.servers, parts.settings.getString(Var::Nickname)) +
                              writeProfileSections(parts.profiles);
    const bool listsSaved = files_.replace(listsIni(), lists);
    return ircSaved && listsSaved;
}

bool ConfigFiles::writeLastServer(std::string_view host) {
    const auto text = files_.read(ircIni());
    return files_.replace(ircIni(), withIniValue(text.value_or(""), kIrcIniSection, kLastServerKey, host));
}

}  // namespace irc
