/*
 * Follows a watched nick through sign-on, change of user, sign-off and removal, on both kinds of
 * connection. On an ISON connection presence comes from polling: a reply that names the nick leads
 * to a WHOIS, and its answer is held against the entry's masks. A WATCH connection is told about
 * the nick at once and its sign-on message already carries user and host. Each connection has its
 * own entry for a nick, next to one global entry shared by all. The tests check the status lines,
 * the server lines and the last contact report.
 */
#include "command_fixture.h"
#include "irc/engine/contacts/access_letters.h"

namespace irc::test {
namespace {

class Notify : public ContactCommands {
protected:
    static constexpr int kWatchConnection = 2;

    /// The poll, the ISON reply naming the nick, and the engine's own WHOIS answered.
    void signOnByIson(std::string_view user, std::string_view host) {
        book.notify.sendIson(env, kConnection);
        env.expectSent("ISON bob\n");
        // With true as the last argument the reply alone does not count as a sign-on: the WHOIS
        // has to show who holds the nick. With false the nick is taken as online straight away.
        book.notify.processIsonReply(env, kConnection, "bob\n", true);
        env.expectSent("WHOIS bob\n");
        EXPECT_TRUE(book.onWhoisUser(env, kConnection, "bob", user, host).answered);
    }

    // Looks the entry up afresh on each call, so it shows the current state. bob must be on that
    // connection's list, as the result is dereferenced unchecked.
    const NotifyEntry& bob(int connectionId = kConnection) {
        return *book.notify.findNotify("bob", connectionId);
    }
};

TEST_F(Notify, IsonSignonIsConfirmedByAWhoisAndASignoffForgetsTheUser) {
    type("/nadd bob");
    env.expectStatus("bob added to your notification list.");
    // A nick added without a mask gets *!*@*, which fits any user, so a sign-on by that nick is
    // always confirmed.
    EXPECT_EQ(bob().contactText, "bob:1:*!*@*");
    EXPECT_TRUE(env.nothingSent());

    signOnByIson("u", "h.example.com");
    env.expectStatus("*** Signon by bob (bob!u@h.example.com, Mask: *!*@*) detected");
    ASSERT_EQ(env.reports.size(), 1u);
    EXPECT_EQ(env.reports[0].state, ContactState::Online);
    EXPECT_EQ(env.reports[0].tooltip, "Online on irc.example.net as bob!u@h.example.com");
    EXPECT_EQ(env.reports[0].contactText, "bob:1:*!*@*");

    // Still there: nothing changes, and no further lookup.
    book.notify.processIsonReply(env, kConnection, "BOB", true);
    EXPECT_TRUE(env.nothingSent());
    EXPECT_TRUE(env.noStatus());

    // An empty reply means that none of the polled nicks is online.
    book.notify.processIsonReply(env, kConnection, "", true);
    env.expectStatus("*** Signoff by bob detected");
    ASSERT_EQ(env.reports.size(), 2u);
    EXPECT_EQ(env.reports[1].state, ContactState::Offline);
    EXPECT_EQ(env.reports[1].tooltip, "bob: Offline User\r\nLast Seen On: Sun Sep  9 01:46:40 2001");
    EXPECT_FALSE(bob().online);
    // The user seen must be forgotten here, or the next person to take the nick would be judged by
    // the old user and host.
    EXPECT_FALSE(bob().seenMask);
}

TEST_F(Notify, TheNextHolderOfTheNickIsJudgedByTheirOwnMask) {
    type("/nadd bob *!u@*.example.com");
    book.friends.load("bob").masks.push_back("*!u@*.example.com");
    // Turns the entry that load() made for the new friend into one for #a with the invite flag, so
    // a confirmed sign-on has something to act on.
    book.friends.find("bob")->channels.front().access = kAccessInviteOnSignon;
    book.friends.find("bob")->channels.front().channel = "#a";
    env.join(kConnection, "#a");
    env.forget();

    signOnByIson("u", "h.example.com");
    env.expectStatus("*** Signon by bob (bob!u@h.example.com, Mask: *!u@*.example.com) detected");
    env.expectStatus("*** User \"bob\" has modes +n for channel \"#a\".");
    env.expectSent("INVITE bob #a\n");

    book.notify.processIsonReply(env, kConnection, "", true);
    env.expectStatus("*** Signoff by bob detected");

    // Another user takes the nick. A second WHOIS is sent, the answer does not fit
    // *!u@*.example.com, and so the state is Maybe and no invite goes out.
    signOnByIson("impostor", "elsewhere.example.org");
    env.expectStatus("*** Possible signon by bob (Mask: bob!impostor@elsewhere.example.org) detected.");
    EXPECT_TRUE(env.nothingSent());
    EXPECT_EQ(env.reports.back().state, ContactState::Maybe);
    EXPECT_EQ(env.reports.back().tooltip, "Online as bob!impostor@elsewhere.example.org");
}

TEST_F(Notify, AMaskAddedLaterConfirmsAPossibleSignonAndRemovingItUndoesThat) {
    type("/nadd bob *!u@*.example.com");
    env.forget();
    signOnByIson("z", "other.example.org");
    env.expectStatus("*** Possible signon by bob (Mask: bob!z@other.example.org) detected.");

    // The user from the earlier WHOIS is still remembered, so the new mask is tried on it at once,
    // without another lookup. The sign-on line comes before the line that reports the mask.
    type("/nadd bob *!z@*");
    // The contact list heard of bob once, when he was first added, though not yet online.
    EXPECT_EQ(env.announced, std::vector<std::string>{"bob:1:*!u@*.example.com"});
    env.expectStatus("*** Signon by bob (bob!z@other.example.org, Mask: *!z@*) detected");
    env.expectStatus("*** Mask \"*!z@*\" added to nickname \"bob\"");
    EXPECT_EQ(env.reports.back().state, ContactState::Online);
    env.expectStatus("bob added to your notification list.");

    type("/nrem bob *!z@*");
    env.expectStatus("*** Mask \"*!z@*\" removed from nickname \"bob\"");
    env.expectStatus("*** Possible signon by bob (Mask: bob!z@other.example.org) detected.");
    type("/nrem bob *!nope@*");
    env.expectStatus("*** Mask \"*!nope@*\" does not exist for nickname \"bob\"");
}

TEST_F(Notify, WithoutMasksAPresentNickIsOnlineAndStaysSo) {
    type("/nadd bob *!u@*.example.com");
    env.forget();
    // The entry's mask plays no part here and no WHOIS is sent, so the tooltip can name the server
    // but no user.
    book.notify.processIsonReply(env, kConnection, "bob", false);
    env.expectStatus("*** Signon by bob detected");
    EXPECT_EQ(env.reports.back().tooltip, "Online on irc.example.net");
    // Further polls must not announce the same nick again.
    for (int poll = 0; poll < 3; ++poll) {
        book.notify.processIsonReply(env, kConnection, "bob", false);
    }
    EXPECT_TRUE(env.noStatus());
    EXPECT_TRUE(bob().online);
}

TEST_F(Notify, WatchServersAreToldAtOnce) {
    env.addConnection(kWatchConnection, "watch.example.net", true);
    type("/nadd bob", kWatchConnection);
    env.expectSent("WATCH +bob\n");
    book.notify.sendIson(env, kWatchConnection);
    // On a WATCH connection the poll asks for the server's own list instead of sending ISON.
    env.expectSent("WATCH l\n");

    book.notify.notifyWatchOn(env, kWatchConnection, "bob", "u", "h.example.com");
    // This line is left over from the /nadd above and has to be taken before the sign-on.
    env.expectStatus("bob added to your notification list.");
    env.expectStatus("*** Signon by bob (bob!u@h.example.com, Mask: *!*@*) detected");
    book.notify.notifyWatchOff(env, kWatchConnection, "bob");
    // Ends in a full stop, unlike the sign-off line that a poll prints.
    env.expectStatus("*** Signoff by bob detected.");
    EXPECT_FALSE(bob(kWatchConnection).seenMask);

    type("/nrem bob", kWatchConnection);
    env.expectStatus("*** \"bob\" removed from your notification list.");
    env.expectSent("WATCH -bob\n");
    // The host keeps the contact.
    EXPECT_NE(book.notify.findGlobalNotify("bob"), nullptr);

    type("/nadd bob", kWatchConnection);
    env.forget();
    type("/notify -", kWatchConnection);
    env.expectStatus("*** Notify list cleared.");
    env.expectSent("WATCH c\n");
}

TEST_F(Notify, ANickOnlineOnTwoConnectionsShowsBoth) {
    env.addConnection(kWatchConnection, "watch.example.net", true);
    type("/nadd bob");
    type("/nadd bob", kWatchConnection);
    book.notify.notifyWatchOn(env, kWatchConnection, "bob", "u", "h.example.com");
    env.forget();
    signOnByIson("u", "h.example.com");
    // One line for each connection where bob is online, joined by a line break, with the polled
    // connection first although he was seen on the other one earlier.
    EXPECT_EQ(env.reports.back().tooltip,
              "Online on irc.example.net as bob!u@h.example.com\r\nOnline on watch.example.net as "
              "bob!u@h.example.com");

    book.notify.processIsonReply(env, kConnection, "", true);
    // The state follows the connection that lost him, while the tooltip goes on to list the server
    // where he is still online.
    EXPECT_EQ(env.reports.back().state, ContactState::Offline);
    EXPECT_EQ(env.reports.back().tooltip, "Online on watch.example.net as bob!u@h.example.com");
}

TEST_F(Notify, AddedNicksAreSharedThroughTheGlobalEntry) {
    type("/nadd bob *!u@*.example.com");
    type("/nadd bob *!v@*");
    const GlobalNotifyEntry* global = book.notify.findGlobalNotify("bob");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(book.notify.globals().size(), 1u);
    // Both commands end up in one global entry, newest mask first, and its contact text carries
    // the first mask: "bob:1:*!v@*".
    EXPECT_EQ(global->masks, (std::vector<std::string>{"*!v@*", "*!u@*.example.com"}));
    EXPECT_EQ(global->contactText, "bob:1:*!v@*");

    env.addConnection(kWatchConnection, "watch.example.net", true);
    // Gives the new connection its own entry with the same masks. The server hears of it through
    // watchAll() below.
    book.notify.copyGlobals(kWatchConnection);
    EXPECT_EQ(bob(kWatchConnection).masks, global->masks);
    env.forget();
    book.notify.watchAll(env, kWatchConnection);
    env.expectSent("WATCH +bob\n");

    // Repeating the nick without a mask reports its state and leaves both masks as they were,
    // which the listing confirms.
    type("/nadd bob");
    env.expectStatus("*** bob is already on your notification list, and is currently not online");
    env.expectStatus("bob added to your notification list.");
    type("/nlist");
    for (const char* line :
         {"bob:", "\t*!v@*", "\t*!u@*.example.com", "bob:", "\t*!v@*", "\t*!u@*.example.com"}) {
        env.expectStatus(line);
    }
}

}  // namespace
}  // namespace irc::test
