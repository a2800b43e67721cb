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

class Router : public ::testing::Test {
protected:
    Router() {
        core.createBuiltInGroups();
        core.dispatch(event(1034, 7, "me", "irc.example", "3"));
    }
    ConnectionGroup& group() { return *core.findEngineGroup(7); }
    testing::FakeWindow* window(std::string_view name) { return windowOf(group().findWindow(name)); }
    testing::FakeWindow* join(const char* channel) {
        core.dispatch(event(1006, 7, channel, "me"));
        return window(channel);
    }

    testing::FakeHost host;
    GroupDispatcher core{host};
};

TEST_F(Router, BuildsTheBuiltInGroupsAndANewConnectionsConsole) {
    ASSERT_EQ(core.groups().size(), 3u);
    EXPECT_EQ(core.groups()[0].connectionId, kMassMessagingConnection);
    EXPECT_EQ(core.groups()[0].mediumId, kMassMessagingMedium);
    EXPECT_EQ(core.groups()[1].connectionId, kDccFolderConnection);
    EXPECT_EQ(core.groups()[1].group->console()->window, nullptr);
    EXPECT_EQ(group().engineNumber(), 3);
    EXPECT_TRUE(group().connected());
    ASSERT_NE(window("Console"), nullptr);
    EXPECT_TRUE(window("Console")->records.empty());  // the first record only builds the console
    EXPECT_EQ(window("Console")->server, "irc.example");
}

TEST_F(Router, ShowsAnotherMembersJoinPartQuitAndNickInTheChannel) {
    testing::FakeWindow* channel = join("#a");
    core.dispatch(event(1005, 7, "#a", "ada", "~ada@h"));
    core.dispatch(event(1012, 7, "#a", "ada", "adele"));
    core.dispatch(event(1007, 7, "#a", "adele"));
    core.dispatch(event(1009, 7, "#a", "bob", "gone"));
    EXPECT_EQ(channel->texts(),
              (Texts{"1006:(null)", "1005:~ada@h", "1012:adele", "1007:(null)", "1009:gone"}));
}

TEST_F(Router, DestroysRecordsOfUnknownConnectionsAndClosedOnes) {
    core.dispatch(event(1004, 8, "#a", "bob", "hi"));
    EXPECT_EQ(core.findEngineGroup(8), nullptr);
    core.dispatch(event(1046, 7));
    EXPECT_EQ(core.findEngineGroup(7), nullptr);
}

TEST_F(Router, FeedsTheConsoleAndTheActiveWindowOnce) {
    testing::FakeWindow* channel = join("#a");
    group().setActiveWindow("#a");
    core.dispatch(event(437, 7, nullptr, nullptr, "x", "y"));
    EXPECT_EQ(window("Console")->texts(), (Texts{"437:x"}));
    EXPECT_EQ(channel->texts(), (Texts{"1006:(null)", "437:x"}));
    // The active window closed: the invitation still reaches the console.
    group().removeEntry(group().findWindow("#a")->number);
    core.dispatch(event(1011, 7, nullptr, "bob", "#b"));
    EXPECT_EQ(window("Console")->texts(), (Texts{"437:x", "1011:#b"}));
}

TEST_F(Router, CopiesBothExtraStringsForTheDescribeEcho) {
    group().setActiveWindow("#a");
    join("#a");
    core.dispatch(event(1049, 7, nullptr, "bob", "waves", nullptr, "me"));
    ASSERT_EQ(window("#a")->records.size(), 2u);
    EXPECT_EQ(window("#a")->records[1]->extra2, "me");
    EXPECT_EQ(window("Console")->records[0]->extra2, "me");
}

TEST_F(Router, MarksADisconnectionOnce) {
    core.dispatch(event(1042, 7));
    core.dispatch(event(1042, 7));
    EXPECT_EQ(group().connectionName(), "irc.example - Disconnected");
    EXPECT_FALSE(group().connected());
    EXPECT_EQ(group().ownNick(), "-");
    core.dispatch(event(1033, 7, "me2", "irc2.example"));
    EXPECT_EQ(group().connectionName(), "irc2.example");
    EXPECT_TRUE(group().connected());
}

TEST_F(Router, FiresTheChatSoundUnlessTheLineIsOwn) {
    join("#a");
    core.dispatch(event(1004, 7, "#a", "bob", "hi"));
    core.dispatch(event(1004, 7, "#a", "ME", "mine"));
    window("#a")->muted = true;
    core.dispatch(event(1004, 7, "#a", "bob", "quiet"));
    EXPECT_EQ(host.events, (Texts{"Message: Chat Inbound (out of focus)"}));
    EXPECT_EQ(window("#a")->records.size(), 4u);
    core.dispatch(event(1004, 7, "#nowhere", "bob", "hi"));  // dropped
}

TEST_F(Router, SeparatesPlainAndEncryptedChatsOfOneNick) {
    core.dispatch(event(1025, 5, nullptr, "bob"));
    core.dispatch(event(1026, 5, nullptr, "bob"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    testing::FakeWindow* plain = windowOf(dcc.findWindow("bob", WindowType::DccChat));
    testing::FakeWindow* secure = windowOf(dcc.findWindow("bob", WindowType::EncryptedDccChat));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(secure, nullptr);
    core.dispatch(event(1029, 5, nullptr, "bob", "plain"));
    core.dispatch(event(1028, 5, nullptr, "bob", "secret"));
    core.dispatch(event(1054, 5, nullptr, "bob", "echo"));
    EXPECT_EQ(plain->texts(), (Texts{"1025:(null)", "1029:plain"}));
    EXPECT_EQ(secure->texts(), (Texts{"1026:(null)", "1028:secret", "1054:echo"}));
}

TEST_F(Router, SendsEchoesAndClosesToTheChatOfTheirSession) {
    core.dispatch(event(1025, 5, nullptr, "bob", "4"));
    core.dispatch(event(1026, 5, nullptr, "bob", "5"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    testing::FakeWindow* plain = windowOf(dcc.findWindow("bob", WindowType::DccChat));
    testing::FakeWindow* secure = windowOf(dcc.findWindow("bob", WindowType::EncryptedDccChat));
    core.dispatch(event(1029, 5, nullptr, "bob", "plain", nullptr, "4"));
    core.dispatch(event(1054, 5, "5", "bob", "typed secret", nullptr, "me"));  // the plain chat was used last
    core.dispatch(event(1028, 5, nullptr, "bob", "secret", nullptr, "5"));
    core.dispatch(event(1054, 5, "4", "bob", "typed plain", nullptr, "me"));
    core.dispatch(event(1056, 5, nullptr, "bob", "5"));
    EXPECT_EQ(plain->texts(), (Texts{"1025:4", "1029:plain", "1054:typed plain"}));
    EXPECT_EQ(secure->texts(), (Texts{"1026:5", "1054:typed secret", "1028:secret", "1056:5"}));

    // The encrypted chat is gone: its late notices reach no other window.
    dcc.windowDestroyed(dcc.findWindow("bob", WindowType::EncryptedDccChat)->number);
    core.dispatch(event(1056, 5, nullptr, "bob", "5"));
    EXPECT_EQ(plain->texts().size(), 3u);
    // A chat that closes itself asks the engine to close its window; the answer spares its namesake.
    dcc.expectDccWindowClosed("Bob");
    core.dispatch(event(1057, 5, nullptr, "bob"));
    EXPECT_FALSE(plain->killed);
    core.dispatch(event(1057, 5, nullptr, "bob"));  // typed "/closedccwindow bob"
    EXPECT_TRUE(plain->killed);
}

TEST_F(Router, TakesAClosedWindowOutOfTheBarOnce) {
    core.dispatch(event(1025, 5, nullptr, "bob"));
    ConnectionGroup& dcc = *core.findEngineGroup(kDccFolderConnection);
    const int folderItem = dcc.console()->barItem;
    core.dispatch(event(1057, 5, nullptr, "bob"));
    WindowEntry* chat = dcc.findWindow("bob");
    ASSERT_TRUE(windowOf(chat)->killed);
    const int chatItem = chat->barItem;
    dcc.windowDestroyed(chat->number);
    EXPECT_EQ(host.bar.removals[chatItem], 1);
    EXPECT_EQ(host.bar.removals[folderItem], 1);  // the folder goes with its last child
    EXPECT_EQ(dcc.console()->barItem, -1);
}

TEST_F(Router, RemovesAConsolesHeadersWithIt) {
    group().channelHeaderItem = host.bar.addEntry(group(), *group().console());
    const int header = group().channelHeaderItem;
    const int consoleItem = group().console()->barItem;
    core.dispatch(event(1046, 7));
    EXPECT_EQ(host.bar.removals[header], 1);
    EXPECT_EQ(host.bar.removals[consoleItem], 1);
}

TEST_F(Router, UpdatesNickListsAndChannelState) {
    testing::FakeWindow* channel = join("#a");
    sdk::NickRecord joined{.channel = "#a", .nick = "v", .recordId = 41};
    sdk::NickRecord elsewhere{.channel = "#nowhere", .nick = "x", .recordId = 42};
    applyNickChange(group(), sdk::NickChange::add, &joined);
    applyNickChange(group(), sdk::NickChange::add, &elsewhere);
    EXPECT_EQ(host.returned, (std::vector<int>{41, 42}));
    core.dispatch(event(1038, 7, "#a", "v"));
    EXPECT_EQ(channel->members.voiceCount(), 1);
    core.dispatch(event(332, 7, "#a", nullptr, "the topic"));
    core.dispatch(event(324, 7, "#a", nullptr, "+tn"));
    EXPECT_EQ(channel->topic, "the topic");
    EXPECT_EQ(channel->mode, "+tn");
    core.dispatch(event(1006, 7, "#a", "me"));
    EXPECT_EQ(channel->raised, 1);
}

TEST_F(Router, ReturnsEveryNamesRecordOfAnEngineGroupAlsoWithoutAWindow) {
    testing::FakeWindow* channel = join("#a");
    sdk::NickRecord op{.channel = "#a", .nick = "op", .operatorMark = 1, .recordId = 51};
    sdk::NickRecord voiced{.channel = "#a", .nick = "v", .voiceMark = 1, .recordId = 52};
    sdk::ChainLink second{.value = &voiced};
    sdk::ChainLink first{.next = &second, .value = &op};
    ConnectionGroup* groups[] = {&group()};
    sdk::NamesListRequest names{.window = {.connectionId = 7, .windowName = "#a"}, .names = &first};
    EXPECT_EQ(addNamesBatch(groups, 1, names), 2);
    EXPECT_EQ(channel->members.operatorCount(), 1);
    EXPECT_EQ(channel->members.voiceCount(), 1);
    names.window.windowName = "#gone";
    EXPECT_EQ(addNamesBatch(groups, 1, names), 0);
    EXPECT_EQ(host.returned, (std::vector<int>{51, 52, 51, 52}));
}

int menuEnds = 0;
std::intptr_t SDK_CALL countMenuEnds(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode*, void*) {
    menuEnds += std::string_view(event) == sdk::kMenuDestroy;
    return 0;
}

TEST_F(Router, KeepsItsOwnCopyOfAMembersMenuAndEndsItOnce) {
    // The medium's root is lent for the request only: the member's menu is a copy one level
    // deeper, which reports the root's end once, whenever the member is shown again meanwhile.
    testing::FakeWindow* channel = join("#a");
    sdk::MenuNode* root = nullptr;
    sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, nullptr, nullptr, true, nullptr, countMenuEnds);
    sdk::NickRecord carol{.channel = "#a", .nick = "carol", .recordId = 61, .menu = root};
    sdk::ChainLink link{.value = &carol};
    ConnectionGroup* groups[] = {&group()};
    menuEnds = 0;
    EXPECT_EQ(addNamesBatch(groups, 1, {.window = {.connectionId = 7, .windowName = "#a"}, .names = &link}),
              1);
    const sdk::MenuNode* kept = nullptr;
    for (const auto& [id, item] : channel->view.items) {
        if (item.text == "carol") {
            kept = static_cast<const sdk::MenuNode*>(item.menu.get());
        }
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, root);
    EXPECT_EQ(kept->depth, 1);
    sdk::menuFree(root);  // the medium's own, at depth 0: reports nothing
    channel->members.setOperator("carol", true);
    channel->members.setOperator("carol", false);
    EXPECT_EQ(menuEnds, 0);
    channel->members.remove("carol");
    EXPECT_EQ(menuEnds, 1);
}

TEST(EngineRecords, CopyAnEventsTextsAndKeepAbsentOnesAbsent) {
    const sdk::EventRecord event{.connectionId = 3,
                                 .nick = "bob",
                                 .windowKey = "#a",
                                 .text = "hi",
                                 .code = sdk::EventCode{1004},
                                 .time = 99,
                                 .mask = "u@h"};
    const RecordPtr record = recordFromEvent(event);
    EXPECT_EQ(record->connection, 3);
    EXPECT_EQ(record->sender, "bob");
    EXPECT_EQ(record->key, "#a");
    EXPECT_EQ(record->extra2, "u@h");
    EXPECT_FALSE(record->extra1);
    EXPECT_EQ(record->code, 1004);
    EXPECT_EQ(record->time, 99);
}

TEST_F(Router, SendsOwnNickChangesToEveryWindowButChannels) {
    join("#a");
    core.dispatch(event(1003, 7, "bob", "bob", "hi"));  // no query window: dropped
    group().addEntry("bob", WindowType::Query).window =
        std::make_unique<testing::FakeWindow>(WindowType::Query);
    core.dispatch(event(1013, 7, nullptr, "me", "me2"));
    EXPECT_EQ(group().ownNick(), "me2");
    EXPECT_EQ(window("Console")->records.size(), 1u);
    EXPECT_EQ(window("bob")->records.size(), 1u);
    EXPECT_EQ(window("#a")->records.size(), 1u);  // only its join
}

TEST(MessageRecord, CopiesBothExtrasAndStartsItsOwnBookkeeping) {
    MessageRecord record;
    record.extra1 = "one";
    record.extra2 = "two";
    record.sequence = 9;
    record.shown = true;
    const MessageRecord copy = record.copy();
    EXPECT_EQ(copy.extra2, "two");
    EXPECT_EQ(copy.sequence, 0);
    EXPECT_FALSE(copy.shown);
    record.setTextBytes("hello", 5);
    EXPECT_EQ(record.text, "hello");
    record.setTextBytes("x", -1);
    EXPECT_FALSE(record.text);
}

}  // namespace
}  // namespace talk
