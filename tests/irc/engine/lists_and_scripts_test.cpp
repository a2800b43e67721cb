// The engine with its own contact lists, timers, scripts and ini files, told as conversations.

#include "conversation.h"
#include "memory_files.h"

#include "irc/engine/engine_contacts.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace irc::testing {
namespace {

/// Made before the engine, which reads its files at start.
struct Files {
    // As a member of a base class, the map exists before the next base is constructed and outlives
    // it, which a member of the fixture itself would not.
    MemoryFiles files;
};

// Bases are constructed in the order listed here, so Files has to stay ahead of Conversation,
// whose constructor already receives the file store.
class Wired : public Files, public Conversation {
protected:
    Wired() : Conversation(Files::files) {}

    // Tests of this fixture start on a registered connection, which is why the server lines below
    // address vellouser and why some settings are written before a test's first command.
    void SetUp() override {
        connect();
        registerAs("vellouser");
    }
    /// Joins the channel as its operator.
    void joinAsOperator(const std::string& channel) {
        // The server's echo of the user's own JOIN makes the engine ask for the channel's mode,
        // its ban list and a WHO. Expecting the three here keeps them out of the way of what a
        // test expects next.
        server.send(":vellouser!~v@me.example.com JOIN :" + channel);
        server.expect("MODE " + channel);
        server.expect("MODE " + channel + " b");
        server.expect("WHO " + channel);
        // The @ before the nick in the NAMES reply is what marks the user as channel operator.
        server.send(":hub 353 vellouser = " + channel + " :@vellouser");
    }
    // Moves the clock one second at a time and lets the engine run after each step, so that work
    // due in between happens at its own second. A single jump of the whole span would bring
    // several due times together.
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            network.clock += 1;
            settle(2);
        }
    }
    /// The next notify round finds bob on the server and the hidden WHOIS that follows names him.
    void bobSignsOn() {
        // Eleven ticks are enough for a notify round to come due. The 303 reply then names bob as
        // present, which draws the WHOIS; its 311 carries the user and host that the sign-on line
        // shows, and its 318 ends the exchange.
        tick(11);
        server.expect("ISON bob");
        server.send(":hub 303 vellouser :bob");
        server.expect("WHOIS bob");
        server.send(":hub 311 vellouser bob u h.example.com * :Bob");
        server.send(":hub 318 vellouser bob :End of /WHOIS list.");
    }
    // Returns a live reference, so a later save changes what it shows; copy the string to keep a
    // state for comparison. A path never written gives an empty string and an empty entry in the
    // map, not an error.
    std::string& file(const std::string& name) { return files.files[name]; }
};

TEST_F(Wired, FriendsAndEnemiesActOnJoinAndSurviveTheSave) {
    joinAsOperator("#a");
    type("Console", "/addf ann *!ann@*.example.com");
    // The flags are kept per channel: o is what earns ann the MODE +o when she joins, and both
    // letters come back in the saved line as c0=#a[ao].
    type("Console", "/addc ann #a +ao");
    // With 2 as the last word the engine answers a matching join with a ban on the stored mask and
    // then a kick. No reason is given, so "No reason" stands in the KICK as well as in the saved
    // line c0=2:#a:No reason.
    type("Console", "/adde *!*@*.bad.org #a 2");
    // A bare nick is widened to the mask joe!*@*, and each type becomes an entry of its own. In
    // the saved file CTCPS is n0 although it was entered second.
    type("Console", "/ignore joe msgs");
    type("Console", "/ignore joe ctcps");
    server.send(":ann!ann@dial.example.com JOIN :#a");
    server.expect("MODE #a +o ann");
    server.send(":eve!e@x.bad.org JOIN :#a");
    server.expect("MODE #a +b *!*@*.bad.org");
    server.expect("KICK #a eve :enemy (No reason)");
    ASSERT_TRUE(engine.saveConfig());
    const std::string lists = file("user/lists.ini");
    for (const char* line :
         {"c0=#a[ao]\r\n", "c0=2:#a:No reason\r\n", "n0=joe!*@*,CTCPS\r\n", "n1=joe!*@*,MSGS\r\n"}) {
        EXPECT_NE(lists.find(line), std::string::npos) << line;
    }
    // No command of this test adds a server: the entry comes from the connection made in SetUp,
    // with its port and the group "User defined" filled in.
    EXPECT_NE(
        lists.find("[custom servers]\r\nn0=irc.example.netSERVER:irc.example.net:6667GROUP:User defined"),
        std::string::npos);
}

TEST_F(Wired, AFriendsInvitationsAutoJoinOnlySoManyTimesAMinute) {
    type("Console", "/addf ann *!ann@*.example.com");
    type("Console", "/addc ann #a +j");
    // The clock stands still during the loop, so all fifteen invitations fall into the same
    // minute. Ten are answered with a JOIN and the remaining five meet the flood limit.
    for (int i = 0; i < 15; ++i) {
        server.send(":ann!ann@dial.example.com INVITE vellouser :#a");
    }
    int joins = 0;
    // Empties the queue of sent lines until next() has none left. Other lines are passed over, and
    // a match adds 1 because the comparison converts to an integer.
    while (const auto line = server.next()) {
        joins += *line == "JOIN #a";
    }
    EXPECT_EQ(joins, 10);
    EXPECT_TRUE(host.showedStatus("*** Flood detected: too many invitations. Not auto-joining for now."));
    // Sixty seconds later the count starts afresh, and the same invitation from the same friend is
    // followed again.
    network.clock += 60;
    server.send(":ann!ann@dial.example.com INVITE vellouser :#a");
    server.expect("JOIN #a");
}

TEST_F(Wired, IgnoreNeedsATypeAndNoneRemovesTheMaskOfEveryType) {
    type("Console", "/ignore joe");
    EXPECT_TRUE(host.showedStatus("*** Syntax: IGNORE [wildcard/nick] [type]"));
    // The capital letter matters: types are matched without regard to case, so this is stored like
    // msgs and counts as one of the two entries removed below.
    type("Console", "/ignore joe Msgs");
    type("Console", "/ignore joe ctcps");
    // An unknown type is refused with a message and adds no entry, which the count of two removals
    // confirms.
    type("Console", "/ignore joe often");
    EXPECT_TRUE(host.showedStatus("*** Unknown ignore type: often"));
    type("Console", "/ignore joe none");
    int removed = 0;
    // The removal line is printed once for each entry, not once for the mask, so the two stored
    // types give two equal lines.
    for (const std::string& line : host.statusLines()) {
        removed += line == "*** joe!*@* removed from ignorance list.";
    }
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(engine.withState([](EngineState& state) { return state.ignores.entries().empty(); }));
}

TEST_F(Wired, TheLastServerIsWrittenWhenAConnectionIsMade) {
    // Nothing here calls saveConfig() first: making the connection has already written the file.
    EXPECT_NE(file("user/irc.ini").find("last_server=irc.example.net\r\n"), std::string::npos);
    EXPECT_TRUE(engine.closeConfig());
    // A copy on purpose: file() returns a reference, and comparing that with itself later would
    // prove nothing.
    const std::string saved = file("user/irc.ini");
    type("Console", "/ignore bob all");
    EXPECT_FALSE(engine.saveConfig());  // after the shutdown's save nothing is written again
    EXPECT_EQ(file("user/irc.ini"), saved);
}

TEST_F(Wired, AListChangedByACommandIsSavedAtOnceAndAFullDiskIsToldOnce) {
    struct Case {
        const char* command;
        const char* saved;
    };
    const Case cases[] = {
        {"/addf ann *!ann@*.example.com", "nick=ann\r\n"},
        {"/adde *!*@*.bad.org #a 2", "host=*!*@*.bad.org\r\n"},
        {"/ignore joe msgs", "n0=joe!*@*,MSGS\r\n"},
    };
    // The file is looked at straight after each command, with no tick and no saveConfig() between,
    // so the command itself must have done the save.
    for (const Case& each : cases) {
        type("Console", each.command);
        EXPECT_NE(file("user/lists.ini").find(each.saved), std::string::npos) << each.command;
    }
    // A line that changes no list writes nothing.
    file("user/lists.ini") = "as written";
    type("Console", "/ignore joe often");
    // A save replaces the whole text of a file, so the marker could not outlive a write of any
    // kind, not even one that stored the same lists again.
    EXPECT_EQ(file("user/lists.ini"), "as written");

    // From here replaceReporting() answers no_space_on_device for this path and leaves the old
    // text in place. Both commands still change the list in memory, but the failure is reported
    // for the first one alone.
    files.locked.insert("user/lists.ini");
    type("Console", "/ignore bob all");
    type("Console", "/ignore carl all");
    int told = 0;
    for (const std::string& line : host.statusLines()) {
        told += line == "*** Could not write user/lists.ini: disk full";
    }
    EXPECT_EQ(told, 1);
    // Room again: the next try writes what the commands changed.
    files.locked.clear();
    // No command is typed after the room returns, so the write comes from the engine's own retry
    // within these 31 seconds. The line looked for belongs to carl, the later of the two changes
    // that could not be written.
    tick(31);
    EXPECT_NE(file("user/lists.ini").find("carl!*@*,ALL"), std::string::npos);
}

TEST(Unstarted, SavesNothing) {
    MemoryFiles files;
    files.files["user/irc.ini"] = "[IRC Engine]\r\nnickname=kept\r\n";
    ScriptedNetwork network;
    RecordingHost host;
    Engine engine(host, network);
    // The engine is told where its files are but never started, so it has not taken in the stored
    // nickname. A save at this point would put other settings over the kept ones, hence both calls
    // must refuse.
    engine.setConfigFiles(files, ConfigPaths{.userDirectory = "user/", .sharedDirectory = "shared/"});
    EXPECT_FALSE(engine.saveConfig());
    EXPECT_FALSE(engine.closeConfig());
    // The count comes before the indexing below, since operator[] could itself add an entry. One
    // file means that no lists file was created either.
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.files["user/irc.ini"], "[IRC Engine]\r\nnickname=kept\r\n");
}

TEST_F(Wired, NotifySignsOnByMaskAndOff) {
    // No mask is given, so the entry gets *!*@*, the mask that the sign-on line names.
    type("Console", "/nadd bob");
    EXPECT_TRUE(host.showedStatus("bob added to your notification list."));
    bobSignsOn();
    EXPECT_TRUE(host.showedStatus("*** Signon by bob (bob!u@h.example.com, Mask: *!*@*) detected"));
    // The 311 was asked for by the engine and not by the user, so it feeds the sign-on report and
    // is not shown as a WHOIS reply.
    EXPECT_TRUE(host.withCode(numericEvent(311)).empty());
    ASSERT_FALSE(host.contactReports.empty());
    EXPECT_EQ(host.contactReports.back().state, ContactState::Online);
    EXPECT_EQ(host.contactReports.back().tooltip, "Online on irc.example.net as bob!u@h.example.com");
    // Hiding must stop with the 318: an ordinary message that follows reaches the host again.
    server.send(":alice!a@h PRIVMSG vellouser :shown again");
    EXPECT_FALSE(host.withCode(Event::PrivateMessage).empty());
    tick(11);
    server.expect("ISON bob");
    // An empty 303 means that none of the nicks asked about is present, which turns the earlier
    // sign-on into a sign-off.
    server.send(":hub 303 vellouser :");
    EXPECT_TRUE(host.showedStatus("*** Signoff by bob detected"));
    EXPECT_EQ(host.contactReports.back().state, ContactState::Offline);
}

TEST_F(Wired, AContactOnlineOnAServerGoesOfflineWhenTheServerIsLeftOrLost) {
    // A disconnect the user asked for, then a server that drops the link (reconnection waits).
    for (const bool userQuits : {true, false}) {
        SCOPED_TRACE(userQuits ? "disconnected" : "dropped");
        type("Console", "/nadd bob");
        bobSignsOn();
        ASSERT_FALSE(host.contactReports.empty());
        ASSERT_EQ(host.contactReports.back().state, ContactState::Online);
        if (userQuits) {
            type("Console", "/disconnect");
            std::optional<std::string> sent = server.next();
            // Lines sent before the QUIT are skipped. The loop also ends when the queue is empty,
            // and the assertion then tells a missing QUIT from one that merely came late.
            while (sent && !sent->starts_with("QUIT :")) {
                sent = server.next();
            }
            ASSERT_TRUE(sent.has_value()) << "no QUIT";
        }
        server.close();
        EXPECT_EQ(host.contactReports.back().state, ContactState::Offline);
        // The contact text reads nick, number of masks, masks. It has to match the text the
        // contact was added with, as that is how the report names the contact.
        EXPECT_EQ(host.contactReports.back().contactText, "bob:1:*!*@*");
        EXPECT_TRUE(engine.withState([](EngineState& state) { return state.book.notify.all().empty(); }));
        if (userQuits) {
            connect();
            registerAs("vellouser");
        }
    }
}

TEST_F(Wired, AnImportedNotifyListIsPolledAndAddedToTheContacts) {
    engine.withState([](EngineState& state) { importNotifyList(state, {"bob", "ann"}); });
    // The import takes bare nicks, so each becomes a contact with one mask, *!*@*, in the form
    // nick:count:masks.
    EXPECT_EQ(host.addedContacts, (std::vector<std::string>{"bob:1:*!*@*", "ann:1:*!*@*"}));
    engine.withState([](EngineState& state) {
        const GlobalNotifyEntry* bob = state.book.notify.findGlobalNotify("bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(bob->masks, (std::vector<std::string>{"*!*@*"}));
        EXPECT_EQ(bob->contactText, "bob:1:*!*@*");
    });
    tick(11);
    // One request asks about both nicks, with ann first although she was imported second.
    server.expect("ISON ann bob");
}

TEST_F(Wired, ContactsFromTheHostAreFollowedAndGetTheirMenus) {
    engine.withState([&](EngineState& state) {
        // A kept contact: its first two masks, newest first; a second one for the nick is refused.
        const std::string* ann = addStoredContact(state, "ann:2:*!a@x.org,*!b@y.org,*!c@z.org");
        // The result points to the nick that is now followed; null means the contact was refused.
        ASSERT_NE(ann, nullptr);
        EXPECT_EQ(*ann, "ann");
        EXPECT_EQ(state.book.notify.findGlobalNotify("ann")->masks,
                  (std::vector<std::string>{"*!b@y.org", "*!a@x.org"}));
        EXPECT_EQ(addStoredContact(state, "ann:1:*!*@*"), nullptr);
        // Without masks the nick is followed but gets no menu; without a colon nothing happens.
        EXPECT_NE(addStoredContact(state, "cid:"), nullptr);
        EXPECT_EQ(addStoredContact(state, "dora"), nullptr);
        EXPECT_EQ(state.book.notify.findGlobalNotify("dora"), nullptr);
        // A contact added now is followed on the registered connection at once.
        addNewContact(state, "bob:1:*!*@*");
        // The fixture has one connection, so the front of the list is the registered one.
        const NotifyEntry* bob = state.book.notify.findNotify("bob", state.connections.all().front()->id);
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(bob->contactText, "bob:1:*!*@*");
    });
    std::vector<std::string> menus;
    // Menus of other kinds are recorded in the same vector, so it is filtered first. A contact's
    // menu is named by its full text, and ann's text keeps the third mask although the count of 2
    // left it out of the followed masks.
    for (const MenuAttach& attach : host.menus) {
        if (attach.kind == MenuKind::Contact) {
            menus.push_back(attach.name);
        }
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"ann:2:*!a@x.org,*!b@y.org,*!c@z.org", "bob:1:*!*@*"}));
    // Kept contacts come before the first connection and reach a connection at its registration;
    // the one added now is polled on the connection already registered.
    tick(11);
    server.expect("ISON bob");
}

TEST_F(Wired, AnswersCompleteOnlyTheirOwnNicksBan) {
    joinAsOperator("#a");
    // The ban needs the user and host of x, so the engine asks with USERHOST and keeps the ban
    // waiting. After the next command two bans wait at once.
    type("#a", "/ban x");
    server.expect("USERHOST x");
    type("#a", "/ban y");
    server.expect("USERHOST y");
    // The answers come in the reverse order, so a ban must be found by the nick in the reply and
    // not by its place in the queue.
    server.send(":hub 302 vellouser :y=+bo@b.example.org");
    server.expect("MODE #a +b *!*bo@*.example.org");
    server.send(":hub 302 vellouser :x=+ann@a.example.com");
    server.expect("MODE #a +b *!*ann@*.example.com");
    // The first answer used up the ban waiting for x, so the same reply again must not set it
    // twice.
    server.send(":hub 302 vellouser :x=+ann@a.example.com");
    server.expectNothing();
    server.send(":hub 302 vellouser :");
    EXPECT_TRUE(host.showedStatus("*** /userhost: No such user."));
}

TEST_F(Wired, ACommandTimerRunsItsLinesAndEnds) {
    // Timer number 1 runs three times, one second apart, and the bar separates the two commands of
    // each run.
    type("Console", "/timer 1 3 1 /msg #a one|/msg #a two");
    EXPECT_TRUE(host.showedStatus("*** Timer #1 added."));
    tick(4);
    for (int run = 0; run < 3; ++run) {
        server.expect("PRIVMSG #a :one");
        server.expect("PRIVMSG #a :two");
    }
    // Three more seconds would be room for three more runs if the timer had not ended.
    tick(3);
    server.expectNothing();
    int activated = 0;
    for (const std::string& line : host.statusLines()) {
        activated += line == "*** Timer #1 activated.";
    }
    EXPECT_EQ(activated, 3);
    const std::size_t before = host.statusLines().size();
    type("Console", "/timer");
    EXPECT_EQ(host.statusLines().size(), before + 1);  // the header alone
}

class WiredScripts : public Wired {
protected:
    // Puts the script into a directory named after the process id, so test processes running side
    // by side do not overwrite each other's files. The returned path is also the name under which
    // the engine lists the script and unloads it.
    std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("velloran-scripts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::filesystem::path path = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before a /load can read it.
        std::ofstream(path) << text;
        written.push_back(path);
        return path.string();
    }
    void TearDown() override {
        // A path written twice is listed twice. The second removal finds no file, which
        // std::filesystem::remove reports by returning false and not by throwing.
        for (const auto& path : written) {
            std::filesystem::remove(path);
        }
    }
    std::vector<std::filesystem::path> written;
};

TEST_F(WiredScripts, HooksAliasesAndTimersOfAScriptRunInTheEngine) {
    const std::string path = write("hooks.txt", R"(
        void pong() { raw_print("PRIVMSG ", CONST_FROM, " :pong ", ArgList[1], "\n"); halt_hooks(); }
        void raw() { if (ArgList[0] == NULL) raw_print("NOTICE raw :no words\n"); }
        void greet() {
            string s = "/msg "; strcat(s, ArgList[0]); strcat(s, " hello "); strcat(s, ArgList[1]);
            parse_command(s);
        }
        void tock() { raw_print("PING tock\n"); }
        void version() { print("version from " + CONST_FROM); }
        main() {
            add_hook("privmsg", 10, pong); add_raw_hook(5, raw); add_alias("greet", greet);
            add_timer(4, 1, 2, tock); add_ctcp_hook("version", 5, version);
        }
    )");
    type("Console", "/load " + path + " ignored words");
    EXPECT_TRUE(host.showedStatus("*** Script \"" + path + "\" loaded."));
    EXPECT_TRUE(host.showedStatus("*** Timer #4 added."));
    // The raw hook at level 5 runs ahead of the privmsg hook at level 10, so the NOTICE precedes
    // the answer. In the raw hook ArgList[0] is NULL, while in pong ArgList[1] is the message
    // text, here "ping".
    server.send(":bob!b@h PRIVMSG vellouser :ping");
    server.expect("NOTICE raw :no words");
    server.expect("PRIVMSG bob :pong ping");
    EXPECT_TRUE(host.withCode(Event::PrivateMessage).empty());  // halted before the built-in handler
    // Aliases are found without regard to case. With ArgList holding ann and there, greet builds
    // "/msg ann hello there" and has it run like a typed line.
    type("Console", "/GREET ann there");
    server.expect("PRIVMSG ann :hello there");
    tick(3);
    server.expect("PING tock");
    type("Console", "/alias");
    EXPECT_TRUE(host.showedStatus("***\tGREET\t\tgreet"));
    type("Console", "/unload " + path);
    EXPECT_TRUE(host.showedStatus("*** \"" + path + "\" unloaded."));
    // Unloading took the hooks along: neither the NOTICE nor the answer is sent, and the same
    // message now reaches the built-in handler.
    server.send(":bob!b@h PRIVMSG vellouser :ping");
    server.expectNothing();
    EXPECT_FALSE(host.withCode(Event::PrivateMessage).empty());
    type("Console", "/greet ann there");
    // Without the alias the word is no command the engine knows, so it goes to the server as
    // typed, with its name in capitals.
    server.expect("GREET ann there");
}

TEST_F(WiredScripts, ASyntaxErrorIsShownBeforeTheLoadedLine) {
    const std::string path =
        write("broken.txt", "void ok() { print(1); }\nmain() { add_alias(\"ok\", ok); }\nvoid bad( {");
    type("Console", "/load " + path);
    const auto lines = host.statusLines();
    // Both searches run over one copy of the lines, so the iterators can be compared by position.
    // A missing error line would give end(), which is not less than loaded, and the check would
    // fail as it should.
    const auto loaded = std::find(lines.begin(), lines.end(), "*** Script \"" + path + "\" loaded.");
    const auto error = std::find(lines.begin(), lines.end(), "Error at line 3: syntax error");
    ASSERT_NE(loaded, lines.end());
    EXPECT_LT(error, loaded);
    EXPECT_TRUE(host.showedStatus("*** Alias \"OK\" added."));  // the part before the error runs
    type("Console", "/scripts");
    EXPECT_TRUE(host.showedStatus("*** " + path));
}

/// A hook that takes its own name's last hook away in the middle of the dispatch, in each of the
/// ways a script can: the dispatch goes on safely, runs no hook of another name and the engine
/// still answers the server.
TEST_F(WiredScripts, AHookThatTakesItsOwnNameAwayLeavesTheDispatchWhole) {
    struct Case {
        const char* what;
        const char* hook;     // the body of the hook on FOO at level 10
        const char* line;     // what the server sends to fire it
        const char* addHook;  // how main adds it
    };
    // The hooks are added under lower-case names and removed under upper-case ones, so the names
    // must match without regard to case for the first two cases to work.
    const Case cases[] = {
        {"removes itself", "remove_hook(\"FOO\", 10);", ":s.example FOO x", "add_hook(\"foo\", 10, once);"},
        {"removes its CTCP hook", "remove_ctcp_hook(\"USERINFO\", 10);",
         ":bob!b@h PRIVMSG vellouser :\x01USERINFO\x01", "add_ctcp_hook(\"userinfo\", 10, once);"},
        {"reads an undeclared symbol", "print(nowhere);", ":s.example FOO x", "add_hook(\"foo\", 10, once);"},
        {"unloads its script", "parse_command(\"/unload SELF\");", ":s.example FOO x",
         "add_hook(\"foo\", 10, once);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 30; ++round) {
            const std::string name = "self" + std::to_string(round) + ".txt";
            // Written empty first, because the text of the last case contains the script's own
            // path, which is known only after this call.
            const std::string path = write(name, "");
            // The print stands before the case's own statement, so "once" appears even when that
            // statement ends the hook or removes its script.
            std::string text = std::string("void once() { print(\"once\"); ") + c.hook +
                               " }\n"
                               "void other() { print(\"other ran\"); }\n"
                               "main() { " +
                               c.addHook +
                               " add_hook(\"bar\", 11, other); add_ctcp_hook(\"finger\", 11, other); }";
            if (const std::size_t self = text.find("SELF"); self != std::string::npos) {
                std::string quoted;  // as a string literal writes it: a Windows path has backslashes
                // Doubles each backslash, so C:\a is written as C:\\a and the script's string
                // literal reads it back as the real path.
                for (const char c : path) {
                    quoted += c == '\\' ? "\\\\" : std::string(1, c);
                }
                text.replace(self, 4, quoted);
            }
            write(name, text);
            type("Console", "/load " + path);
            // Each round from a sender of its own, so that the flood gate mutes nobody.
            std::string line = c.line;
            // Inserts the number just before the exclamation mark: in round 7 bob!b@h becomes
            // bob7!b@h.
            if (const std::size_t bob = line.find("bob!"); bob != std::string::npos) {
                line.insert(bob + 3, std::to_string(round));
            }
            // Clearing the events limits the checks to this dispatch; lines from loading or from
            // earlier rounds would otherwise count.
            host.events.clear();
            server.send(line);
            EXPECT_TRUE(host.showedStatus("once"));
            // The function other is hooked one level later under other names, so its line would
            // show that the dispatch had wandered past the end of its own name's hooks.
            EXPECT_FALSE(host.showedStatus("other ran"));
            server.send("PING :round" + std::to_string(round));
            server.expect("PONG round" + std::to_string(round));
            // A second line of that name finds no hook of it any more.
            host.events.clear();
            server.send(line);
            EXPECT_FALSE(host.showedStatus("once"));
            type("Console", "/unload " + path);
        }
    }
}

TEST_F(WiredScripts, AsctimeShowsEachInstantInTheOffsetOfItsOwnSeason) {
    // Summer time from the end of March to the end of October 2024.
    network.zone = [](std::int64_t at) -> std::int64_t {
        return at >= 1711846800 && at < 1729990800 ? 7200 : 3600;
    };
    struct Case {
        std::int64_t today;
        std::int64_t instant;
        const char* shown;
    };
    const Case cases[] = {
        {1704110400, 1719835200, "Mon Jul  1 14:00:00 2024"},  // read in January, a day in July
        {1719835200, 1704110400, "Mon Jan  1 13:00:00 2024"},  // read in July, a day in January
    };
    // The first instant is noon UTC on 1 July, shown as 14:00 with the summer offset. Taking the
    // offset of today, a day in January, would show 13:00.
    for (const Case& c : cases) {
        network.clock = c.today;
        const std::string path =
            write("asctime.txt", "main() { print(asctime(" + std::to_string(c.instant) + ")); }");
        type("Console", "/load " + path);
        EXPECT_TRUE(host.showedStatus(c.shown)) << c.shown;
        // Both cases use the same path, so the first script has to go before the second is loaded.
        type("Console", "/unload " + path);
    }
}

class ScriptsBeforeAnyServer : public WiredScripts {
protected:
    /// Connected, but the server has said nothing yet.
    void SetUp() override { connect(); }
};

// The script is loaded before any 001 has arrived, so the constant must have its value without
// words from a server.
TEST_F(ScriptsBeforeAnyServer, KnowTheVersion) {
    const std::string path = write("version.txt", "main() { print(CONST_VERSION); }");
    type("Console", "/load " + path);
    EXPECT_TRUE(host.showedStatus("Velloran v1.0 [encryption]"));
}

}  // namespace
}  // namespace irc::testing
