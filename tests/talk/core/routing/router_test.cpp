/*
 * Feeds engine events to a dispatcher built on a fake host and checks which windows receive each
 * record, and what becomes of groups, bar items and member lists. Before each fixture test the
 * built-in groups and connection 7 are set up; the test then dispatches more events or calls the
 * group directly, and reads the outcome from the fake windows and from the lists the host keeps.
 * Windows belong to entries of a group and are looked up by name, so a window pointer is good only
 * while its entry lives. Two tests near the end need no dispatcher and check the message record
 * itself.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "sdk/menu_node.h"
#include "talk/core/routing/engine_records.h"
#include "talk/core/routing/group_dispatcher.h"

namespace talk {
namespace {

using testing::event;
using testing::windowOf;
using Texts = std::vector<std::string>;
using Code = sdk::EventCode;

class Router : public ::testing::Test {
protected:
    // The built-in groups come first because the tests expect them at indexes 0 and 1, with
    // connection 7 as the third group.
    Router() {
        core.createBuiltInGroups();
        core.dispatch(event(Code::newConsole, 7, "me", "irc.example", "3"));
    }
    // Dereferences the lookup unchecked, so it must not be called once a closing event has removed
    // connection 7.
    ConnectionGroup& group() { return *core.findEngineGroup(7); }
    testing::FakeWindow* window(std::string_view name) { return windowOf(group().findWindow(name)); }
    // The join that opens the window is also its first record, shown as 1006, so record counts in
    // a joined channel start at one.
    testing::FakeWindow* join(const char* channel) {
        core.dispatch(event(Code::ownJoin, 7, channel, "me"));
        return window(channel);
    }

    // Declared before the dispatcher, which refers to it: members are built in this order and
    // destroyed in reverse, so the host outlives the dispatcher.
    testing::FakeHost host;
    GroupDispatcher core{host};
};

TEST_F(Router, BuildsTheBuiltInGroupsAndANewConnectionsConsole) {
    ASSERT_EQ(core.groups().size(), 3u);
    EXPECT_EQ(core.groups()[0].connectionId, kMassMessagingConnection);
    EXPECT_EQ(core.groups()[0].mediumId, kMassMessagingMedium);
    EXPECT_EQ(core.groups()[1].connectionId, kDccFolderConnection);
    // The folder has a console entry to stand for it in the bar, but that entry holds no window.
    EXPECT_EQ(core.groups()[1].group->console()->window, nullptr);
    EXPECT_EQ(group().engineNumber(), 3);
    EXPECT_TRUE(group().connected());
    ASSERT_NE(window("Console"), nullptr);
    EXPECT_TRUE(window("Console")->records.empty());  // the first record only builds the console
    EXPECT_EQ(window("Console")->server, "irc.example");
}

TEST_F(Router, ShowsAnotherMembersJoinPartQuitAndNickInTheChannel) {
    testing::FakeWindow* channel = join("#a");
    core.dispatch(event(Code::otherJoined, 7, "#a", "ada", "~ada@h"));
    core.dispatch(event(Code::otherNickChanged, 7, "#a", "ada", "adele"));
    core.dispatch(event(Code::otherParted, 7, "#a", "adele"));
    // No join of bob came before, yet his quit is shown: the key on the event picks the window,
    // not the member list.
    core.dispatch(event(Code::userQuit, 7, "#a", "bob", "gone"));
    // Each entry is the code and the text, with (null) for an absent text. The new nick adele
    // therefore appears as the text of 1012, while a part carries none.
    EXPECT_EQ(channel->texts(),
              (Texts{"1006:(null)", "1005:~ada@h", "1012:adele", "1007:(null)", "1009:gone"}));
}

TEST_F(Router, DestroysRecordsOfUnknownConnectionsAndClosedOnes) {
    // Connection 8 was never announced, so the record is dropped and no group is created for it.
    core.dispatch(event(Code::channelMessage, 8, "#a", "bob", "hi"));
    EXPECT_EQ(core.findEngineGroup(8), nullptr);
    core.dispatch(event(Code::connectionClosing, 7));
    EXPECT_EQ(core.findEngineGroup(7), nullptr);
}

TEST_F(Router, FeedsTheConsoleAndTheActiveWindowOnce) {
    testing::FakeWindow* channel = join("#a");
    group().setActiveWindow("#a");
    // The event has no window key, so it reaches the channel just because that is the active
    // window.
    core.dispatch(event(Code::unavailableResource, 7, nullptr, nullptr, "x", "y"));
    EXPECT_EQ(window("Console")->texts(), (Texts{"437:x"}));
    EXPECT_EQ(channel->texts(), (Texts{"1006:(null)", "437:x"}));
    // The active window closed: the invitation still reaches the console.
    group().removeEntry(group().findWindow("#a")->number);
    core.dispatch(event(Code::invitation, 7, nullptr, "bob", "#b"));
    EXPECT_EQ(window("Console")->texts(), (Texts{"437:x", "1011:#b"}));
}

TEST_F(Router, CopiesBothExtraStringsForTheDescribeEcho) {
    // The active window is named before it exists; the join on the next line then supplies the
    // window under that name.
    group().setActiveWindow("#a");
    join("#a");
    // Neither a key nor a window for bob exists, so the echo goes to the active channel and the
    // console. The last argument arrives as the mask, and both copies must carry it.
    core.dispatch(event(Code::ownDescribe, 7, nullptr, "bob", "waves", nullptr, "me"));
    // The two records are the join and the echo. ASSERT is needed here because the next line
    // indexes the second one.
    ASSERT_EQ(window("#a")->records.size(), 2u);
    EXPECT_EQ(window("#a")->records[1]->mask, "me");
    EXPECT_EQ(window("Console")->records[0]->mask, "me");
}

TEST_F(Router, MarksADisconnectionOnce) {
    core.dispatch(event(Code::disconnected, 7));
    // A repeat must leave the name as it is; adding the suffix again would give "irc.example -
    // Disconnected - Disconnected".
    core.dispatch(event(Code::disconnected, 7));
    EXPECT_EQ(group().connectionName(), "irc.example - Disconnected");
    EXPECT_FALSE(group().connected());
    EXPECT_EQ(group().ownNick(), "-");
    // Connecting again reuses the group: the new server replaces the whole name, suffix included,
    // and the group counts as connected.
    core.dispatch(event(Code::connecting, 7, "me2", "irc2.example"));
    EXPECT_EQ(group().connectionName(), "irc2.example");
    EXPECT_TRUE(group().connected());
}

TEST_F(Router, FiresTheChatSoundUnlessTheLineIsOwn) {
    join("#a");
    core.dispatch(event(Code::channelMessage, 7, "#a", "bob", "hi"));
    // The connection's own nick is "me", so this line counts as own although its case differs.
    core.dispatch(event(Code::channelMessage, 7, "#a", "ME", "mine"));
    window("#a")->muted = true;
    core.dispatch(event(Code::channelMessage, 7, "#a", "bob", "quiet"));
    // Of the three lines just one sounds: the second is own and the third meets a muted window.
    EXPECT_EQ(host.events, (Texts{"Message: Chat Inbound (out of focus)"}));
    // Muting stops the sound and not the display: the join and three messages make four records.
    EXPECT_EQ(window("#a")->records.size(), 4u);
    // A line for a channel without a window opens none, sounds nothing and shows nowhere.
    core.dispatch(event(Code::channelMessage, 7, "#nowhere", "bob", "hi"));
    EXPECT_EQ(group().findWindow("#nowhere"), nullptr);
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(window("#a")->records.size(), 4u);
    EXPECT_TRUE(window("Console")->records.empty());
}

/// The codes of a list written as the server numbers them: "200-206,208".
std::vector<Code> codesOf(std::string_view list) {
    std::vector<Code> codes;
    while (!list.empty()) {
        const std::string_view item = list.substr(0, list.find(','));
        // The extra one skips the comma, and the minimum covers the last item, which has none.
        // From "200-206,208" the first pass removes 8 characters and leaves "208"; the second
        // removes 3 rather than 4 and ends the loop.
        list.remove_prefix(std::min(list.size(), item.size() + 1));
        const std::size_t dash = item.find('-');
        // Without a dash the position is npos, so the substring is the whole item.
        const int first = std::stoi(std::string(item.substr(0, dash)));
        const int last =
            dash == std::string_view::npos ? first : std::stoi(std::string(item.substr(dash + 1)));
        // Both ends are included: "200-206" yields seven codes.
        for (int code = first; code <= last; ++code) {
            // Brace initialisation from an int also accepts numbers the enumeration has no name
            // for, which the last table below relies on.
            codes.push_back(Code{code});
        }
    }
    return codes;
}

TEST_F(Router, SendsEachCodeOfItsTablesWhereTheTableSays) {
    testing::FakeWindow* channel = join("#a");
    // The channel is both the active window and the key of each event below, so a count of one
    // also shows that matching in both ways does not deliver the record twice.
    group().setActiveWindow("#a");
    testing::FakeWindow* console = window("Console");
    const struct {
        const char* codes;
        // The number of records a single event adds to each of the two windows.
        std::size_t toConsole, toChannel;
    } tables[] = {
        // Fed to the console, with a copy in the active window.
        {"200-206,208,211-218,241,243,249,256-259,262,301,302,305-307,311-315,317,319,329,331,333,341,351-"
         "353,"
         "364,366,367,371,381,382,391,401-407,411-414,421,422,431-433,437,441-443,451,461-465,471-475,481,"
         "482,491,501,502,1000,1015,1023,1032",
         1, 1},
        // Dropped.
        {"219,303,318,321,323,365,368,369,374,376,1035,1047,1050-1053,1055,1058", 0, 0},
        // To the window the key names.
        {"1001,1005,1007,1017,1022,1043,1048", 0, 1},
        // Unnamed codes: the console alone.
        {"1-3,250-255,263,265,266,372,375,500,1002,1014,1019,1020,1024,1030", 1, 0},
    };
    for (const auto& table : tables) {
        for (const Code code : codesOf(table.codes)) {
            // The windows keep their records from code to code, so the counts are taken afresh and
            // the difference belongs to this one event.
            const std::size_t consoleBefore = console->records.size();
            const std::size_t channelBefore = channel->records.size();
            core.dispatch(event(code, 7, "#a", "bob", "text"));
            // EXPECT lets the loop go on after a mismatch, and the streamed number tells which
            // code failed.
            EXPECT_EQ(console->records.size() - consoleBefore, table.toConsole) << sdk::of(code);
            EXPECT_EQ(channel->records.size() - channelBefore, table.toChannel) << sdk::of(code);
        }
    }
}

TEST_F(Router, SeparatesPlainAndEncryptedChatsOfOneNick) {
    // The event's connection 5 has no group here; the chats are found in the folder's group
    // instead.
    core.dispatch(event(Code::dccChatEstablished, 5, nullptr, "bob"));
    core.dispatch(event(Code::encryptedDccChatEstablished, 5, nullptr, "bob"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    testing::FakeWindow* plain = windowOf(dcc.findWindow("bob", WindowType::DccChat));
    testing::FakeWindow* secure = windowOf(dcc.findWindow("bob", WindowType::EncryptedDccChat));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(secure, nullptr);
    core.dispatch(event(Code::dccChatLine, 5, nullptr, "bob", "plain"));
    core.dispatch(event(Code::encryptedDccChatLine, 5, nullptr, "bob", "secret"));
    // This echo names no session and bob has two chats, so it goes to the one used last: the
    // encrypted chat, which has just received "secret".
    core.dispatch(event(Code::ownDccChatLine, 5, nullptr, "bob", "echo"));
    EXPECT_EQ(plain->texts(), (Texts{"1025:(null)", "1029:plain"}));
    EXPECT_EQ(secure->texts(), (Texts{"1026:(null)", "1028:secret", "1054:echo"}));
}

TEST_F(Router, SendsEchoesAndClosesToTheChatOfTheirSession) {
    // The session number travels in a different place per event: as the text when a chat is
    // established or lost, as the mask of an incoming line, and as the window key of an own line.
    core.dispatch(event(Code::dccChatEstablished, 5, nullptr, "bob", "4"));
    core.dispatch(event(Code::encryptedDccChatEstablished, 5, nullptr, "bob", "5"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    testing::FakeWindow* plain = windowOf(dcc.findWindow("bob", WindowType::DccChat));
    testing::FakeWindow* secure = windowOf(dcc.findWindow("bob", WindowType::EncryptedDccChat));
    core.dispatch(event(Code::dccChatLine, 5, nullptr, "bob", "plain", nullptr, "4"));
    // The session in the key outranks the chat used last: 5 leads to the encrypted window.
    core.dispatch(event(Code::ownDccChatLine, 5, "5", "bob", "typed secret", nullptr,
                        "me"));  // the plain chat was used last
    core.dispatch(event(Code::encryptedDccChatLine, 5, nullptr, "bob", "secret", nullptr, "5"));
    core.dispatch(event(Code::ownDccChatLine, 5, "4", "bob", "typed plain", nullptr, "me"));
    core.dispatch(event(Code::dccSessionLost, 5, nullptr, "bob", "5"));
    EXPECT_EQ(plain->texts(), (Texts{"1025:4", "1029:plain", "1054:typed plain"}));
    EXPECT_EQ(secure->texts(), (Texts{"1026:5", "1054:typed secret", "1028:secret", "1056:5"}));

    // The encrypted chat is gone: its late notices reach no other window.
    dcc.windowDestroyed(dcc.findWindow("bob", WindowType::EncryptedDccChat)->number);
    // Bob's plain chat still matches by nick, but session 5 is not its own, so it keeps its three
    // records.
    core.dispatch(event(Code::dccSessionLost, 5, nullptr, "bob", "5"));
    EXPECT_EQ(plain->texts().size(), 3u);
    // A chat that closes itself asks the engine to close its window; the answer spares its namesake.
    dcc.expectDccWindowClosed("Bob");
    core.dispatch(event(Code::closeDccWindow, 5, nullptr, "bob"));
    EXPECT_FALSE(plain->killed);
    core.dispatch(event(Code::closeDccWindow, 5, nullptr, "bob"));  // typed "/closedccwindow bob"
    EXPECT_TRUE(plain->killed);
}

TEST_F(Router, TakesAClosedWindowOutOfTheBarOnce) {
    core.dispatch(event(Code::dccChatEstablished, 5, nullptr, "bob"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    // The number is copied now because the console's item is reset to -1 once the folder leaves
    // the bar.
    const int folderItem = dcc.console()->barItem;
    // Closing takes two steps: the request kills the window, while the entry stays until the
    // window reports its destruction. A removal count of one shows that the two steps do not both
    // take the item out.
    core.dispatch(event(Code::closeDccWindow, 5, nullptr, "bob"));
    WindowEntry* chat = dcc.findWindow("bob");
    ASSERT_TRUE(windowOf(chat)->killed);
    const int chatItem = chat->barItem;
    dcc.windowDestroyed(chat->number);
    EXPECT_EQ(host.bar.removals[chatItem], 1);
    EXPECT_EQ(host.bar.removals[folderItem], 1);  // the folder goes with its last child
    EXPECT_EQ(dcc.console()->barItem, -1);
}

TEST_F(Router, RemovesAConsolesHeadersWithIt) {
    // The header item is created by hand, so that closing the connection finds one to remove
    // besides the console's own.
    group().channelHeaderItem = host.bar.addEntry(group(), *group().console());
    // Both numbers are copied before the close, which destroys the group they are read from.
    const int header = group().channelHeaderItem;
    const int consoleItem = group().console()->barItem;
    core.dispatch(event(Code::connectionClosing, 7));
    EXPECT_EQ(host.bar.removals[header], 1);
    EXPECT_EQ(host.bar.removals[consoleItem], 1);
}

TEST_F(Router, UpdatesNickListsAndChannelState) {
    testing::FakeWindow* channel = join("#a");
    sdk::NickRecord joined{.channel = "#a", .nick = "v", .recordId = 41};
    sdk::NickRecord elsewhere{.channel = "#nowhere", .nick = "x", .recordId = 42};
    applyNickChange(group(), sdk::NickChange::add, &joined);
    // No window exists for this channel, but the host must get its record back all the same, hence
    // 42 in the list.
    applyNickChange(group(), sdk::NickChange::add, &elsewhere);
    EXPECT_EQ(host.returned, (std::vector<int>{41, 42}));
    core.dispatch(event(Code::voiceGained, 7, "#a", "v"));
    EXPECT_EQ(channel->members.voiceCount(), 1);
    core.dispatch(event(Code::topicIs, 7, "#a", nullptr, "the topic"));
    core.dispatch(event(Code::channelModeIs, 7, "#a", nullptr, "+tn"));
    EXPECT_EQ(channel->topic, "the topic");
    EXPECT_EQ(channel->mode, "+tn");
    // Joining a channel that is already open raises its window; over both joins that happens once.
    core.dispatch(event(Code::ownJoin, 7, "#a", "me"));
    EXPECT_EQ(channel->raised, 1);
}

TEST_F(Router, ReturnsEveryNamesRecordOfAnEngineGroupAlsoWithoutAWindow) {
    testing::FakeWindow* channel = join("#a");
    sdk::NickRecord op{.channel = "#a", .nick = "op", .operatorMark = 1, .recordId = 51};
    sdk::NickRecord voiced{.channel = "#a", .nick = "v", .voiceMark = 1, .recordId = 52};
    // The chain is built from its end, because the first link needs the address of the second.
    sdk::ChainLink second{.value = &voiced};
    sdk::ChainLink first{.next = &second, .value = &op};
    ConnectionGroup* groups[] = {&group()};
    sdk::NamesListRequest names{.window = {.connectionId = 7, .windowName = "#a"}, .names = &first};
    // The result counts the members added to a window, not the records handed back.
    EXPECT_EQ(addNamesBatch(groups, 1, names), 2);
    EXPECT_EQ(channel->members.operatorCount(), 1);
    EXPECT_EQ(channel->members.voiceCount(), 1);
    // The same chain is sent again for a channel without a window: nothing is added, yet 51 and 52
    // go back to the host a second time.
    names.window.windowName = "#gone";
    EXPECT_EQ(addNamesBatch(groups, 1, names), 0);
    EXPECT_EQ(host.returned, (std::vector<int>{51, 52, 51, 52}));
}

// The callback is a plain function that captures nothing, so its count lives at namespace scope
// and the test resets it before use.
int menuEnds = 0;
std::intptr_t SDK_CALL countMenuEnds(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode*, void*) {
    // The comparison adds 1 for a destroy event and 0 for other events.
    menuEnds += std::string_view(event) == sdk::kMenuDestroy;
    return 0;
}

TEST_F(Router, KeepsItsOwnCopyOfAMembersMenuAndEndsItOnce) {
    // The medium's root is lent for the request only: the member's menu is a copy one level
    // deeper, which reports the root's end once, whenever the member is shown again meanwhile.
    testing::FakeWindow* channel = join("#a");
    sdk::MenuNode* root = nullptr;
    // The call receives the address of the pointer, so it can store the new root there.
    sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, nullptr, nullptr, true, nullptr, countMenuEnds);
    sdk::NickRecord carol{.channel = "#a", .nick = "carol", .recordId = 61, .menu = root};
    sdk::ChainLink link{.value = &carol};
    ConnectionGroup* groups[] = {&group()};
    menuEnds = 0;
    EXPECT_EQ(addNamesBatch(groups, 1, {.window = {.connectionId = 7, .windowName = "#a"}, .names = &link}),
              1);
    const sdk::MenuNode* kept = nullptr;
    // The item's number in the view is not known here, so the member is found by its text.
    for (const auto& [id, item] : channel->view.items) {
        if (item.text == "carol") {
            kept = static_cast<const sdk::MenuNode*>(item.menu.get());
        }
    }
    ASSERT_NE(kept, nullptr);
    // Compared before the root is freed, while both pointers are still valid.
    EXPECT_NE(kept, root);
    EXPECT_EQ(kept->depth, 1);
    sdk::menuFree(root);  // the medium's own, at depth 0: reports nothing
    // Gaining and losing operator status shows the member anew, and the kept menu has to survive
    // both changes without reporting an end.
    channel->members.setOperator("carol", true);
    channel->members.setOperator("carol", false);
    EXPECT_EQ(menuEnds, 0);
    // Removing the member releases the copy, so the pointer kept above must not be used after
    // this.
    channel->members.remove("carol");
    EXPECT_EQ(menuEnds, 1);
}

TEST(EngineRecords, CopyAnEventsTextsAndKeepAbsentOnesAbsent) {
    const sdk::EventRecord event{.connectionId = 3,
                                 .nick = "bob",
                                 .windowKey = "#a",
                                 .text = "hi",
                                 .code = sdk::EventCode::channelMessage,
                                 .time = 99,
                                 .mask = "u@h"};
    const RecordPtr record = recordFromEvent(event);
    EXPECT_EQ(record->connection, 3);
    EXPECT_EQ(record->nick, "bob");
    EXPECT_EQ(record->windowKey, "#a");
    EXPECT_EQ(record->mask, "u@h");
    // The event left this field null, and the record keeps it absent instead of making it an empty
    // string.
    EXPECT_FALSE(record->formattedText);
    EXPECT_EQ(record->code, sdk::EventCode::channelMessage);
    EXPECT_EQ(record->time, 99);
}

TEST_F(Router, SendsOwnNickChangesToEveryWindowButChannels) {
    join("#a");
    core.dispatch(event(Code::privateMessage, 7, "bob", "bob", "hi"));  // no query window: dropped
    // The query window is put in by hand after the message above, which therefore had no window to
    // reach.
    group().addEntry("bob", WindowType::Query).window =
        std::make_unique<testing::FakeWindow>(WindowType::Query);
    core.dispatch(event(Code::ownNickChanged, 7, nullptr, "me", "me2"));
    EXPECT_EQ(group().ownNick(), "me2");
    // The single record is the nick change, which also proves that the dropped message did not
    // fall back to the console.
    EXPECT_EQ(window("Console")->records.size(), 1u);
    EXPECT_EQ(window("bob")->records.size(), 1u);
    EXPECT_EQ(window("#a")->records.size(), 1u);  // only its join
}

TEST(MessageRecord, CopiesBothExtrasAndStartsItsOwnBookkeeping) {
    MessageRecord record;
    record.formattedText = "one";
    record.mask = "two";
    record.sequence = 9;
    record.shown = true;
    const MessageRecord copy = record.copy();
    EXPECT_EQ(copy.mask, "two");
    // The copy starts its bookkeeping anew: sequence 9 becomes 0 and the shown mark is cleared,
    // while the extras are kept.
    EXPECT_EQ(copy.sequence, 0);
    EXPECT_FALSE(copy.shown);
    record.setTextBytes("hello", 5);
    EXPECT_EQ(record.text, "hello");
    // A negative length makes the text absent; the bytes passed with it are ignored.
    record.setTextBytes("x", -1);
    EXPECT_FALSE(record.text);
}

}  // namespace
}  // namespace talk
