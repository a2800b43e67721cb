/*
 * Moves settings and lists between the ini files and the objects in ConfigParts. Loading and
 * saving share listsWritten_, the last known lists text, which decides whether a later save is
 * needed. Every write goes through replace, which records failures under failuresMutex_ for
 * failing and takeFailureLines to read.
 */
#include "irc/engine/config/config_files.h"

#include "irc/engine/config/irc_ini.h"
#include "irc/engine/config/profile_sections.h"
#include "irc/engine/config/server_lines.h"

#include <utility>

namespace irc {

IniText ConfigFiles::read(const std::string& path) {
    const auto text = files_.read(path);
    return IniText::parse(text ? *text : std::string());
}

std::vector<std::string> ConfigFiles::load(const ConfigParts& parts) {
    const IniText irc = read(ircIni());
    std::vector<std::string> refused = readIrcIni(irc, parts.settings);
    const IniText lists = read(listsIni());
    // Fetched after readIrcIni has filled the settings, since the server sections are read with
    // it.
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
    // Built by the writer rather than copied from the file, so that a comment or other spacing in
    // the file doesn't count as a change.
    listsWritten_ = listsText(parts);
    return refused;
}

std::string ConfigFiles::listsText(const ConfigParts& parts) const {
    std::vector<IgnoreRow> ignores;
    for (const IgnoreEntry& entry : parts.ignores.entries()) {
        ignores.push_back(IgnoreRow{.mask = entry.mask, .type = entry.type});
    }
    return writeListSections(parts.book, ignores) +
           writeCustomServers(parts.servers, parts.settings.getString(Var::Nickname)) +
           writeProfileSections(parts.profiles);
}

bool ConfigFiles::replace(const std::string& path, std::string_view text) {
    // Written before the lock is taken, so that a slow disk doesn't block readers of the failure
    // state.
    const std::error_code error = files_.replaceReporting(path, text);
    const std::lock_guard lock(failuresMutex_);
    if (!error) {
        failing_.erase(path);
        return true;
    }
    const std::string reason = error == std::errc::no_space_on_device ? "disk full" : error.message();
    // emplace succeeds only for a path not yet failing: two failures in a row give one line, and a
    // success between them allows a second.
    if (failing_.emplace(path, reason).second) {
        failureLines_.push_back("*** Could not write " + path + ": " + reason);
    }
    return false;
}

bool ConfigFiles::save(const ConfigParts& parts) {
    const bool ircSaved = replace(ircIni(), writeIrcIni(parts.settings));
    std::string lists = listsText(parts);
    // Tried even when irc.ini has failed.
    const bool listsSaved = replace(listsIni(), lists);
    // Updated only on success, so after a failure saveListsIfChanged still sees a difference and
    // tries again.
    if (listsSaved) {
        listsWritten_ = std::move(lists);
    }
    return ircSaved && listsSaved;
}

bool ConfigFiles::saveListsIfChanged(const ConfigParts& parts) {
    std::string lists = listsText(parts);
    if (lists == listsWritten_) {
        return true;
    }
    if (!replace(listsIni(), lists)) {
        return false;
    }
    listsWritten_ = std::move(lists);
    return true;
}

bool ConfigFiles::writeLastServer(std::string_view host) {
    // Starts from the file, not the settings, so unsaved settings aren't written along.
    const auto text = files_.read(ircIni());
    return replace(ircIni(), withIniValue(text.value_or(""), kIrcIniSection, kLastServerKey, host));
}

bool ConfigFiles::failing() const {
    const std::lock_guard lock(failuresMutex_);
    return !failing_.empty();
}

std::vector<std::string> ConfigFiles::takeFailureLines() {
    const std::lock_guard lock(failuresMutex_);
    return std::exchange(failureLines_, {});
}

}  // namespace irc
