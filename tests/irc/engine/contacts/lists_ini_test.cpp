/*
 * Checks that friends, enemies, finger addresses, list files and ignore rows come through being
 * written as ini text and read back. The restart() helper does one such round trip on the
 * fixture's book, and the tests compare the text, the order and the lookups afterwards. Order
 * matters because the first matching enemy decides. The last test skips the writer and reads
 * hand-made text with odd or broken lines.
 */
#include "irc/engine/config/lists_ini.h"
#include "command_fixture.h"
#include "irc/engine/contacts/enemy_changes.h"

namespace irc::test {
namespace {

class ListsIni : public ContactCommands {
protected:
    /// Writes the book and reads it into a fresh one, as two restarts would.
    std::string restart(std::vector<IgnoreRow>& ignores) {
        std::string text = writeListSections(book, ignores);
        ContactBook reloaded;
        ignores = readListSections(IniText::parse(text), reloaded);
        // Copies just the lists that the file carries; whatever else book holds stays as it was.
        // ignores has already been replaced by the rows read back.
        book.friends = reloaded.friends;
        book.enemies = reloaded.enemies;
        book.commonFingers = reloaded.commonFingers;
        book.listFiles = reloaded.listFiles;
        return text;
    }
};

TEST_F(ListsIni, ListsSurviveRestartsInTheirOrder) {
    type("/addf ann *!ann@*.example.com");
    type("/addc ann #a +ao");
    type("/addf bob *!bob@*");
    type("/adde *!*@*.bad.org #a 2");
    type("/addechan *!*@*.bad.org #b 1 flooding, twice: at least");
    book.commonFingers.add("ann@example.com");
    book.listFiles.add("net-list.txt");
    std::vector<IgnoreRow> ignores{{"joe!*@*", 6}, {"joe!*@*", 1}};

    const std::string first = restart(ignores);
    // Newest entries come first, so bob is h0 and #b is c0. An enemy line is level, channel and
    // reason; the reason may itself contain commas and colons, as "flooding, twice: at least"
    // does. One mask with two ignore types takes two rows, with type 6 written as CTCPS and 1 as
    // MSGS.
    EXPECT_EQ(first,
              "[h0]\r\nnick=bob\r\nm0=*!bob@*\r\n"
              "[h1]\r\nnick=ann\r\nm0=*!ann@*.example.com\r\nc0=#a[ao]\r\n"
              "[e0]\r\nhost=*!*@*.bad.org\r\nc0=1:#b:flooding, twice: at least\r\nc1=2:#a:No reason\r\n"
              "[common fingers]\r\nfinger0=ann@example.com\r\n"
              "[list files]\r\nn0=net-list.txt\r\n"
              "[ignore list]\r\nn0=joe!*@*,CTCPS\r\nn1=joe!*@*,MSGS\r\n");
    const std::string second = restart(ignores);
    // The first load gave bob an "All Channels" entry; from then on the file stays as it is.
    EXPECT_EQ(second, restart(ignores));
    EXPECT_NE(second.find("c0=All Channels[none]\r\n"), std::string::npos);
    EXPECT_EQ(ignores.size(), 2u);

    EXPECT_EQ(book.firstFriendWith("ann!ann@x.example.com", "#a", kAccessAutoOp), kAccessAutoOp | kAccessOp);
    const auto enemy = book.enemyFor("eve!e@x.bad.org", "#a");
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->level, 2);
    EXPECT_EQ(enemy->reason, "No reason");
}

TEST_F(ListsIni, ANarrowEnemySavedBeforeAWiderOneIsKept) {
    loadEnemy(book.enemies, "*!*@*.bad.org", "#a", 1, std::nullopt);
    // The narrower mask is loaded last, so it stands first in the list and in the file. The wider
    // mask matches its text too, so a reader that compared masks as patterns could merge the two.
    loadEnemy(book.enemies, "*!*@a.bad.org", "#a", 3, "worst");
    std::vector<IgnoreRow> ignores;
    restart(ignores);
    restart(ignores);
    ASSERT_EQ(book.enemies.all().size(), 2u);
    // Also proves the order: with the wider enemy in front, its entry would answer instead.
    EXPECT_EQ(book.enemyFor("x!y@a.bad.org", "#a")->reason, "worst");
}

TEST_F(ListsIni, ReadsWhatOtherWritersLeft) {
    // Section and key names are read in any case. In "#x[op][ao]" the last brackets hold the
    // flags, so the channel is "#x[op]"; without brackets there is no access. For the first enemy,
    // "2:#a" lacks a second colon and is passed over, the empty reason after #b becomes "No
    // reason", and #c is not reached because "stop" ends the entries.
    const std::string text =
        "[H0]\nNick=ann\nm0=*!ann@*\nc0=#x[op][ao]\nc1=#plain\nc2=All Channels[v]\n"
        "[h1]\nnick=bob\nc0=#q[none]\n"
        "[e0]\nhost=*!*@*.bad.org\nc0=2:#a\nc1=1:#b:\nc2=stop\nc3=1:#c:never\n"
        "[e1]\nhost=*!*@*.BAD.org\n"
        "[e2]\nhost=*!*@x.bad.org\n"
        "[ignore list]\nn0=nocomma\nn1=joe!*@*,msgs\nn2=joe!*@*,MSGS\nn3=joe!*@*,MSGS\nn4=ann!*@*,WALLOPS\n";
    ContactBook loaded;
    const std::vector<IgnoreRow> ignores = readListSections(IniText::parse(text), loaded);

    const Friend& ann = *loaded.friends.find("ann");
    ASSERT_NE(ann.channel("#x[op]"), nullptr);
    EXPECT_EQ(ann.channel("#x[op]")->access, kAccessAutoOp | kAccessOp);
    EXPECT_EQ(ann.channel("#plain")->access, 0u);
    EXPECT_EQ(ann.channel(kAllChannels)->access, kAccessVoice);
    EXPECT_EQ(ann.channels.size(), 3u);
    EXPECT_EQ(loaded.friends.all().back().nick, "bob");

    // The mask that differs in case alone is a repeat and is dropped, while *!*@x.bad.org stays
    // although the first mask covers it.
    ASSERT_EQ(loaded.enemies.all().size(), 2u);
    const Enemy& enemy = loaded.enemies.all().front();
    ASSERT_EQ(enemy.entries.size(), 1u);
    EXPECT_EQ(enemy.entries[0].channel, "#b");
    EXPECT_EQ(enemy.entries[0].reason, "No reason");
    EXPECT_EQ(loaded.enemies.all().back().hostMask, "*!*@x.bad.org");

    // Five rows leave two: the one without a comma is skipped, the rows for joe come down to one,
    // and WALLOPS is read as type 3.
    ASSERT_EQ(ignores.size(), 2u);
    EXPECT_EQ(ignores[0].mask, "joe!*@*");
    EXPECT_EQ(ignores[0].type, 1);
    EXPECT_EQ(ignores[1].type, 3);
}

}  // namespace
}  // namespace irc::test
