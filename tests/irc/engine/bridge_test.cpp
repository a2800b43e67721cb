// The bridge's records as the host window receives them, and the requests the host sends the engine.

#include "conversation.h"
#include "memory_files.h"

#include "irc/engine/bridge/component_requests.h"
#include "irc/engine/bridge/host_bridge.h"
#include "irc/engine/commands/status_actions.h"
#include "irc/engine/engine_contacts.h"
#include "irc/engine/services/error_texts.h"

#include "sdk/buddy_records.h"
#include "sdk/chain_link.h"
#include "sdk/menu_events.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"

#include <gtest/gtest.h>

#include <map>

namespace irc::testing {
namespace {

/// A host window whose queue can be made to refuse posts.
struct FakeWindow final : WindowSink {
    // The parameters are kept as raw integers. Where they are pointers, they lead to records the
    // bridge holds, so a test may read through them only until it releases the record's id.
    struct Message {
        sdk::HostMessage message;
        std::intptr_t wParam;
        std::intptr_t lParam;
        bool sent;
    };
    // Affects post alone; send goes through even while this is set.
    bool refuse = false;
    std::vector<Message> received;

    bool post(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) override {
        if (refuse) {
            // A refused message leaves no trace in received, so whatever arrives later must have
            // been kept and posted again by the bridge.
            return false;
        }
        received.push_back({message, wParam, lParam, false});
        return true;
    }
    void send(sdk::HostMessage message, std::intptr_t wParam, std::intptr_t lParam) override {
        received.push_back({message, wParam, lParam, true});
    }
    // Valid just for engineEvent messages, whose wParam is an EventRecord. Other messages carry
    // other record types there, and the cast would misread them.
    const sdk::EventRecord& event(std::size_t index) const {
        return *reinterpret_cast<const sdk::EventRecord*>(received.at(index).wParam);
    }
};

/// Requests to the host, with a copy of the words of each block taken during the call.
struct FakeRequests final : sdk::RequestPort {
    struct Request {
        sdk::Component target;
        std::int32_t code;
        std::vector<std::int32_t> words;
        std::string firstText;
    };
    std::vector<Request> requests;
    /// The copies talk keeps of the menu roots it is sent.
    std::vector<sdk::MenuChain> keptMenus;

    // The block has no type of its own: target and code together decide which struct it is, so
    // each cast stands behind a test of both or of a target whose blocks are read alike here.
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t, void* block) override {
        Request request{target, code, {}, {}};
        if (target == sdk::Component::talk && code == static_cast<int>(sdk::TalkCode::attachMenu)) {
            // The copy keeps the root's data alive after the request returns, as the host's own
            // copy would. Dropping keptMenus is then what ends that data.
            keptMenus.emplace_back(sdk::menuCopy(static_cast<const sdk::MenuAttachRequest*>(block)->root));
        }
        if (target == sdk::Component::talk && code == static_cast<int>(sdk::TalkCode::addNickRecords)) {
            // One request carries a whole chain of names, each with a menu of its own, so a batch
            // of two nicks adds two entries to keptMenus.
            sdk::forEachInChain<const sdk::NickRecord>(
                static_cast<const sdk::NamesListRequest*>(block)->names,
                [&](const sdk::NickRecord* nick) { keptMenus.emplace_back(sdk::menuCopy(nick->menu)); });
        }
        if (target == sdk::Component::talk && code == static_cast<int>(sdk::TalkCode::closeConsole)) {
            const auto* words = static_cast<const std::int32_t*>(block);
            // The struct is copied as plain 32-bit words, its size in bytes divided by four. A
            // request for connection 5 with nothing else set gives 5 followed by five zeros.
            request.words.assign(words, words + sizeof(sdk::CloseConsoleRequest) / 4);
        }
        if (target == sdk::Component::velloran) {
            // Requests to this target are read as a status record whatever their code. A null
            // profile becomes an empty text, because a std::string cannot be built from a null
            // pointer.
            const auto* status = static_cast<const sdk::MediumStatusRecord*>(block);
            request.firstText = status->profile != nullptr ? status->profile : "";
            // Records whether a status object came along: 0 for none, 1 for one.
            request.words.push_back(status->status == nullptr ? 0 : 1);
        }
        if (target == sdk::Component::buddy) {
            recordBuddy(request, block);
        }
        requests.push_back(request);
        return 0;
    }

    // Fills in the words and text that suit the code. Codes not listed keep just their target and
    // code, so they still count in the list of requests.
    static void recordBuddy(Request& request, const void* block) {
        switch (static_cast<sdk::BuddyCode>(request.code)) {
            case sdk::BuddyCode::contactState:
            case sdk::BuddyCode::connectionState: {
                const auto* state = static_cast<const sdk::BuddyStateRecord*>(block);
                // The order is connection, status type, state. A contact that may be online on
                // connection 2 gives 2, 0, 5, while an away connection gives 2, 5, 0.
                request.words = {state->connectionId, static_cast<std::int32_t>(state->statusType),
                                 static_cast<std::int32_t>(state->state)};
                request.firstText = state->status->name;
                break;
            }
            case sdk::BuddyCode::contactTooltip:
                request.firstText = static_cast<const sdk::ContactTooltipRequest*>(block)->tooltip;
                break;
            case sdk::BuddyCode::addContact: {
                const auto* add = static_cast<const sdk::ContactAddRequest*>(block);
                request.firstText = add->contactText;
                // Only the presence of the group is noted, not its name.
                request.words = {add->group != nullptr ? 1 : 0};
                break;
            }
            default:
                break;
        }
    }
};

/// Counts the ends of the roots' data, which the last copy of a root reports.
int endedMenuData = 0;

// Called for events on the nodes of a menu. It acts on the destruction of a root alone, since the
// root is the node that was given the heap string.
std::intptr_t SDK_CALL countMenuEnd(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                                    void* data) {
    if (sdk::menuEventNamed(event) == sdk::MenuEvent::destroy && node != nullptr &&
        node->kind == sdk::MenuKind::root) {
        // The cast back to std::string matters: buildMenu allocated that type, and deleting
        // through a void pointer would not run its destructor.
        delete static_cast<std::string*>(data);
        ++endedMenuData;
    }
    return 0;
}

/// No dialogs, but a note of what was asked for; with `buildRoots`, menu roots as the dialogs make
/// them, each with heap data.
struct RecordingDialogs final : NoDialogs {
    // Prompts, preferences and message boxes share this list, so a test that compares it whole
    // also proves that nothing else was opened.
    std::vector<std::string> opened;
    std::vector<std::string> menuNames;
    bool buildRoots = false;
    sdk::MenuNode* buildMenu(const MenuAttach& attach) override {
        // The name is noted before the early return, so tests without menu roots can still check
        // which menus were asked for.
        menuNames.push_back(attach.name);
        if (!buildRoots) {
            return nullptr;
        }
        sdk::MenuNode* root = nullptr;
        // Adding to a null root creates it and writes it back through the pointer. The new string
        // then belongs to the menu, and countMenuEnd deletes it.
        sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, nullptr, nullptr, true,
                         new std::string(attach.name), countMenuEnd);
        return root;
    }
    void openPrompt(PromptKind, sdk::WindowHandle, int) override { opened.push_back("prompt"); }
    void openPreferences(const std::string& profile, sdk::WindowHandle) override {
        opened.push_back("preferences " + profile);
    }
    void messageBox(const std::string& text, const std::string&) override { opened.push_back(text); }
};

class Bridge : public ::testing::Test {
protected:
    FakeWindow window;
    FakeRequests requests;
    RecordingDialogs dialogs;
    // Declared last because it is given the three members above: they must be built before it and
    // outlive it.
    HostBridge bridge{window, requests, dialogs};
};

TEST_F(Bridge, HandsOverEventsWithEmptyTextsKeptAndAbsentOnesNullAndFreesThemById) {
    HostEvent event = makeEvent(3, Event::ChannelMessage);
    event.nick = "bob";
    event.windowKey = "#a";
    event.text = "hi";
    // Set to an empty text on purpose, whereas formattedText is never set. The first must arrive
    // as "" and the second as a null pointer, so that the host can tell empty from absent.
    event.mask = "";
    event.time = 1234;
    bridge.event(7, event, Delivery::Post);
    bridge.event(8, makeEvent(3, Event::OwnJoin), Delivery::Send);

    ASSERT_EQ(window.received.size(), 2u);
    const sdk::EventRecord& record = window.event(0);
    EXPECT_EQ(window.received[0].message, sdk::HostMessage::engineEvent);
    EXPECT_FALSE(window.received[0].sent);
    EXPECT_EQ(record.connectionId, 3);
    EXPECT_STREQ(record.nick, "bob");
    EXPECT_STREQ(record.windowKey, "#a");
    EXPECT_STREQ(record.text, "hi");
    EXPECT_EQ(record.formattedText, nullptr);
    EXPECT_STREQ(record.mask, "");
    EXPECT_EQ(record.code, sdk::EventCode::channelMessage);
    EXPECT_EQ(record.recordId, 7);
    EXPECT_EQ(record.time, 1234);
    EXPECT_TRUE(window.received[1].sent);

    // Ids 7 and 8 are held. Releasing -1 and 99 matches nothing, and the second release of 7 finds
    // it gone already, so exactly one record, 8, remains.
    EXPECT_EQ(bridge.heldRecords(), 2u);
    bridge.release(-1);
    bridge.release(99);
    bridge.release(7);
    bridge.release(7);
    EXPECT_EQ(bridge.heldRecords(), 1u);
}

TEST_F(Bridge, KeepsRefusedPostsInOrderAndHoldsTheEngineBackUntilTheyAreIn) {
    window.refuse = true;
    for (int id = 0; id < 3; ++id) {
        HostEvent event = makeEvent(1, Event::ChannelMessage);
        event.text = "line " + std::to_string(id);
        bridge.event(id, event, Delivery::Post);
    }
    EXPECT_TRUE(window.received.empty());
    // While the window still refuses, asking changes nothing and the three records stay queued.
    EXPECT_TRUE(bridge.congested());

    window.refuse = false;
    // Asking also retries the queued posts. A false answer therefore means that they have gone in,
    // which the next line relies on without any further call.
    EXPECT_FALSE(bridge.congested());
    ASSERT_EQ(window.received.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        EXPECT_STREQ(window.event(static_cast<std::size_t>(id)).text, ("line " + std::to_string(id)).c_str());
    }
}

TEST_F(Bridge, RenamesCarryBothNicksWithInnerIdsOfMinusOneAndLiveUntilBothIdsReturn) {
    // The two ids belong to two records: 10 to the operation passed in wParam and 11 to the pair
    // of nicks passed in lParam.
    bridge.nickList(10, 11,
                    NickListChange{.connectionId = 2,
                                   .change = NickChange::Rename,
                                   .channel = "#a",
                                   .nick = "bob",
                                   .newNick = "robert"},
                    Delivery::Send);
    ASSERT_EQ(window.received.size(), 1u);
    const auto& operation = *reinterpret_cast<const sdk::NickListOperation*>(window.received[0].wParam);
    const auto& pair = *reinterpret_cast<const sdk::NickRenamePair*>(window.received[0].lParam);
    EXPECT_EQ(operation.recordId, 10);
    EXPECT_EQ(operation.change, sdk::NickChange::rename);
    EXPECT_EQ(pair.recordId, 11);
    EXPECT_STREQ(pair.oldNick->nick, "bob");
    EXPECT_STREQ(pair.newNick->nick, "robert");
    EXPECT_STREQ(pair.newNick->channel, "#a");
    // The nick records inside the pair have no id to hand back. They live and die with the pair,
    // and a release of -1 does nothing.
    EXPECT_EQ(pair.oldNick->recordId, -1);
    EXPECT_EQ(pair.newNick->recordId, -1);
    // Returning the operation's id must not take the pair with it, as the host may hand the two
    // back at different times.
    bridge.release(10);
    EXPECT_STREQ(pair.newNick->nick, "robert");  // still alive: the pair's own id is out
    bridge.release(11);
    EXPECT_EQ(bridge.heldRecords(), 0u);
}

TEST_F(Bridge, ReportsContactsAndConnectionsWithTheirStatusObjects) {
    bridge.contactReport(ContactReport{.connectionId = 2,
                                       .contactText = "bob:1:*!*@*",
                                       .serverName = "irc.example.net",
                                       .state = ContactState::Maybe,
                                       .tooltip = "Online as bob!u@h"});
    bridge.connectionStatus(2, "irc.example.net", BuddyStatus::Away);
    bridge.addContact("ann:1:*!*@*", "ann");
    const auto& sent = requests.requests;
    // The entries are checked by position, so the size test comes first to keep a shorter list
    // from being indexed past its end.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].code, static_cast<int>(sdk::BuddyCode::contactState));
    // The value 5 is the state here and stands last. In the connection's report below, 5 is the
    // status type and stands in the middle, so swapped fields would be noticed.
    EXPECT_EQ(sent[0].words, (std::vector<std::int32_t>{2, 0, 5}));
    EXPECT_EQ(sent[0].firstText, "maybe");
    EXPECT_EQ(sent[1].code, static_cast<int>(sdk::BuddyCode::contactTooltip));
    EXPECT_EQ(sent[1].firstText, "Online as bob!u@h");
    EXPECT_EQ(sent[2].code, static_cast<int>(sdk::BuddyCode::connectionState));
    EXPECT_EQ(sent[2].words, (std::vector<std::int32_t>{2, 5, 0}));
    EXPECT_EQ(sent[2].firstText, "away");
    EXPECT_EQ(sent[3].code, static_cast<int>(sdk::BuddyCode::addContact));
    EXPECT_EQ(sent[3].firstText, "ann:1:*!*@*");
    EXPECT_EQ(sent[3].words, (std::vector<std::int32_t>{1}));
    // The contact's menu goes by the whole contact text, whose masks decide its items.
    EXPECT_EQ(dialogs.menuNames, std::vector<std::string>{"ann:1:*!*@*"});
}

TEST_F(Bridge, MenuRootsGoWithTheirRequestOrRecordAndTheirDataWithTalksCopy) {
    dialogs.buildRoots = true;
    // The counter is global and outlives a test, so it is set back before anything is counted.
    endedMenuData = 0;
    bridge.attachMenu(MenuAttach{.connectionId = 2, .name = "#a", .kind = MenuKind::Channel}, false);
    bridge.namesList(
        NamesBatch{.connectionId = 2,
                   .channel = "#a",
                   .entries = {{.recordId = 20, .nick = "ann"}, {.recordId = 21, .nick = "bob"}}});
    // One copy comes from the channel's attach request and two from the nick records in the names
    // list.
    ASSERT_EQ(requests.keptMenus.size(), 3u);
    EXPECT_EQ(dialogs.menuNames, (std::vector<std::string>{"#a", "ann", "bob"}));
    // Talk's copies end the data; the roots themselves go with the request and with the records
    // (the leak checker sees any that stays).
    requests.keptMenus.clear();
    // All three ends are counted while records 20 and 21 are still held, so the data's life
    // follows the kept copies and not the bridge's records.
    EXPECT_EQ(endedMenuData, 3);
    bridge.release(20);
    bridge.release(21);
    EXPECT_EQ(bridge.heldRecords(), 0u);
}

TEST_F(Bridge, AfterTheShutdownNothingMoreReachesTheHost) {
    // Closing has to silence two ways out: the event would go through the window and the away
    // state through the request port, so both are tried.
    bridge.close();
    bridge.event(1, makeEvent(1, Event::BytesSent), Delivery::Post);
    bridge.awayState(1, true);
    EXPECT_TRUE(window.received.empty());
    EXPECT_TRUE(requests.requests.empty());
}

/// The engine's requests with a scripted server behind them.
class Requests : public Conversation {
protected:
    // For some codes the block is a small number in a pointer's clothing rather than an address.
    // connectAll is one, and the tests cast its value.
    std::intptr_t request(sdk::ConnectCode code, void* block) {
        return handleComponentRequest(context, static_cast<std::int32_t>(code), block);
    }

    FakeRequests hostRequests;
    RecordingDialogs dialogs;
    HostProxy proxy{[](SocketId) { return sdk::SocketHandle{0}; }};
    sdk::Events events;
    // Stands last because its initialisers use the members above it, along with the engine from
    // the base class.
    RequestContext context{.engine = engine,
                           .dialogs = dialogs,
                           .host = sdk::HostSender(hostRequests),
                           .proxy = proxy,
                           .events = events};
};

TEST_F(Requests, AnswerTheProbeAndIgnoreUnknownCodesAndOtherConnectAllValues) {
    EXPECT_EQ(request(sdk::ConnectCode::probe, nullptr), 1);
    EXPECT_EQ(handleComponentRequest(context, 9999, nullptr), 0);
    connect();
    registerAs("vellouser");
    // The value itself is the order: null disconnects and 1 reconnects. 2 is neither, and the
    // server must hear nothing.
    request(sdk::ConnectCode::connectAll, reinterpret_cast<void*>(2));
    server.expectNothing();
    request(sdk::ConnectCode::connectAll, nullptr);
    server.expect("QUIT :Velloran (velloran.example.org)");
}

TEST_F(Requests, ReconnectAllReconnectsALinkTheServerDroppedAtOnce) {
    connect();
    registerAs("vellouser");
    const SocketId first = server.socket;
    server.close();
    // Confirms the starting point: the link is waiting for its own retry. The request below must
    // open a new socket without that wait.
    ASSERT_EQ(engine.withState([](EngineState& state) { return state.connections.all().front()->state; }),
              LinkState::WaitingToReconnect);
    request(sdk::ConnectCode::connectAll, reinterpret_cast<void*>(1));
    settle();
    // The sockets are kept in order of their ids, so the last entry is the newest one. An
    // unchanged id would mean that no new connection was made.
    ASSERT_NE(network.sockets.rbegin()->first, first);
    // The scripted server still speaks for the old socket and must be moved to the new one before
    // it can read the new login.
    server = Server{this, network.sockets.rbegin()->first};
    server.expect("USER velloran \"\" \"irc.example.net\" :Velloran");
    server.expect("NICK vellouser");
    EXPECT_FALSE(host.showedStatus("*** Aborted connection attempt."));
}

TEST_F(Requests, DeletingAProfileClosesItsConsoleButKeepsItAliveForTheConnection) {
    connect();
    registerAs("vellouser");
    const int id = connectionId();
    sdk::ProfileRequest block{};
    block.profileName = "irc.example.net";
    // Two things follow in a fixed order: the notice that the profile is deleted, then the request
    // to close the console of the connection that used it.
    request(sdk::ConnectCode::deleteProfile, &block);

    ASSERT_EQ(hostRequests.requests.size(), 2u);
    EXPECT_EQ(hostRequests.requests[0].target, sdk::Component::velloran);
    EXPECT_EQ(hostRequests.requests[0].code, static_cast<int>(sdk::VelloranCode::profileDeleted));
    EXPECT_EQ(hostRequests.requests[0].firstText, "irc.example.net");
    EXPECT_EQ(hostRequests.requests[0].words[0], 0);  // only the names are filled
    const std::vector<std::int32_t> closeWords{id, 0, 0, 0, 0, 0};
    EXPECT_EQ(hostRequests.requests[1].words, closeWords);
    engine.withState([&](EngineState& state) {
        EXPECT_EQ(state.profiles.find("irc.example.net"), nullptr);
        // The profile has left the list, yet the connection still reaches it and can read its
        // name. Freeing it on removal from the list would leave this pointer dangling.
        ASSERT_NE(state.connections.find(id)->profile, nullptr);
        EXPECT_EQ(state.connections.find(id)->profile->name, "irc.example.net");
    });
    // The console's closing ends the link: the server hears the sign-off first.
    server.expect("QUIT :Velloran (velloran.example.org)");
    // The sign-off does not cut the link on the spot: until the server closes, its pings are still
    // answered.
    server.send(":hub.example.net PING :x");
    server.expect("PONG x");
}

TEST_F(Requests, ReconnectAllReturnsEachConnectionToItsOwnPortWithItsPassword) {
    engine.withState([](EngineState& state) {
        // The arguments are host, port and password. The command is run with a null connection, so
        // it has to make one itself.
        cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", "irc.example.net 16667 sekrit"});
    });
    settle();
    server = Server{this, network.sockets.rbegin()->first};
    ASSERT_EQ(network.sockets.rbegin()->second.port, 16667);
    server.expect("PASS sekrit");
    server.expect("USER velloran \"\" \"irc.example.net\" :Velloran");
    server.expect("NICK vellouser");
    registerAs("vellouser");
    // The user ends the link this time, so no retry is pending. The reconnect must find port and
    // password in what the connection remembers.
    type("Console", "/disconnect");
    server.expect("QUIT :Velloran (velloran.example.org)");
    server.close();
    const SocketId first = server.socket;
    request(sdk::ConnectCode::connectAll, reinterpret_cast<void*>(1));
    settle();
    ASSERT_NE(network.sockets.rbegin()->first, first);
    EXPECT_EQ(network.sockets.rbegin()->second.port, 16667);
    server = Server{this, network.sockets.rbegin()->first};
    server.expect("PASS sekrit");
    server.expect("USER velloran \"\" \"irc.example.net\" :Velloran");
    server.expect("NICK vellouser");
    // Another server typed without a password is not given this one.
    registerAs("vellouser");
    type("Console", "/server two.example.net 6667");
    server = Server{this, network.sockets.rbegin()->first};
    // The expected line is USER straight away, so a PASS sent ahead of it would fail here.
    server.expect("USER velloran \"\" \"two.example.net\" :Velloran");
}

TEST_F(Requests, RemovingAContactForgetsItsNotifyEntriesAndUnwatchesThem) {
    connect();
    // The version reply is what makes the engine use WATCH on this link, and so the removal can be
    // seen as a WATCH line with a minus.
    server.send(":hub.example.net 004 vellouser hub.example.net bahamut-1.8 oiw biklmnopstv");
    registerAs("vellouser");
    engine.withState([](EngineState& state) { addNewContact(state, "bob:1:*!*@*"); });
    sdk::ContactAddRequest block{};
    // Written in capitals although the contact was added as "bob", so the match must ignore case.
    block.contactText = "BOB:1:*!*@*";
    block.mustBeZero = 1;
    request(sdk::ConnectCode::removeContact, &block);  // refused
    block.mustBeZero = 0;
    request(sdk::ConnectCode::removeContact, &block);
    // Skips the lines sent earlier, since registering and adding the contact may have put some
    // before the one that matters.
    EXPECT_TRUE(server.skipTo("WATCH -bob"));
    const int id = connectionId();
    engine.withState([&](EngineState& state) {
        // The entry exists twice, once for this connection and once for all of them, and both have
        // to go. If the global one stayed, bob could be watched again later.
        EXPECT_EQ(state.book.notify.findNotify("bob", id), nullptr);
        EXPECT_EQ(state.book.notify.findGlobalNotify("bob"), nullptr);
    });
}

TEST_F(Requests, PreferencesFindTheProfileByTheServersOwnNameAndWantExactlyIrc) {
    connect();
    // The server calls itself hub.example.net, while the profile is stored as irc.example.net. The
    // request uses the first name and must open the second.
    server.send(":hub.example.net 004 vellouser hub.example.net 2.8/hybrid-6 oiw biklmnopstv");
    sdk::ProfileRequest block{};
    // The medium name is compared with case, so this request opens nothing and the list below ends
    // up with a single entry.
    block.mediumName = "IRC";
    block.profileName = "hub.example.net";
    request(sdk::ConnectCode::accountPreferences, &block);
    block.mediumName = "irc";
    request(sdk::ConnectCode::accountPreferences, &block);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"preferences irc.example.net"});
}

TEST_F(Requests, TheStatusActionsSendAwayOnEveryConnectionAsOneLine) {
    connect();
    registerAs("vellouser");
    // Here the medium name must be in capitals, the reverse of the preferences request, so the
    // small letters are ignored.
    engine.statusAction("irc", "Away", "x", false);
    server.expectNothing();
    engine.statusAction("IRC", "Back", "", false);
    server.expectNothing();  // not away
    // An IRC line ends at its line break, so one left in the text would cut the command in two.
    // The CR LF pair, the lone CR and the lone LF each become one blank.
    engine.statusAction("IRC", "Away", "out\r\nto\rlunch\nnow", false);
    server.expect("AWAY :out to lunch now");
    // The engine learns from this reply that it is away. Both the refusal of the automatic away
    // and the AWAY sent for "Back" depend on it.
    server.send(":hub.example.net 306 vellouser :You have been marked as being away");
    engine.statusAction("IRC", "Away", "auto", true);
    server.expectNothing();  // an automatic away never overrides the user's
    engine.statusAction("IRC", "Back", "", false);
    // AWAY without a text ends the away state, so nothing may follow the word.
    server.expect("AWAY");
}

TEST_F(Requests, TheEngineThreadOpensTheEmptyConsoleWhenAsked) {
    engine.startUp(3);
    // With the setting left alone, starting up opens no console. The same call after the setting
    // is switched on opens one.
    EXPECT_TRUE(host.withCode(Event::NewConsole).empty());
    engine.withState([](EngineState& state) { state.settings.set(Var::OpenConsole, "1"); });
    engine.startUp(3);
    const auto consoles = host.withCode(Event::NewConsole);
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_EQ(consoles[0].connectionId, 0);
    EXPECT_EQ(consoles[0].nick, "Console");
    EXPECT_EQ(consoles[0].windowKey, "Not Connected");
    // The number given to startUp reaches the host as the event's text, so 3 arrives as "3".
    EXPECT_EQ(consoles[0].text, "3");
    for (const auto& shown : host.events) {
        if (shown.event.code == Event::NewConsole) {
            EXPECT_EQ(shown.delivery, Delivery::Send);
        }
    }
    // The empty console stands for connection 0, which has no server. The command is answered with
    // a local message instead of being sent.
    type("Console", "/join #a");
    EXPECT_TRUE(host.showedStatus("*** You're not connected to a server!"));
}

TEST_F(Requests, TheDnsCommandLooksNamesAndAddressesUpAndDropsAnswersForAGoneConnection) {
    connect();
    registerAs("vellouser");
    type("Console", "/dns irc.example.net");
    type("Console", "/dns 127.0.0.1");
    type("Console", "/dns nowhere.example");
    type("Console", "/dns 1.2.3");
    // Lookups finish later than the commands that start them, so their results can be checked only
    // after settling.
    settle();
    EXPECT_TRUE(host.showedStatus("*** Attempting to resolve irc.example.net."));
    EXPECT_TRUE(host.showedStatus("*** irc.example.net resolved to 127.0.0.1."));
    EXPECT_TRUE(host.showedStatus("*** Attempting reverse lookup of 127.0.0.1."));
    EXPECT_TRUE(host.showedStatus("*** 127.0.0.1 resolved to localhost."));
    EXPECT_TRUE(host.showedStatus("*** Failed to resolve nowhere.example."));
    // "1.2.3" is neither a full address nor a usable name. It is turned down with a text of its
    // own, unlike a proper name that simply fails to resolve.
    EXPECT_TRUE(host.showedStatus("*** Failed to resolve 1.2.3; invalid hostname."));
    type("Console", "/dns bob");
    server.expect("USERHOST bob");

    type("Console", "/dns two.example.net");
    // The console goes before settling, so the answer for two.example.net arrives when its
    // connection no longer exists and has to be dropped.
    type("Console", "/killconsole");
    settle();
    EXPECT_FALSE(host.showedStatus("*** two.example.net resolved to 127.0.0.2."));
}

TEST_F(Requests, TheDnsCommandResolvesTheHostOfANick) {
    connect();
    registerAs("vellouser");
    type("Console", "/dns bob");
    server.expect("USERHOST bob");
    // An answer for another nick completes nothing; bob's own answer resolves his host.
    server.send(":irc.example.net 302 vellouser :ann=+a@two.example.net");
    server.send(":irc.example.net 302 vellouser :bob=+b@irc.example.net");
    settle();
    EXPECT_FALSE(host.showedStatus("*** Attempting to resolve two.example.net."));
    EXPECT_TRUE(host.showedStatus("*** irc.example.net resolved to 127.0.0.1."));

    // A member seen in a channel is resolved without asking the server.
    server.send(":vellouser!v@h JOIN :#a");
    server.send(":joe!j@127.0.0.1 JOIN :#a");
    // The engine asks these three things after its own join. They are read off here so that the
    // expectNothing below speaks for the /dns command alone.
    server.expect("MODE #a");
    server.expect("MODE #a b");
    server.expect("WHO #a");
    type("Console", "/dns joe");
    settle();
    server.expectNothing();
    EXPECT_TRUE(host.showedStatus("*** 127.0.0.1 resolved to localhost."));
}

/// Records what the commands ask of the identd server.
struct RecordingIdentd final : IdentService {
    // Each start is kept whole, so tests can check the port and the identity that were passed
    // without a real server listening.
    std::vector<IdentStart> starts;
    int stops = 0;
    void start(const IdentStart& start) override { starts.push_back(start); }
    void stop() override { ++stops; }
};

TEST_F(Requests, TheIdentdCommandsStartAndStopTheServerWithTheSettings) {
    RecordingIdentd identd;
    engine.setIdentService(identd);
    connect();
    engine.withState([](EngineState& state) {
        // This cannot be read as a port number, so the command reports the bind error itself and
        // the service is never called.
        state.settings.set(Var::IdentPort, "not a port");
        state.settings.set(Var::IdentSystem, "UNIX");
        state.settings.set(Var::IdentUserid, "ann");
    });
    type("Console", "/identdstart");
    EXPECT_TRUE(identd.starts.empty());
    EXPECT_TRUE(host.showedStatus(errorText(kErrorBind, 0)->text));

    engine.withState([](EngineState& state) { state.settings.set(Var::IdentPort, "6113"); });
    type("Console", "/identdstart");
    type("Console", "/identdstop");
    ASSERT_EQ(identd.starts.size(), 1u);
    EXPECT_EQ(identd.starts[0].port, 6113);
    EXPECT_EQ(identd.starts[0].identity.system, "UNIX");
    EXPECT_EQ(identd.starts[0].identity.userId, "ann");
    EXPECT_EQ(identd.stops, 1);
}

TEST_F(Requests, TheEngineThreadConnectsEveryProfileMarkedToConnectAtStart) {
    engine.withState([](EngineState& state) {
        // Ports differ per server so that the sockets can be told apart below: 6668 belongs to
        // irc.example.net and 7000 to two.example.net.
        state.servers.add(NewServer{.host = "irc.example.net", .ports = "6668"}, nullptr);
        state.servers.add(NewServer{.host = "two.example.net", .ports = "7000"}, nullptr);
        // findOrAdd puts a new profile at the front of the list. two.example.net is added last and
        // therefore connects first, which gives the ports 7000 and then 6668.
        state.profiles.findOrAdd("irc.example.net")->autoConnect = 1;
        state.profiles.findOrAdd("elsewhere.example.net");  // not marked
        state.profiles.findOrAdd("two.example.net")->autoConnect = 1;
    });
    engine.startUp(1);
    settle();
    // In list order, newest first, each to its listed port, with a console of its own.
    const auto consoles = host.withCode(Event::NewConsole);
    ASSERT_EQ(consoles.size(), 2u);
    EXPECT_EQ(consoles[0].nick, "two.example.net");
    EXPECT_EQ(consoles[1].nick, "irc.example.net");
    EXPECT_NE(consoles[0].connectionId, consoles[1].connectionId);
    std::vector<std::uint16_t> ports;
    // Visits the sockets by rising id, so the collected ports show the order in which the
    // connections were opened.
    for (const auto& [socket, state] : network.sockets) {
        EXPECT_TRUE(state.connectStarted) << socket;
        ports.push_back(state.port);
    }
    EXPECT_EQ(ports, (std::vector<std::uint16_t>{7000, 6668}));
}

TEST_F(Requests, TheEngineThreadStartsTheIdentdServerOnlyWhenAsked) {
    RecordingIdentd identd;
    engine.setIdentService(identd);
    engine.withState([](EngineState& state) {
        state.settings.set(Var::IdentPort, "6113");
        state.settings.set(Var::IdentServer, "0");
    });
    engine.startUp(1);
    EXPECT_TRUE(identd.starts.empty());
    // The setting is read afresh at each start-up, so changing it between two calls on the same
    // engine is enough.
    engine.withState([](EngineState& state) { state.settings.set(Var::IdentServer, "1"); });
    engine.startUp(1);
    ASSERT_EQ(identd.starts.size(), 1u);
    EXPECT_EQ(identd.starts[0].port, 6113);
}

TEST_F(Requests, AnIdentdFailureAtStartShowsInTheFirstConsoleThatOpens) {
    RecordingIdentd identd;
    engine.setIdentService(identd);
    engine.withState([](EngineState& state) {
        state.settings.set(Var::IdentPort, "not a port");
        state.settings.set(Var::IdentServer, "1");
    });
    engine.startUp(1);
    const std::string failure = errorText(kErrorBind, 0)->text;
    // No console is open yet, so the failure must be held back rather than shown or lost.
    EXPECT_FALSE(host.showedStatus(failure));
    connect();
    std::vector<int> shownOn;
    for (const auto& shown : host.events) {
        // A status event carries its line in windowKey, not in text, so that is the field to
        // compare.
        if (shown.event.code == Event::Status && shown.event.windowKey == failure) {
            shownOn.push_back(shown.event.connectionId);
        }
    }
    // Comparing the whole list proves two things at once: the message appeared exactly once, and
    // on the connection that opened the first console.
    EXPECT_EQ(shownOn, std::vector<int>{connectionId()});
}

/// irc.ini with a value the engine refuses, read before any console exists.
struct RefusedSetting {
    MemoryFiles files;
    RefusedSetting() {
        // A flood count of 0 is refused while the file is read. The other line has the empty
        // console opened at start-up, which gives the refusal a place to appear.
        files.files["user/irc.ini"] = "[IRC Engine]\r\nopen empty console=1\r\nflood_count=0\r\n";
    }
};

// Base classes are built in the order listed. RefusedSetting must come first so that irc.ini is
// filled in before Conversation is handed the files.
class RefusedAtStart : public RefusedSetting, public Conversation {
protected:
    RefusedAtStart() : Conversation(RefusedSetting::files) {}
};

TEST_F(RefusedAtStart, TheRefusalShowsInTheEmptyConsoleOnceItOpens) {
    // Reading the settings has already refused the value, but without a console nothing may be
    // shown yet.
    EXPECT_TRUE(host.statusLines().empty());
    engine.startUp(1);
    bool consoleOpen = false;
    bool shown = false;
    for (const auto& event : host.events) {
        // Once a console has opened this stays true, so at the refusal below it tells whether the
        // console came earlier in the event order.
        consoleOpen = consoleOpen || event.event.code == Event::NewConsole;
        if (event.event.code == Event::Status &&
            event.event.windowKey == "*** Error: Non-zero value required! FLOOD_COUNT") {
            EXPECT_TRUE(consoleOpen);
            EXPECT_EQ(event.event.connectionId, 0);
            shown = true;
        }
    }
    // Without this check the test would pass when the refusal never appears, because the
    // expectations inside the loop would not run.
    EXPECT_TRUE(shown);
}

TEST(StatusActionText, ReplacesEveryLineBreakWithOneBlank) {
    // A CR LF pair is one break and gives one blank. Two LFs in a row are two breaks, so "a\n\nb"
    // keeps two blanks between its letters.
    EXPECT_EQ(awayLine("a\r\nb"), "a b");
    EXPECT_EQ(awayLine("a\rb\nc"), "a b c");
    EXPECT_EQ(awayLine("a\n\nb"), "a  b");
    EXPECT_EQ(awayLine("plain"), "plain");
}

}  // namespace
}  // namespace irc::testing
