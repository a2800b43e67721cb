/*
 * Runs the friend, enemy and setting commands as typed lines and checks what comes out: status
 * lines, server lines and the lists left in book. The first two tests call the flag and mask
 * helpers directly, because the commands build on them. In the rest, type() feeds a command in and
 * env hands back its output from the front of two queues, so the order of the expect calls is part
 * of what is tested. Where setup output does not matter, env.forget() drops it first. Friends,
 * Enemies and Settings are three names for one fixture.
 */
#include "command_fixture.h"
#include "irc/engine/contacts/access_letters.h"
#include "irc/engine/contacts/contact_masks.h"
#include "irc/engine/contacts/enemy_changes.h"
#include "irc/engine/protocol/mask_match.h"

namespace irc::test {
namespace {

TEST(AccessLetters, ApplyFromLeftToRight) {
    struct Case {
        std::string_view text;
        unsigned before;
        FlagStart start;
        unsigned after;
    };
    // A sign holds until the next one. "+ao-a" from 0 sets a and o, then clears a, leaving op.
    // Text without a sign falls back on start: "ao" from 0 gives nothing when removing and both
    // flags when adding, and "v" removes voice from voice plus op. The unknown letter "?" is
    // skipped and does not spoil the letters before it.
    const Case cases[] = {
        {"+ao-a", 0, FlagStart::Removing, kAccessOp},
        {"ao", 0, FlagStart::Removing, 0},
        {"ao", 0, FlagStart::Adding, kAccessAutoOp | kAccessOp},
        {"v", kAccessVoice | kAccessOp, FlagStart::Removing, kAccessOp},
        {"+n?", 0, FlagStart::Removing, kAccessInviteOnSignon},
        {"+?", 0, FlagStart::Removing, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseFriendFlags(c.text, c.before, c.start), c.after) << c.text;
    }
    // The raw number has three bits set and gives three letters. Because it does not go through
    // the constants, renumbering a flag fails here even if the cases above still pass.
    EXPECT_EQ(friendFlagsText(0x121), "aov");
    EXPECT_EQ(friendFlagsText(0), "");
}

TEST(ContactMasks, MatchTheUserTheyWereMadeFrom) {
    struct Case {
        std::string_view userHost;
        std::optional<std::string> enemyMask;
        std::optional<std::string> friendMask;
    };
    const Case cases[] = {
        {"ann@dial-12.example.com", "*!*ann@*.example.com", "*!ann@*.example.com"},
        {"ann@example.com", "*!*ann@example.com", "*!ann@example.com"},
        {"ann@10.1.2.3", "*!ann@10.1.2.*", "*!ann@10.1.2.*"},
        // An unconfirmed ident's "~" is left out, as it is of the text the masks are matched against.
        {"~ann@dial-12.example.com", "*!*ann@*.example.com", "*!ann@*.example.com"},
        {"~ann@example.com", "*!*ann@example.com", "*!ann@example.com"},
        {"~ann@10.1.2.3", "*!ann@10.1.2.*", "*!ann@10.1.2.*"},
        {"ann@localhost", std::nullopt, std::nullopt},
        {"annexample.com", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userHostMask(c.userHost), c.enemyMask) << c.userHost;
        EXPECT_EQ(friendAddMask(c.userHost).mask, c.friendMask) << c.userHost;
        // Rebuilds the nick!ident@host text that masks are compared with. The ident mark has to
        // go: "*!ann@*.example.com" needs "!" directly before "ann", so it would not match
        // "ann!~ann@dial-12.example.com".
        const std::string user = "ann!" + std::string(withoutIdentMark(c.userHost));
        // One check covers both masks, since each row of the table has either both or neither.
        if (c.enemyMask) {
            EXPECT_TRUE(matchMask(*c.enemyMask, user)) << *c.enemyMask;
            EXPECT_TRUE(matchMask(*c.friendMask, user)) << *c.friendMask;
        }
    }
    EXPECT_EQ(friendAddMask("ann@localhost").refusal, FriendMaskRefusal::BadHost);
}

using Friends = ContactCommands;

TEST_F(Friends, AreAddedWithMasksAndChannelAccess) {
    type("/addf ann *!ann@*.example.com");
    env.expectStatus("*** ann (*!ann@*.example.com) has been added to your friends list.");
    type("/addc ann #a +ao");
    env.expectStatus("*** Added #a[+ao] to ann's channel list.");
    // Without a sign the letters are added. The status line repeats them as typed, while the
    // listing further down shows (+ao) for both channels.
    type("/addc ann #b ao");
    env.expectStatus("*** Added #b[ao] to ann's channel list.");

    // Sharing one of the wanted flags is enough, and the answer is the friend's whole access on
    // the channel. Auto-op or voice is asked for, ann has auto-op and op, and both of hers come
    // back.
    EXPECT_EQ(book.firstFriendWith("ann!ann@x.example.com", "#a", kAccessAutoOp | kAccessVoice),
              kAccessAutoOp | kAccessOp);
    EXPECT_EQ(book.firstFriendWith("ann!ann@x.example.com", "#b", kAccessAutoOp), kAccessAutoOp | kAccessOp);
    // Added with a mask and no "All Channels": no access elsewhere.
    EXPECT_EQ(book.firstFriendWith("ann!ann@x.example.com", "#c", kAccessAutoOp), std::nullopt);
    EXPECT_EQ(book.firstFriendWith("bob!u@x.example.org", "#a", kAccessAutoOp), std::nullopt);

    type("/addf ann");
    env.expectStatus("*** ann is already on your friend list.");
    type("/friend ann");
    // Channels are listed newest first, so #b stands before #a.
    for (const char* line : {"*** ann:", "*** Masks for user ann:", "\t\t*!ann@*.example.com",
                             "*** Channel access for user ann:", "\t\t#b (+ao)", "\t\t#a (+ao)"}) {
        env.expectStatus(line);
    }
}

TEST_F(Friends, AddedByNickAreLookedUpUnlessAChannelKnowsThem) {
    // Gives the environment a known user and host for carl, so his mask can be made without asking
    // the server.
    env.join(kConnection, "#a", {{"carl", "carl@c.example.org"}});
    type("/addf carl");
    EXPECT_TRUE(env.nothingSent());
    env.expectStatus("*** carl (*!carl@*.example.org) has been added to your friends list.");

    type("/addf ann");
    env.expectSent("WHOIS ann\n");
    // Nothing is stored while the WHOIS is out. The friend is created by the answer, so a nick
    // that is never found leaves no half-made entry.
    EXPECT_EQ(book.friends.find("ann"), nullptr);
    // The answer is matched to the request without regard to case, and the friend gets the
    // spelling the server used.
    const WhoisOutcome outcome = book.onWhoisUser(env, kConnection, "Ann", "ann", "10.1.2.3");
    EXPECT_TRUE(outcome.answered);
    env.expectStatus("*** Ann (*!ann@10.1.2.*) has been added to your friends list.");
    ASSERT_NE(book.friends.find("ann"), nullptr);
    // A friend added by nick alone gets the "All Channels" entry, unlike one added with a mask.
    EXPECT_NE(book.friends.find("ann")->channel(kAllChannels), nullptr);
    EXPECT_TRUE(env.lookups(kConnection)->empty());
}

TEST_F(Friends, HostMaskLookupsAreQueuedOnceAndAnsweredForTheirNick) {
    // A mask of "0" makes a friend without masks, shown as "none".
    type("/addf ann 0");
    env.expectStatus("*** ann (none) has been added to your friends list.");
    type("/addh ann someone");
    // The repeated command sends its WHOIS again, but the queue keeps one entry for the pair of
    // nick and friend, so the request is held once however often it is typed.
    type("/addh ann someone");
    env.expectSent("WHOIS someone\n");
    env.expectSent("WHOIS someone\n");
    EXPECT_EQ(env.lookups(kConnection)->entries().size(), 1u);

    // An answer about another nick must leave the waiting entry alone, or the next call would find
    // nothing to complete.
    EXPECT_FALSE(book.onWhoisUser(env, kConnection, "other", "x", "y.example.org").answered);
    EXPECT_TRUE(book.onWhoisUser(env, kConnection, "someone", "s", "a.b.example.org").answered);
    // /addh takes the wider form with "*" before the ident, while /addf uses the form without it.
    // Of the host a.b.example.org the last two labels remain.
    env.expectStatus("*** Mask *!*s@*.example.org added to ann's hostmask listing.");
    EXPECT_EQ(book.friends.find("ann")->masks, std::vector<std::string>{"*!*s@*.example.org"});
}

TEST_F(Friends, AMaskForAFriendWhoWentAwayIsDropped) {
    type("/addf ann 0");
    type("/addh ann someone");
    // Removes the friend while the lookup is still waiting, so the answer has to look ann up again
    // rather than rely on her being there.
    type("/remf ann");
    env.forget();
    book.onWhoisUser(env, kConnection, "someone", "s", "example.org");
    env.expectStatus("*** ann is not on your friends list.");
    EXPECT_TRUE(env.noStatus());
    // The entry is used up even though its mask had nowhere to go.
    EXPECT_TRUE(env.lookups(kConnection)->empty());
}

TEST_F(Friends, RemovalsAndFlagChangesReportWhatIsMissing) {
    type("/addf ann *!ann@*");
    type("/addc ann #a");
    env.forget();
    // The rows run in order and build on one another: #a must outlive the flag change and go
    // before ann does, and removing ann leaves the list empty for the last row. A command that
    // printed one line too many would make the next row fail.
    const std::pair<const char*, const char*> conversation[] = {
        {"/chflag bob #a +o", "*** bob is not on your friends list."},
        {"/chflag ann #z +o", "*** ann has no channel access for #z."},
        {"/chflag ann #a", "*** Syntax: /chflag [friend] [channel] +/-[flags]"},
        {"/chflag ann #a +pv-v", "*** Mode change on friend ann \"+pv-v\""},
        {"/remh ann *!x@*", "*** *!x@* is not a valid mask for ann."},
        {"/remh ann *!ANN@*", "*** *!ANN@* removed from ann's hostmask list."},
        {"/remc ann #z", "*** ann does not have access to #z."},
        {"/remc ann #a", "*** #a removed from ann's channel access list."},
        {"/remc ann", "*** Syntax: REMC [nick] [channel]"},
        {"/remf bob", "*** bob is not in your friend list."},
        {"/remf ann", "*** ann removed from your friend list."},
        {"/friend", "*** Your friend list is currently empty."},
    };
    for (const auto& [typed, shown] : conversation) {
        // The string_view compares characters; two plain char pointers would compare addresses.
        // The check hangs on this row because it comes after "+pv-v" and before #a is removed.
        // From no access, p and v are set and v is cleared, leaving protect.
        if (std::string_view(typed) == "/remh ann *!ANN@*") {
            EXPECT_EQ(book.friends.find("ann")->channel("#a")->access, kAccessProtect);
        }
        type(typed);
        EXPECT_EQ(env.nextStatus(), shown) << typed;
    }
}

using Enemies = ContactCommands;

TEST_F(Enemies, AreKickedAtOnceExceptTheUser) {
    // Two members match the mask that follows, ann and vellouser, and the latter is the user's own
    // nick. bob has another host, and x has no known host to compare.
    env.join(kConnection, "#chan",
             {{"ann", "ann@dial.example.com"},
              {"vellouser", "me@home.example.com"},
              {"bob", "bob@b.example.org"},
              {"x", {}}});
    type("/adde *!*@*.example.com #chan 2");
    env.expectStatus("*** Added \"*!*@*.example.com\" to your enemy list.");
    env.expectStatus("*** Added \"#chan\" (level 2) to enemy host \"*!*@*.example.com\".");
    // The ban goes out before the kick, so ann cannot rejoin in between.
    env.expectSent("MODE #chan +b *!*@*.example.com\n");
    env.expectSent("KICK #chan ann :enemy (No reason)\n");
    EXPECT_TRUE(env.nothingSent());

    // The new mask is narrower, but the stored *!*@*.example.com already matches its text, so
    // /adde treats it as present.
    type("/adde *!*@dial.example.com #chan 1 go away");
    env.expectStatus("*** *!*@dial.example.com is already on your enemy list.");
    type("/adde *!*@*.bad.org #b");
    env.expectStatus("*** Syntax: ADDE [host] [channel] [level] {reason}");
}

TEST_F(Enemies, OnlyTheFirstMatchingEnemyCounts) {
    type("/adde *!*@*.bad.org #b 1 later");
    type("/adde *!eve@* #a 2 spam");
    const auto match = book.enemyFor("eve!eve@x.bad.org", "#a");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->hostMask, "*!eve@*");
    EXPECT_EQ(match->reason, "spam");
    // The newest enemy matches first and has no entry for #b, so the older one is not asked.
    EXPECT_FALSE(book.enemyFor("eve!eve@x.bad.org", "#b"));
    // joe does not match *!eve@*, so the older enemy gets its turn and its #b entry applies.
    EXPECT_TRUE(book.enemyFor("joe!j@x.bad.org", "#b"));

    const auto found = book.enemies.entryFor("eve!eve@x.bad.org", "#a");
    EXPECT_EQ(enemyJoinLines(*found->enemy, *found->entry, "#a", "eve"),
              (std::vector<std::string>{"MODE #a +b *!eve@*\n", "KICK #a eve :enemy (spam)\n"}));
}

TEST_F(Enemies, ANamedMaskWinsOverAWiderPattern) {
    loadEnemy(book.enemies, "*!*@a.bad.org", "#a", 1, std::nullopt);
    // loadEnemy stores both masks, where /adde would call the second of a covered pair already
    // present. The wider one is newer and so stands first; the commands below have to prefer an
    // exact match, or they would change the wider enemy instead.
    loadEnemy(book.enemies, "*!*@*.bad.org", "#a", 1, std::nullopt);
    type("/addechan *!*@a.bad.org #b 3 flood");
    env.expectStatus("*** Added #b at level 3 to *!*@a.bad.org's channel list.");
    type("/remechan *!*@a.bad.org #a");
    env.expectStatus("*** #a removed from *!*@a.bad.org's enemy list.");
    // The wider enemy still has its own #a, so the removal touched just the mask that was named.
    EXPECT_NE(book.enemies.findExact("*!*@*.bad.org")->entry("#a"), nullptr);
    type("/reme *!*@a.bad.org");
    env.expectStatus("*** *!*@a.bad.org removed from your enemy list.");
    ASSERT_EQ(book.enemies.all().size(), 1u);
    EXPECT_EQ(book.enemies.all().front().hostMask, "*!*@*.bad.org");

    type("/remechan *!*@*.bad.org #z");
    env.expectStatus("*** #z is not on *!*@*.bad.org's list.");
    type("/reme nobody");
    env.expectStatus("*** nobody is not in your enemy list.");
}

TEST_F(Enemies, AreListedWithTheirChannels) {
    type("/enemy");
    env.expectStatus("*** Your enemy list is currently empty.");
    type("/adde *!*@*.bad.org #a 2");
    env.forget();
    type("/enemy");
    for (const char* line : {"*** *!*@*.bad.org:", "*** Channel list for host *!*@*.bad.org:",
                             "\t\tChannel\tLevel\tReason", "\t\t#a\t2\tNo reason"}) {
        env.expectStatus(line);
    }
}

using Settings = ContactCommands;

TEST_F(Settings, AutoRejoinAndChatOffers) {
    type("/arej");
    env.expectStatus("*** Auto-rejoin on kick is currently off.");
    type("/arej ON");
    env.expectStatus("*** Auto-rejoin on kick set to on.");
    EXPECT_EQ(env.settings["AUTO_REJOIN"], 1);
    // Any case of "on" switches the setting on; another word, even "yes", switches it off.
    type("/arej yes");
    env.expectStatus("*** Auto-rejoin on kick set to off.");
    EXPECT_EQ(env.settings["AUTO_REJOIN"], 0);

    type("/creq Auto");
    env.expectStatus("*** DCC CHATs will be automatically accepted.");
    type("/ereq ignore");
    env.expectStatus("*** DCC ECHATs will be ignored.");
    // Text that is not one of the known choices changes nothing and prints nothing. CREQ therefore
    // keeps the 2 that "Auto" gave it, and EREQ the 3 from "ignore".
    type("/creq ask me");
    EXPECT_TRUE(env.noStatus());
    EXPECT_EQ(env.settings["CREQ"], 2);
    EXPECT_EQ(env.settings["EREQ"], 3);
}

}  // namespace
}  // namespace irc::test
