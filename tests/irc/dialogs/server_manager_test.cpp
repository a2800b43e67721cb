// The Server Manager's decisions: button 3's checks and stores, "Create and Connect" reaching a
// server with its password and perform commands, and the editors' entries.

#include "dialog_conversation.h"

#include "irc/dialogs/server_manager/server_rules.h"

namespace irc::dialogs::testing {
namespace {

// Exercises the Server Manager's decisions without its windows. form() and editor() supply
// complete input, a test changes the field it is about, and with() runs the rule on the engine's
// state. Tests that connect then call settle() and read the newest simulated socket.
class ServerManagerRules : public EngineConversation {
protected:
    // A form that passes every check when given a real host. Its create member stays at the
    // default, which connects; the save test turns it off.
    ServerManagerForm form(std::string server) {
        return ServerManagerForm{.identity = {.nickname = "ann",
                                              .alternate = "ann_",
                                              .userInformation = "Ann Example",
                                              .username = "annu",
                                              .identUserId = "annu",
                                              .identSystem = "UNIX",
                                              .identPort = "113"},
                                 .server = std::move(server)};
    }
    // A complete editor page. The country is free text that the rules map to a region, and the
    // password is what a later connection sends as PASS.
    ServerEditorForm editor(std::string host, std::string country = "europe") {
        return ServerEditorForm{.description = "Example: EU",
                                .host = std::move(host),
                                .country = std::move(country),
                                .port = "6697",
                                .group = "Example",
                                .password = "sesame"};
    }
    // Returns whatever the work returns, by value, so a check can be carried out of the state
    // callback and compared outside it.
    template <class Work>
    auto with(Work work) {
        return engine.withState(work);
    }
};

TEST_F(ServerManagerRules, ButtonThreeChecksTheFieldsInOrder) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*spoil)(ServerManagerForm&);
        ServerManagerCheck check;
    };
    // One field is spoilt in each row and the rest stay valid, so the check that comes back must
    // belong to that field. The "-" row shows that the placeholder is refused separately from an
    // empty server.
    const Case cases[] = {
        {"no nickname", [](ServerManagerForm& f) { f.identity.nickname.clear(); },
         ServerManagerCheck::NoNickname},
        {"no user information", [](ServerManagerForm& f) { f.identity.userInformation.clear(); },
         ServerManagerCheck::NoUserInformation},
        {"no username", [](ServerManagerForm& f) { f.identity.username.clear(); },
         ServerManagerCheck::NoUsername},
        {"no server", [](ServerManagerForm& f) { f.server.clear(); }, ServerManagerCheck::NoServer},
        {"the placeholder", [](ServerManagerForm& f) { f.server = "-"; },
         ServerManagerCheck::NoServerSelected},
    };
    for (const Case& c : cases) {
        ServerManagerForm spoilt = form("irc.example.net");
        c.spoil(spoilt);
        EXPECT_EQ(with([&](EngineState& state) { return applyServerManager(state, spoilt).check; }), c.check)
            << c.what;
    }
    EXPECT_STREQ(checkText(ServerManagerCheck::NoNickname), "Please enter a nickname!");
    EXPECT_TRUE(network.sockets.empty()) << "a refused form connects nowhere";
}

TEST_F(ServerManagerRules, CreateAndConnectRegistersWithThePasswordAndPerformsAfterTheMotd) {
    // A very long last command, to show that the text is neither cut when stored nor when shown
    // again.
    const std::string perform(3000, 'x');
    // The entry must exist before the form is applied: the form carries no password, so "sesame"
    // can come only from here.
    with([&](EngineState& state) {
        EXPECT_EQ(addServerFromEditor(state, editor("irc.example.net")).check, ServerEditorCheck::Ok);
    });
    ServerManagerForm filled = form("irc.example.net");
    // One command a line on the page, as the user types them.
    filled.perform = {.enabled = true, .commands = "/join #velloran\r\n/msg ann hello\r\n\r\n" + perform};
    const ServerManagerOutcome outcome =
        with([&](EngineState& state) { return applyServerManager(state, filled); });
    ASSERT_EQ(outcome.check, ServerManagerCheck::Ok);
    EXPECT_EQ(outcome.connectedProfile, "irc.example.net");
    with([&](EngineState& state) {
        ServerEntry* entry = state.servers.find("irc.example.net");
        ASSERT_NE(entry, nullptr);
        // Line breaks become semicolons, and the blank line before the long command leaves no
        // empty command: "\r\n\r\n" ends up as a single ";".
        EXPECT_EQ(entry->perform, "/join #velloran;/msg ann hello;" + perform)
            << "kept whole, on one line of lists.ini";
        // The view turns each semicolon back into a line break. The blank line was dropped on
        // storing, so it does not return.
        EXPECT_EQ(viewOf(*entry).commands, "/join #velloran\r\n/msg ann hello\r\n" + perform);
        EXPECT_EQ(entry->nick, "ann");
        EXPECT_EQ(*state.settings.getString(Var::Gecos), "Ann Example");
        // The profile made for the connection takes its group from the server's entry.
        EXPECT_EQ(state.profiles.find("irc.example.net")->group, "Example");
    });
    settle();
    ASSERT_FALSE(network.sockets.empty());
    // Sockets are kept by ascending key, and the last one is the connection just opened. Reading
    // restarts at 0 because the registration lines have already been sent.
    socket = network.sockets.rbegin()->first;
    read = 0;
    EXPECT_TRUE(skipTo("PASS sesame"));
    EXPECT_TRUE(skipTo("NICK ann"));
    send(":hub.example.net 001 ann :Welcome");
    // 376 ends the message of the day, and the stored commands run after it. They leave in their
    // stored order, with /msg turned into PRIVMSG.
    send(":hub.example.net 376 ann :End of MOTD");
    EXPECT_TRUE(skipTo("JOIN #velloran"));
    expect("PRIVMSG ann :hello");
}

TEST_F(ServerManagerRules, CreateAndConnectOpensAServerOnceAndReconnectsTheConnectionThatLostIt) {
    // Connections and sockets are counted apart, because a reconnect adds a socket but must not
    // add a connection.
    const auto connectionCount = [&] {
        return with([](EngineState& state) { return state.connections.all().size(); });
    };
    // No editor entry was made for this host; naming it in the form is enough to connect.
    const ServerManagerForm filled = form("irc.example.net");
    ASSERT_EQ(with([&](EngineState& state) { return applyServerManager(state, filled).check; }),
              ServerManagerCheck::Ok);
    settle();
    ASSERT_EQ(network.sockets.size(), 1u);
    socket = network.sockets.rbegin()->first;
    read = 0;
    EXPECT_TRUE(skipTo("NICK ann"));
    // Asked again while it is connected: the same connection, no second one.
    with([&](EngineState& state) { applyServerManager(state, filled); });
    settle();
    EXPECT_EQ(network.sockets.size(), 1u);
    EXPECT_EQ(connectionCount(), 1u);
    // The server drops the link: the connection it had reconnects in its own console.
    server.close();
    with([&](EngineState& state) { applyServerManager(state, filled); });
    settle();
    EXPECT_EQ(connectionCount(), 1u);
    // The closed socket stays in the table, so the reconnect makes two sockets for one connection.
    ASSERT_EQ(network.sockets.size(), 2u);
    socket = network.sockets.rbegin()->first;
    read = 0;
    EXPECT_TRUE(skipTo("NICK ann"));
}

/// Records what the identd page asks of the identd server.
struct RecordingIdentd final : IdentService {
    std::vector<std::uint16_t> starts;
    int stops = 0;
    // Keeps just the port, the one part of the request that the test compares.
    void start(const IdentStart& start) override { starts.push_back(start.port); }
    void stop() override { ++stops; }
};

TEST_F(ServerManagerRules, TheIdentdServerServesThePortJustStored) {
    RecordingIdentd identd;
    engine.setIdentService(identd);
    // Only the identity part is used, so the placeholder server is never checked.
    IdentityFields identity = form("-").identity;
    identity.identd = true;
    identity.identPort = "6113";
    // The port is stored as text and reaches the server as a number: "6113" becomes 6113.
    with([&](EngineState& state) { storeIdentity(state, identity); });
    EXPECT_EQ(identd.starts, std::vector<std::uint16_t>{6113}) << "not the port stored before";

    // Storing the first identity may already have called stop(), so later calls are counted from
    // here: none for the same answer, one for the new port and one more for switching identd off.
    const int stops = identd.stops;
    with([&](EngineState& state) { storeIdentity(state, identity); });
    EXPECT_EQ(identd.stops, stops) << "the same answer leaves a running server alone";
    identity.identPort = "6114";
    with([&](EngineState& state) { storeIdentity(state, identity); });
    EXPECT_EQ(identd.stops, stops + 1);
    EXPECT_EQ(identd.starts.back(), 6114) << "a new port starts the server again";

    identity.identd = false;
    with([&](EngineState& state) { storeIdentity(state, identity); });
    EXPECT_EQ(identd.stops, stops + 2);
    EXPECT_EQ(with([](EngineState& state) { return state.settings.getBool(Var::IdentServer); }), false);
}

TEST_F(ServerManagerRules, SaveSettingsStoresWithoutConnecting) {
    ServerManagerForm filled = form("irc.typed.example");
    // This is what separates saving from "Create and Connect": the identity is stored all the
    // same, but no profile is made.
    filled.create = false;
    const ServerManagerOutcome outcome =
        with([&](EngineState& state) { return applyServerManager(state, filled); });
    EXPECT_EQ(outcome.check, ServerManagerCheck::Ok);
    EXPECT_FALSE(outcome.connectedProfile);
    with([&](EngineState& state) {
        EXPECT_EQ(*state.settings.getString(Var::Nickname), "ann");
        EXPECT_TRUE(state.profiles.entries().empty());
    });
    // A connection attempt would show up only after the engine has run, so the socket check has to
    // wait for this.
    settle();
    EXPECT_TRUE(network.sockets.empty());
}

TEST_F(ServerManagerRules, EditorsStoreAKnownRegionOrUnknownAndPassEmptyFieldsAsNone) {
    with([&](EngineState& state) {
        // Regions match without regard to case and are stored in their known spelling, so
        // "AUSTRALIA" becomes "Australia".
        ServerEditorForm plain = editor("a.example.net", "AUSTRALIA");
        plain.description.clear();
        plain.password.clear();
        ServerEntry* entry = addServerFromEditor(state, plain).entry;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->region, "Australia");
        // An empty password is stored as no value at all, not as an empty string.
        EXPECT_FALSE(entry->password);
        // An empty description is replaced by one built from the host.
        EXPECT_EQ(entry->description, "User defined (a.example.net)");
        EXPECT_TRUE(entry->userDefined);

        // Host names are compared without regard to case, so this is the entry added above.
        EXPECT_EQ(addServerFromEditor(state, editor("A.example.net")).check, ServerEditorCheck::Exists);
        EXPECT_EQ(addServerFromEditor(state, editor("")).check, ServerEditorCheck::NoName);
        ServerEditorForm groupless = editor("b.example.net");
        groupless.group.clear();
        EXPECT_EQ(addServerFromEditor(state, groupless).check, ServerEditorCheck::NoGroup);

        // The edit changes the entry in place and returns the same pointer. An unknown country
        // does not refuse the form; it is stored as "Unknown".
        EXPECT_EQ(editServerFromEditor(state, entry, editor("b.example.net", "Atlantis")).entry, entry);
        EXPECT_EQ(entry->region, "Unknown");
        EXPECT_EQ(entry->host, "b.example.net");
        EXPECT_EQ(entry->ports, "6697");
        EXPECT_EQ(entry->password, "sesame");
        state.servers.remove(*entry);
        // Once removed, the entry is no longer in the list, and an edit still aimed at it is
        // answered with Gone.
        EXPECT_EQ(editServerFromEditor(state, entry, editor("c.example.net")).check, ServerEditorCheck::Gone);
    });
}

TEST_F(ServerManagerRules, GroupWideButtonsReachOnlyTheirGroup) {
    with([&](EngineState& state) {
        addServerFromEditor(state, editor("a.example.net"));
        ServerEditorForm other = editor("b.other.net");
        other.group = "OTHER";
        addServerFromEditor(state, other);
        ServerEditorForm same = editor("c.example.net");
        // Spelt differently from the first entry's group on purpose: group names ignore case, so
        // both count as one group, listed once.
        same.group = "EXAMPLE";
        addServerFromEditor(state, same);
        EXPECT_EQ(serverGroups(state.servers), (std::vector<std::string>{"EXAMPLE", "OTHER"}));

        // Names the group in a third spelling and still reaches both of its servers.
        EXPECT_TRUE(setNickOn(state.servers, "bob", std::string("example")));
        EXPECT_EQ(state.servers.find("a.example.net")->nick, "bob");
        EXPECT_EQ(state.servers.find("c.example.net")->nick, "bob");
        EXPECT_NE(state.servers.find("b.other.net")->nick, "bob");
        // An empty nick is refused, even when no group is given and the change would go to the
        // whole list.
        EXPECT_FALSE(setNickOn(state.servers, "", std::nullopt));

        // With no group the commands go to every server. The flag follows the text, not the
        // enabled member, which is false here.
        setPerformOn(state.servers, {.enabled = false, .commands = "/away"}, std::nullopt);
        EXPECT_EQ(state.servers.find("b.other.net")->performFlag, 1) << "a text sets the flag";
        // The reverse case: enabled is true, but empty text clears both the commands and the flag.
        // Servers outside "other" keep theirs.
        setPerformOn(state.servers, {.enabled = true, .commands = ""}, std::string("other"));
        EXPECT_EQ(state.servers.find("b.other.net")->performFlag, 0);
        EXPECT_FALSE(state.servers.find("b.other.net")->perform);
        EXPECT_EQ(state.servers.find("a.example.net")->perform, "/away");
    });
}

}  // namespace
}  // namespace irc::dialogs::testing
