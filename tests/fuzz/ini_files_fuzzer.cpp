// The ini files as users, other programs and damaged disks leave them: the engine's irc.ini,
// lists.ini and servers.ini read into its settings, lists and contacts and saved again, and
// talk.ini read into talk's settings and written back. The input holds the files' texts separated
// by zero bytes. Once the engine has written the files, loading and saving them again must give
// the same text: what a load accepted, the files can carry. (The first save may still change what
// the next load reads: a server line that cannot be read keeps servers.ini unread, and the save
// drops it.)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "irc/engine/config/config_files.h"
#include "irc/engine/config/ini_text.h"
#include "talk/core/settings/memory_ini.h"
#include "talk/core/settings/talk_settings.h"
#include "tests/irc/engine/memory_files.h"

namespace {

const irc::ConfigPaths kPaths{.userDirectory = "user/", .sharedDirectory = "shared/"};

struct EngineParts {
    irc::Settings settings;
    irc::ServerList servers;
    irc::ProfileList profiles;
    irc::IgnoreList ignores;
    irc::ContactBook book;
    irc::ConfigParts view() { return irc::ConfigParts{settings, servers, profiles, ignores, book}; }
};

std::string_view take(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return text;
}

/// Loads the files and saves them; the saved texts.
irc::MemoryFiles loadAndSave(irc::MemoryFiles files) {
    irc::ConfigFiles config(files, kPaths);
    EngineParts parts;
    config.load(parts.view());
    config.save(parts.view());
    config.writeLastServer("irc.example.net");
    return files;
}

void engineFiles(std::string_view irc, std::string_view lists, std::string_view servers) {
    irc::MemoryFiles files;
    files.files["user/irc.ini"] = irc;
    files.files["user/lists.ini"] = lists;
    files.files["shared/servers.ini"] = servers;
    const irc::MemoryFiles once = loadAndSave(loadAndSave(files));
    const irc::MemoryFiles twice = loadAndSave(once);
    for (const auto& [path, text] : once.files) {
        if (twice.files.at(path) != text) {
            std::fprintf(stderr, "%s changed when saved a second time:\n%s\n---\n%s\n", path.c_str(),
                         text.c_str(), twice.files.at(path).c_str());
            std::abort();
        }
    }
    const irc::IniText ini = irc::IniText::parse(irc);
    for (const std::string& key : ini.keys("irc")) {
        ini.value("irc", key);
    }
    irc::withIniValue(irc, "irc", "last_server", "x");
}

void talkFile(std::string_view text) {
    const talk::settings::MemoryIni ini(text);
    talk::settings::TalkSettings settings =
        talk::settings::loadSettings(ini, {.configDirectory = "c:\\cfg\\"});
    talk::settings::loadMediumSettings(settings, ini, "IRC", 1);
    talk::settings::DirtyFlags dirty;
    dirty.fill(true);
    talk::settings::MemoryIni written(ini.text());
    talk::settings::saveSettings(settings, dirty, written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view irc = take(rest);
    const std::string_view lists = take(rest);
    const std::string_view servers = take(rest);
    const std::string_view talkIni = take(rest);
    engineFiles(irc, lists, servers);
    talkFile(talkIni);
    return 0;
}
