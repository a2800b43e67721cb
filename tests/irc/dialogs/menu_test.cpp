// The context menus: what each kind shows when it opens, the callback's ownership rules, and what
// the chosen commands send.

#include "dialog_conversation.h"

#include "irc/dialogs/framework/connection_choices.h"
#include "irc/dialogs/menus/ban_mask.h"
#include "irc/dialogs/prompt/send_message.h"

namespace irc::dialogs::testing {
namespace {

/// "text" for an item, "-" for a separator, "text{...}" for a submenu.
std::string shape(const sdk::MenuNode* chain) {
    std::string out;
    for (const sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        // The comma goes before every entry but the first. Texts are not escaped, so the single
        // item "Kick, (why)" looks like two in the expected strings.
        if (!out.empty()) {
            out += ",";
        }
        if (node->kind == sdk::MenuKind::separator) {
            out += "-";
        } else {
            out += node->text;
            // A submenu's children form a chain of their own, so the same function writes them:
            // "Set Status{Set Away...,Set Back}".
            if (node->kind == sdk::MenuKind::submenu) {
                out += "{" + shape(node->children) + "}";
            }
        }
    }
    return out;
}

class Menus : public DialogConversation {
protected:
    /// Opens the menu of a root as the owner would and returns its shape; the chain is given back.
    std::string open(const MenuAttach& attach) {
        sdk::MenuNode* root = makeMenuRoot(attach);
        auto* chain =
            reinterpret_cast<sdk::MenuNode*>(root->callback(-1, 0, sdk::kMenuOpen, root, root->data));
        // The shape has to be read before the finish call, which hands the chain back to the menu
        // code. After that the nodes must not be touched.
        const std::string result = shape(chain);
        root->callback(-1, 0, sdk::kMenuOpenFinish, chain, nullptr);
        // menuFree() on the original root leaves its data alone, so the data is deleted here, and
        // before the root that holds the pointer to it.
        delete static_cast<MenuItemData*>(root->data);
        sdk::menuFree(root);
        return result;
    }
    // The member menu of bob in #test. What it shows depends on the channel record and the user's
    // rights at the moment it is opened, so the tests call it again after each change.
    std::string memberMenu(int id) {
        return open(
            MenuAttach{.connectionId = id, .name = "bob", .kind = MenuKind::Member, .extra = "#test"});
    }
};

// No connection is made in this test, so id 7 belongs to none, and the console and channel menus
// still open in full.
TEST_F(Menus, ConsoleAndChannelMenusNeedNoCondition) {
    EXPECT_EQ(open(MenuAttach{.connectionId = 7, .name = "Console", .kind = MenuKind::Console}),
              "Disconnect,Reconnect,Set Status{Set Away...,Set Back},Join Channel...,"
              "Display{List Users,Message of the Day,Time},"
              "Misc{Whois...,Query...,Change Nickname...,List Channels}");
    EXPECT_EQ(open(MenuAttach{.connectionId = 7, .name = "#a", .kind = MenuKind::Channel}),
              "Channel Manager...");
    // A menu without entries is written as an empty string, since shape() gives "" for a null
    // chain.
    EXPECT_EQ(open(MenuAttach{.connectionId = 7, .kind = MenuKind::Detach}), "");
}

TEST_F(Menus, MemberMenuShowsControlOnlyToOperators) {
    const int id = connect();
    EXPECT_EQ(memberMenu(id), "") << "no channel record yet";
    join("#test", {"~abcdefghijkl a.b.example.com hub bob H :0 Bob"});
    const std::string plain =
        "Whois,Idle Whois,Query,-,Add to Contact List...,-,CTCP{Ping,Time,Version},DCC{Send,Chat,Echat}";
    EXPECT_EQ(memberMenu(id), plain);

    // The mode change makes the user a channel operator. The next opening has to show Control, so
    // the rights are looked up on each opening and not kept from the one before.
    send(":ChanServ!s@services. MODE #test +o vellouser");
    EXPECT_EQ(memberMenu(id),
              "Whois,Idle Whois,Query,-,Add to Contact List...,-,"
              "Control{Ignore,Unignore,Op,Deop,Voice,Devoice,Kick,Kick, (why),Ban,Ban, Kick},"
              "CTCP{Ping,Time,Version},DCC{Send,Chat,Echat}");
    send(":ChanServ!s@services. MODE #test -o vellouser");
    EXPECT_EQ(memberMenu(id), plain);
    // An IRC operator controls every channel.
    send(":hub 381 vellouser :You are now an IRC operator");
    // Channel operator status was taken away in the step before, so the Control submenu found here
    // can only come from the 381 reply.
    EXPECT_NE(memberMenu(id).find("Control{"), std::string::npos);
}

TEST_F(Menus, QueryAndContactMenusDependOnWhatTheEngineKnows) {
    const int id = connect();
    const MenuAttach query{.connectionId = id, .name = "ann", .kind = MenuKind::Query};
    EXPECT_EQ(open(query),
              "Whois,Idle Whois,Ignore,CTCP{Ping,Time,Version},DCC{Send,Chat,Echat},-,"
              "Add to Contact List...");
    // A nick the user follows is not offered again.
    contacts.notify.newGlobalNotify("ann");
    // The new entry is global. Copying it to this connection comes before the menu is opened
    // again, and that menu no longer offers "Add to Contact List...".
    contacts.notify.copyGlobals(id);
    EXPECT_EQ(open(query), "Whois,Idle Whois,Ignore,CTCP{Ping,Time,Version},DCC{Send,Chat,Echat}");
    // A query menu of a connection that has been closed opens empty.
    EXPECT_EQ(open(MenuAttach{.connectionId = id + 5, .name = "ann", .kind = MenuKind::QueryActions}), "");

    // A contact is named by three parts with colons between them, the nick first. "ann:1:*!*@*"
    // gives a menu, while "ann:1" lacks the third part and opens empty.
    EXPECT_EQ(
        open(MenuAttach{.connectionId = kNoConnection, .name = "ann:1:*!*@*", .kind = MenuKind::Contact}),
        "Send Message...");
    EXPECT_EQ(open(MenuAttach{.connectionId = kNoConnection, .name = "ann:1", .kind = MenuKind::Contact}),
              "");
}

TEST_F(Menus, EachDatumIsFreedOnceWhateverTheOwnerReports) {
    // The owner keeps a copy of the root; it reports "menu-destroy" for that copy and for each entry
    // of its copies of returned chains. Leaks or double frees show under the sanitizers.
    sdk::MenuNode* root =
        makeMenuRoot(MenuAttach{.connectionId = 1, .name = "Console", .kind = MenuKind::Console});
    sdk::MenuNode* kept = sdk::menuCopy(root);
    // Freeing the original must leave the copy usable, since every opening below goes through the
    // copy's callback and data.
    sdk::menuFree(root);
    // Many rounds of open, copy, free and finish, so that a datum leaked or freed twice in one
    // round adds up.
    for (int i = 0; i < 1000; ++i) {
        auto* chain =
            reinterpret_cast<sdk::MenuNode*>(kept->callback(-1, 0, sdk::kMenuOpen, kept, kept->data));
        ASSERT_NE(chain, nullptr);
        sdk::menuFree(sdk::menuCopy(chain));  // the owner's own copy, reporting each entry
        kept->callback(-1, 0, sdk::kMenuOpenFinish, chain, nullptr);
    }
    sdk::menuFree(kept);  // "menu-destroy" of the root frees its data
}

// In the first case the long user name becomes "*" and its last nine characters, and the host
// keeps its last two parts. "ann" gains a leading "*" while "~ann" stays as it is. A numeric
// address has only its last number replaced. A host without a dot and a text without "@" give no
// mask.
TEST(BanMask, BuildsTheMaskFromTheAddressAsTheServerSentIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"~abcdefghijkl@a.b.example.com", "*!*defghijkl@*.example.com"},
        {"ann@example.com", "*!*ann@*example.com"},
        {"~ann@10.1.2.3", "*!~ann@10.1.2.*"},
        {"ann@localhost", ""},
        {"no-at-sign", ""},
    };
    for (const auto& [address, mask] : cases) {
        // An address that yields no mask is compared as an empty string, which is why the last two
        // cases expect "".
        EXPECT_EQ(menuBanMask(address).value_or(""), mask) << address;
    }
}

// Runs menu commands against a connection that has joined #test with two members: bob under a host
// name and num under a numeric address.
class MenuCommands : public DialogConversation {
protected:
    void SetUp() override {
        id = connect();
        join("#test", {"~abcdefghijkl a.b.example.com hub bob H :0 Bob", "~n 10.0.0.7 hub num H :0 Num"});
        // Moves the reading position past everything sent while connecting and joining, so that
        // the checks see only the lines of the command under test.
        read = network.sockets[socket].sent.size();
    }
    int id = 0;
};

// The mask comes from the address the channel holds for the member. The ban is sent before the
// kick, so a kicked member cannot rejoin in between.
TEST_F(MenuCommands, BanKickBuildsTheBanFromTheMembersAddress) {
    choose(id, kCmdBanKick, "bob", "#test");
    expect("MODE #test +b *!*defghijkl@*.example.com");
    expect("KICK #test bob :jerk");
    choose(id, kCmdBan, "num", "#test");
    expect("MODE #test +b *!~n@10.0.0.*");
    // A member whose address is unknown is neither banned nor kicked.
    choose(id, kCmdBanKick, "stranger", "#test");
    expectNothing();
}

// Each command is run with the same nick and channel, though LUSERS, MOTD and AWAY use neither.
// AWAY without a text is how IRC marks a user as back. The idle whois names the nick twice, which
// sends the question on to that user's own server, where the idle time is known.
TEST_F(MenuCommands, SendTheirLinesToTheConnection) {
    const std::pair<int, const char*> cases[] = {
        {kCmdListUsers, "LUSERS"},
        {kCmdMotd, "MOTD"},
        {kCmdOp, "MODE #test +o bob"},
        {kCmdDevoice, "MODE #test -v bob"},
        {kCmdKick, "KICK #test bob :jerk"},
        {kCmdMemberWhois, "WHOIS bob"},
        {kCmdMemberIdleWhois, "WHOIS bob bob"},
        {kCmdSetBack, "AWAY"},
    };
    for (const auto& [command, line] : cases) {
        choose(id, command, "bob", "#test");
        expect(line);
    }
    // A command for a connection that has gone does nothing.
    choose(id + 9, kCmdMotd, "bob", "#test");
    expectNothing();
}

TEST_F(MenuCommands, OpenPromptsAndDialogs) {
    choose(id, kCmdJoinChannel, "Console");
    // Two kick prompts for different members are asked for in a row. Each must keep its own nick,
    // so the third prompt is checked for num.
    choose(id, kCmdKickWhy, "bob", "#test");
    choose(id, kCmdKickWhy, "num", "#test");
    choose(id, kCmdChannelManager, "#test");
    choose(id, kCmdListChannels, "Console");
    ASSERT_EQ(port.prompts.size(), 3u);
    EXPECT_EQ(port.prompts[0].kind, PromptKind::JoinChannel);
    EXPECT_EQ(port.prompts[0].connectionId, id);
    EXPECT_EQ(port.prompts[2].kind, PromptKind::KickReason);
    EXPECT_EQ(port.prompts[2].channel, "#test");
    EXPECT_EQ(port.prompts[2].nick, "num");
    ASSERT_EQ(port.managers.size(), 1u);
    EXPECT_EQ(port.managers[0].second, "#test");
    EXPECT_EQ(port.channelLists, 1);
}

TEST_F(MenuCommands, IgnoreAndUnignoreAMember) {
    choose(id, kCmdMemberIgnore, "bob", "#test");
    EXPECT_TRUE(host.showedStatus("*** bob added to the ignore list."));
    // The entry is a mask made from the nick alone, bob!*@*, and not from the address known for
    // the member. Unignore has to build the same mask to find it again.
    EXPECT_TRUE(engine.withState([](EngineState& s) { return s.ignores.contains("bob!*@*", 0); }));
    choose(id, kCmdMemberUnignore, "bob", "#test");
    EXPECT_FALSE(engine.withState([](EngineState& s) { return s.ignores.contains("bob!*@*", 0); }));
}

TEST_F(MenuCommands, AddToContactListOncePerNick) {
    choose(id, kCmdMemberAddContact, "bob", "#test");
    ASSERT_EQ(port.contactsAdded.size(), 1u);
    EXPECT_EQ(port.contactsAdded[0].second, "bob:1:*!*@*");
    // The port only records the request to add a contact, so the test puts bob on the notify list
    // itself. The second command then shows the error and adds nothing.
    contacts.notify.newGlobalNotify("bob");
    contacts.notify.copyGlobals(id);
    choose(id, kCmdMemberAddContact, "bob", "#test");
    EXPECT_EQ(port.messageBoxes,
              std::vector<std::string>{"Add Contact Error: Add Contact Error: Contact Already Exists!"});
}

// Goes through the outcomes in turn: no connection, a connection where ann is offline, one where
// she is online, a window already open, and two connections. The steps build on each other, so
// their order matters.
TEST_F(DialogConversation, SendMessageFindsTheConnectionOfTheContact) {
    auto sendMessage = [&] {
        menus.run(
            MenuCommand{.connectionId = kNoConnection, .command = kCmdSendMessage, .name = "ann:1:*!*@*"});
        settle(2);
    };
    sendMessage();
    EXPECT_EQ(port.messageBoxes,
              std::vector<std::string>{"User offline: User offline: You're not connected to IRC!"});

    const int first = connect();
    contacts.notify.newGlobalNotify("ann");
    contacts.notify.copyGlobals(first);
    sendMessage();
    EXPECT_EQ(port.messageBoxes.back(), "Buddy Offline: Buddy Offline: User is not online.");
    // Presence is set directly in the notify entry, with no reply from the server played for it.
    contacts.notify.findNotify("ann", first)->online = true;
    sendMessage();
    ASSERT_EQ(host.queries.size(), 1u);
    EXPECT_EQ(host.queries[0].nick, "ann");
    // A second use raises the same window.
    sendMessage();
    EXPECT_EQ(host.queries.size(), 1u);
    // The number before nextWindowId is the last window id given out, which is that of ann's query
    // window.
    EXPECT_EQ(port.focused, std::vector<int>{host.nextWindowId - 1});

    connect("two.example.net");
    // With two connections the command asks which one to use, although the test has marked ann
    // online on the first one only.
    sendMessage();
    EXPECT_EQ(port.chosen, std::vector<std::string>{"ann"});
    const std::vector<ConnectionChoice> choices =
        engine.withState([](EngineState& s) { return connectionChoices(s, ChoiceName::Host); });
    ASSERT_EQ(choices.size(), 2u);
    // The newest connection comes first in the choices. The hosts differ, so each text is the host
    // alone with no nick added.
    EXPECT_EQ(choices[0].text, "two.example.net");
    EXPECT_EQ(choices[1], (ConnectionChoice{first, "irc.example.net"}));
}

TEST_F(DialogConversation, TwoConnectionsToOneServerAreTwoChoicesAndTheChosenOneOpensTheQuery) {
    const int first = connect();
    // Calls the base version because this session gets another nick. The welcome, the end of the
    // MOTD and the wait for the first MODE line are therefore played here by hand.
    BasicConversation::connect("irc.example.net", "vellouser");
    send(":hub.example.net 001 velloback :Welcome");
    send(":hub.example.net 376 velloback :End of MOTD");
    ASSERT_TRUE(skipTo("MODE velloback +i"));
    const int second = connectionId();
    ASSERT_NE(first, second);
    // Both connections are given the same server name, so that the choices by server name clash
    // just as those by host do.
    for (const int id : {first, second}) {
        engine.withState([&](EngineState& s) { s.connections.find(id)->serverName = "hub.example.net"; });
    }
    auto choices = [&](ChoiceName name) {
        return engine.withState([&](EngineState& s) { return connectionChoices(s, name); });
    };
    // The texts would be the same, so each gets its nick in brackets. Without it the two lines
    // could not be told apart.
    EXPECT_EQ(choices(ChoiceName::Host),
              (std::vector<ConnectionChoice>{{second, "irc.example.net (velloback)"},
                                             {first, "irc.example.net (vellouser)"}}));
    EXPECT_EQ(choices(ChoiceName::ServerName),
              (std::vector<ConnectionChoice>{{second, "hub.example.net (velloback)"},
                                             {first, "hub.example.net (vellouser)"}}));

    contacts.notify.newGlobalNotify("ann");
    // ann is made online on both connections, so that either choice can open a query and only the
    // chosen id decides which.
    for (const int id : {first, second}) {
        contacts.notify.copyGlobals(id);
        contacts.notify.findNotify("ann", id)->online = true;
    }
    menus.sendMessageFrom(first, "ann");
    settle(2);
    ASSERT_EQ(host.queries.size(), 1u);
    EXPECT_EQ(host.queries[0].connectionId, first) << "the line chosen, not the first of its host";
    // A query belongs to one connection, so ann's window on the first is not raised in its place
    // and a second one opens.
    menus.sendMessageFrom(second, "ann");
    settle(2);
    ASSERT_EQ(host.queries.size(), 2u);
    EXPECT_EQ(host.queries[1].connectionId, second);
}

}  // namespace
}  // namespace irc::dialogs::testing
