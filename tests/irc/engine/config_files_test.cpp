// irc.ini, lists.ini and servers.ini: saved and read back whole, hostile files, failed saves.

#include "irc/engine/config/config_files.h"
#include "irc/engine/config/ini_text.h"
#include "irc/engine/config/server_lines.h"
#include "irc/engine/contacts/enemy_changes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

namespace irc {
namespace {

/// Files in memory; a path listed in `locked` cannot be replaced.
class MemoryFiles final : public TextFiles {
public:
    // A path that was never stored gives nullopt, which differs from a file that exists and is
    // empty.
    std::optional<std::string> read(const std::string& path) override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    // A locked path is refused before anything is touched, so the old text stays as it was.
    bool replace(const std::string& path, std::string_view text) override {
        if (locked.count(path)) {
            return false;
        }
        files[path] = std::string(text);
        return true;
    }
    std::map<std::string, std::string> files;
    std::set<std::string> locked;
};

/// One engine's worth of what the files fill.
struct Parts {
    Settings settings;
    ServerList servers;
    ProfileList profiles;
    IgnoreList ignores;
    ContactBook book;
    // Loading through the view fills these members, so the Parts object must outlive the view.
    ConfigParts view() { return ConfigParts{settings, servers, profiles, ignores, book}; }
};

class ConfigFilesTest : public ::testing::Test {
protected:
    // Indexing the map creates an empty entry for an unknown name, so merely asking for a file
    // here makes it exist for later reads.
    std::string& file(const std::string& name) { return files.files[name]; }
    // Returns one text for each value that was refused; an empty list means everything was
    // accepted.
    std::vector<std::string> load(Parts& parts) { return config.load(parts.view()); }

    MemoryFiles files;
    // Built on `files`, which therefore has to stay declared above it. The directories end in a
    // slash because the tests find the results under names such as "user/irc.ini".
    ConfigFiles config{files, ConfigPaths{.userDirectory = "user/", .sharedDirectory = "shared/"}};
};

TEST_F(ConfigFilesTest, MissingFilesReadAsTheFilesOwnDefaults) {
    Parts parts;
    EXPECT_TRUE(load(parts).empty());
    EXPECT_EQ(parts.settings.stringOr(Var::FloodExclude, ""), "ChanServ, NickServ");
    EXPECT_EQ(parts.settings.getString(Var::LastServer), nullptr);  // "0": none
    EXPECT_EQ(parts.settings.stringOr(Var::IdentPort, ""), "113");
    EXPECT_EQ(parts.settings.stringOr(Var::Signoff, ""), "Velloran");
    EXPECT_EQ(parts.settings.getInt(Var::NotifyMasks), 1);
    EXPECT_EQ(parts.settings.getInt(Var::IdentServer), 0);
    EXPECT_EQ(parts.settings.getInt(Var::DccPortLast), 5000);
    EXPECT_TRUE(parts.servers.empty());
    EXPECT_TRUE(parts.profiles.entries().empty());
    // Settings that were never loaded already hold the same value, so missing files and a fresh
    // object agree.
    EXPECT_EQ(Settings().stringOr(Var::FloodExclude, ""), "ChanServ, NickServ");
}

TEST_F(ConfigFilesTest, EverythingSavedComesBackInItsOrder) {
    Parts saved;
    load(saved);
    saved.settings.setString(Var::Nickname, "ann");
    saved.settings.setInt(Var::BanType, 0);
    saved.settings.setString(Var::LastServer, "irc.example.net");
    // 4096 characters: a leading "1", which is the perform flag, and 4095 of text. Reading back
    // splits them into performFlag 1 and the text without its first character.
    const std::string longPerform = "1" + std::string(4095, 'p');
    saved.servers.add(NewServer{.host = "b.example.net",
                                .password = "s:ecret",
                                .group = "Work",
                                .description = "Office",
                                .region = "Europe",
                                .userDefined = true,
                                .perform = longPerform},
                      nullptr);
    // Not user defined, so the save leaves it out and two of the three servers come back.
    saved.servers.add(NewServer{.host = "shipped.example.net", .userDefined = false}, nullptr);
    saved.servers.add(NewServer{.host = "a.example.net",
                                .group = "Home",
                                .description = "Moon base",
                                .region = "Mars",
                                .userDefined = true},
                      nullptr);
    // Added before "first.example.net", yet found after it once loaded; the servers b and a behave
    // the same way.
    auto second = saved.profiles.findOrAdd("second.example.net");
    second->reconnect = 0;
    auto first = saved.profiles.findOrAdd("first.example.net");
    first->tryNext = 1;
    first->lastConnect = 1700000000;
    first->group = "Work";
    saved.ignores.add("joe", 1);
    // The same mask with another type is an entry of its own, so three entries are expected after
    // loading. Type 6 is written as CTCPS, and the bare nick as joe!*@*.
    saved.ignores.add("joe", 6);
    saved.ignores.add("*!*@*.example.org", 3);
    Friend& ann = saved.book.friends.load("ann");
    ann.masks.push_back("*!ann@*.example.com");
    // The brackets in this channel name are also the characters that mark a section in the file,
    // so it tests that the name survives both writing and reading.
    saved.book.friends.loadChannel(ann, "#x[op]")->access = 0x21;
    loadEnemy(saved.book.enemies, "*!*@*.wide.org", "#a", 2, std::nullopt);
    // Added after the wider mask that covers it, but expected at the front of the list after
    // loading.
    loadEnemy(saved.book.enemies, "*!*@narrow.wide.org", "#a", 1, "spam");
    ASSERT_TRUE(config.save(saved.view()));

    // A fresh Parts, so whatever is found in it can only have come from the files.
    Parts loaded;
    EXPECT_TRUE(load(loaded).empty());
    EXPECT_EQ(loaded.settings.stringOr(Var::Nickname, ""), "ann");
    EXPECT_EQ(loaded.settings.getInt(Var::BanType), 0);
    EXPECT_EQ(loaded.settings.stringOr(Var::LastServer, ""), "irc.example.net");

    const auto& servers = loaded.servers.entries();
    ASSERT_EQ(servers.size(), 2u);  // the shipped server is not the user's
    EXPECT_EQ(servers[0]->host, "a.example.net");
    // "Mars" is no region the format knows, so it comes back as "Unknown" and the description
    // carries no region prefix. Europe is known: it is written as "EU", and b's description
    // returns as "Work: EU, Office".
    EXPECT_EQ(servers[0]->region, "Unknown");
    EXPECT_EQ(servers[0]->description, "Moon base");
    // This server was given no nick, so it takes the Nickname setting, which the same load has
    // read as "ann".
    EXPECT_EQ(servers[0]->nick, "ann");
    EXPECT_FALSE(servers[0]->perform);
    EXPECT_EQ(servers[1]->host, "b.example.net");
    EXPECT_EQ(servers[1]->region, "Europe");
    EXPECT_EQ(servers[1]->description, "Work: EU, Office");
    EXPECT_EQ(servers[1]->password, "s:ecret");
    EXPECT_EQ(servers[1]->performFlag, 1);
    EXPECT_EQ(servers[1]->perform, longPerform.substr(1));

    const auto& profiles = loaded.profiles.entries();
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0]->name, "first.example.net");
    EXPECT_EQ(profiles[0]->tryNext, 1);
    EXPECT_EQ(profiles[0]->lastConnect, 1700000000);
    EXPECT_EQ(profiles[0]->group, "Work");
    EXPECT_EQ(profiles[1]->name, "second.example.net");
    EXPECT_EQ(profiles[1]->reconnect, 0);
    EXPECT_EQ(profiles[1]->tryNext, 0);

    ASSERT_EQ(loaded.ignores.entries().size(), 3u);
    // Compared with the saved list and not with literals, so order, mask and type are checked
    // together.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.ignores.entries()[i].mask, saved.ignores.entries()[i].mask);
        EXPECT_EQ(loaded.ignores.entries()[i].type, saved.ignores.entries()[i].type);
    }
    ASSERT_EQ(loaded.book.enemies.all().size(), 2u);
    EXPECT_EQ(loaded.book.enemies.all().front().hostMask, "*!*@narrow.wide.org");
    const Friend* restored = loaded.book.friends.find("ann");
    // Stops the test here if the friend is missing, since the next lines dereference the pointer.
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->channel("#x[op]"), nullptr);
    EXPECT_EQ(restored->channel("#x[op]")->access, 0x21u);

    // Written again, the files are the same bytes.
    const std::string irc = file("user/irc.ini");
    const std::string lists = file("user/lists.ini");
    ASSERT_TRUE(config.save(loaded.view()));
    EXPECT_EQ(file("user/irc.ini"), irc);
    EXPECT_EQ(file("user/lists.ini"), lists);
    EXPECT_NE(lists.find("[profile 1]\r\nname=second.example.net\r\ninitial_umode=i\r\nip_address=Unknown\r\n"
                         "reconnect=0\r\n"),
              std::string::npos);
    EXPECT_NE(lists.find("n1=joe!*@*,CTCPS\r\n"), std::string::npos);
}

TEST_F(ConfigFilesTest, ServersIniIsReadOnlyWhileListsIniHoldsNoServer) {
    // Line n1 has no "SERVER:" marker and is skipped, which leaves two servers. The first names no
    // nick and gets the default one.
    file("shared/servers.ini") =
        "[servers]\r\nn0=Net: US, HubSERVER:hub.example.net:6667GROUP:Net\r\n"
        "n1=no server here\r\nn2=EU, TwoSERVER:two.example.net:7000GROUP:Net:nick:0\r\n";
    Parts first;
    load(first);
    ASSERT_EQ(first.servers.entries().size(), 2u);
    EXPECT_EQ(first.servers.entries()[0]->host, "hub.example.net");
    EXPECT_EQ(first.servers.entries()[0]->region, "United States");
    EXPECT_EQ(first.servers.entries()[0]->nick, "vellouser");
    EXPECT_EQ(first.servers.entries()[1]->ports, "7000");
    // The save puts both servers into lists.ini. From then on servers.ini is not consulted, so the
    // replacement written next has no effect on the second load.
    ASSERT_TRUE(config.save(first.view()));
    file("shared/servers.ini") = "[servers]\r\nn0=SERVER:other.example.net:6667GROUP:Other\r\n";
    Parts second;
    load(second);
    ASSERT_EQ(second.servers.entries().size(), 2u);
    EXPECT_EQ(second.servers.entries()[0]->host, "hub.example.net");
}

TEST_F(ConfigFilesTest, HostileFilesLoseNothingAndCrashNothing) {
    // 1 << 20 is 1048576 characters in a single value, which must come back uncut.
    const std::string huge(1 << 20, 'x');
    // The nickname key appears twice and the first one counts. The text before a section, the lone
    // "=" and the lone "[" are passed over without being reported.
    file("user/irc.ini") = "garbage without section\r\n[IRC Engine]\r\nnickname=" + huge +
                           "\r\nnickname=second\r\ndef_bantype=-4\r\nflood_count=0\r\n=\r\n[\r\n";
    // In the ignore list the repeated line, the one without a comma and the unknown type drop out,
    // leaving types 1 and 6. Profile numbers jump from 1 to 3, and profile 3 is not read. Section
    // h0 names no friend and adds none.
    file("user/lists.ini") =
        "[ignore list]\nn0=joe!*@*,MSGS\nn1=joe!*@*,MSGS\nn2=joe!*@*,CTCPS\nn3=nocomma\nn4=x,SHOUT\n"
        "n6=after a gap\n[custom servers]\nn0=SERVER:\nn1=d SERVER:h.example.net:1GROUP:g:nick-without-end\n"
        "n2=SERVER:ok.example.net\n[profile 0]\nname=p.example.net\nreconnect=0\n[profile 1]\n"
        "name=P.EXAMPLE.NET\nmotd=0\n[profile 3]\nname=after.example.net\n[h0]\n[e0]\nhost=*!*@*\nc0=x\n";
    Parts parts;
    const std::vector<std::string> refused = load(parts);
    EXPECT_EQ(refused.size(), 2u);  // the negative ban type and the zero count
    EXPECT_EQ(parts.settings.getString(Var::Nickname)->size(), huge.size());
    // A refused value leaves the default in place: 3 for the ban type here and 10 for the flood
    // count below.
    EXPECT_EQ(parts.settings.getInt(Var::BanType), 3);
    EXPECT_EQ(parts.settings.getInt(Var::FloodCount), 10);
    ASSERT_EQ(parts.ignores.entries().size(), 2u);
    EXPECT_EQ(parts.ignores.entries()[0].type, 1);
    EXPECT_EQ(parts.ignores.entries()[1].type, 6);
    ASSERT_EQ(parts.servers.entries().size(), 2u);  // the line whose nick has no end is skipped
    EXPECT_EQ(parts.servers.entries()[1]->host, "ok.example.net");
    ASSERT_EQ(parts.profiles.entries().size(), 1u);  // one profile by two spellings of its name
    EXPECT_TRUE(parts.book.friends.empty());
    EXPECT_EQ(parts.book.enemies.all().size(), 1u);
}

TEST_F(ConfigFilesTest, AFailedSaveKeepsTheOldFiles) {
    Parts parts;
    load(parts);
    ASSERT_TRUE(config.save(parts.view()));
    const std::string before = file("user/lists.ini");
    // Changes what the save would write; without a difference, finding the old text afterwards
    // would prove nothing.
    parts.ignores.add("joe", 0);
    // Only lists.ini is locked. One file that cannot be replaced is enough for the whole save to
    // report failure.
    files.locked.insert("user/lists.ini");
    EXPECT_FALSE(config.save(parts.view()));
    EXPECT_EQ(file("user/lists.ini"), before);
}

TEST_F(ConfigFilesTest, TheLastServerIsWrittenAloneBesideTheRest) {
    file("user/irc.ini") =
        "; mine\r\n[Other]\r\nlast_server=keep\r\n[irc engine]\r\nnickname=ann\r\n"
        "last_server=old.example.net\r\nkick_msg=bye\r\n";
    // The section is matched without regard to case, and only the key inside it changes: the
    // last_server under [Other], the comment line and the neighbouring keys stay byte for byte.
    ASSERT_TRUE(config.writeLastServer("new.example.net"));
    EXPECT_EQ(file("user/irc.ini"),
              "; mine\r\n[Other]\r\nlast_server=keep\r\n[irc engine]\r\nnickname=ann\r\n"
              "last_server=new.example.net\r\nkick_msg=bye\r\n");
    // With no such key yet, the line goes to the end of its own section, before the blank line and
    // [Next]. It ends in \r\n even though the rest of this file uses \n.
    file("user/irc.ini") = "[IRC Engine]\nnickname=ann\n\n[Next]\nx=1\n";
    ASSERT_TRUE(config.writeLastServer("a.example.net"));
    EXPECT_EQ(file("user/irc.ini"),
              "[IRC Engine]\nnickname=ann\nlast_server=a.example.net\r\n\n[Next]\nx=1\n");
    // With no file at all, both the section and the key are created.
    files.files.erase("user/irc.ini");
    ASSERT_TRUE(config.writeLastServer("b.example.net"));
    EXPECT_EQ(file("user/irc.ini"), "[IRC Engine]\r\nlast_server=b.example.net\r\n");
}

TEST(ServerLines, WriteTheFormsReadersExpect) {
    ServerList servers;
    ServerEntry* entry = servers.add(NewServer{.host = "h.example.net",
                                               .ports = "6668,6669",
                                               .group = "Net",
                                               .description = "Desc",
                                               .region = "Random"},
                                     nullptr);
    // Only the first of the two ports is written. The description gets its group and region in
    // front, and the two zeros stand for no nick and no perform text.
    EXPECT_EQ(writeServerLine(*entry, nullptr), "Net: Random, DescSERVER:h.example.net:6668GROUP:Net:0:0");
    // A description that already holds a colon is written as it stands, without the group and
    // region prefix.
    entry->description = "Has: colon";
    entry->perform = "/join #a";
    entry->performFlag = 1;
    const std::string nick = "ann";
    EXPECT_EQ(writeServerLine(*entry, &nick), "Has: colonSERVER:h.example.net:6668GROUP:Net:ann:1/join #a");
    // Everything after the nick belongs to the perform field, further colons included. The flag is
    // still part of the text at this stage: "1/a:b".
    const auto read = readServerLine("x SERVER:h:1GROUP:g:n:1/a:b", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->perform, "1/a:b");
    EXPECT_FALSE(read->password);
}

TEST(DiskFiles, ReplacesWholeAndKeepsTheOldFileWhenTheDirectoryIsReadOnly) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velloran-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lists.ini").string();
    DiskFiles files;
    EXPECT_FALSE(files.read(path));
    ASSERT_TRUE(files.replace(path, "[a]\r\nb=c\r\n"));
    EXPECT_EQ(files.read(path), "[a]\r\nb=c\r\n");
    // The parent directory does not exist and is not created, so replacing fails.
    EXPECT_FALSE(files.replace((dir / "missing" / "irc.ini").string(), "x"));
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not bind every user, root for one. The probe finds out whether the directory
    // really refuses writes, and the checks below run only if it does.
    const bool writable = std::ofstream(dir / "probe").good();
    if (!writable) {
        EXPECT_FALSE(files.replace(path, "lost"));
        EXPECT_EQ(files.read(path), "[a]\r\nb=c\r\n");
    }
    // Write permission has to come back first, or remove_all could not delete the entries in the
    // directory.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace irc
