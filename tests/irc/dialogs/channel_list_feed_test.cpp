// The channel list on its way from a server to List Channels: rows in batches, the list file, the
// engine's filter, the list's end and refusal; and the answers to the list editors' nick lookups.

#include "dialog_conversation.h"

#include "irc/dialogs/channel_list/channel_list_rules.h"
#include "irc/dialogs/editors/lookup_rules.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace irc::dialogs::testing {
namespace {

// Only counts the calls. A notification carries no rows, so they have to be fetched with take().
class CountingSink final : public ChannelListSink {
public:
    int told = 0;
    void channelListWaiting() override { ++told; }
};

// Keeps a copy of each answer, so the tests can look at them after the call that delivered them
// has returned.
class RecordingLookups final : public EditorLookupSink {
public:
    std::vector<EditorLookupAnswer> answers;
    void editorLookupAnswered(const EditorLookupAnswer& answer) override { answers.push_back(answer); }
};

// Read in binary so that the \r\n line ends can be compared as they were written. A file that
// cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChannelListFeedTest : public EngineConversation {
protected:
    ChannelListFeedTest()
        : dir(std::filesystem::temp_directory_path() / ("velloran-list-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        id = connect();
        engine.withState([&](EngineState& state) { state.channelList.attach(&sink); });
    }
    ~ChannelListFeedTest() override {
        // The feed holds a pointer to the sink, which is a member here and so is destroyed before
        // the base class; it has to be detached first.
        engine.withState([](EngineState& state) { state.channelList.attach(nullptr); });
        std::filesystem::remove_all(dir);
    }

    void begin(ChannelFilter filter = {}) {
        engine.withState([&](EngineState& state) {
            state.channelList.begin(id, std::move(filter),
                                    listFilePath(dir.string() + "/", "..\\..\\x-list.txt"),
                                    "hub.example.net");
        });
    }
    ChannelListFeed::Batch take() {
        return engine.withState([](EngineState& state) { return state.channelList.take(); });
    }

    std::filesystem::path dir;
    CountingSink sink;
    int id = 0;
};

TEST_F(ChannelListFeedTest, HandsRowsOverInBatchesAndKeepsThemInTheListFile) {
    begin();
    send(":hub 321 vellouser Channel :Users  Name");
    // The literal is split because a hex escape takes in all the hex digits after it: the "a" of
    // "all" and the "4" would otherwise become part of the character codes. The formatting codes
    // and the colour number must be gone from the topic, leaving "all about it".
    send(
        ":hub 322 vellouser #linux 120 :\x02"
        "all\x02 \x03"
        "4about\x03 \x1fit\x1f");
    send(":hub 322 vellouser #quiet 3 :");
    EXPECT_EQ(sink.told, 1) << "told once until the rows are taken";
    ChannelListFeed::Batch batch = take();
    ASSERT_EQ(batch.rows.size(), 2u);
    EXPECT_EQ(batch.rows[0].channel, "#linux");
    EXPECT_EQ(batch.rows[0].users, 120);
    EXPECT_EQ(batch.rows[0].topic, "all about it");
    // An unset end status tells the reader of a batch that more rows may follow.
    EXPECT_FALSE(batch.endStatus);

    send(":hub 322 vellouser #late 9 :x");
    send(":hub 323 vellouser :End of /LIST");
    // Taking the rows allows one further notification, and the row and the list's end that came
    // after it share that one.
    EXPECT_EQ(sink.told, 2);
    batch = take();
    ASSERT_EQ(batch.rows.size(), 1u);
    EXPECT_EQ(batch.endStatus, "List complete.");
    EXPECT_FALSE(engine.withState([](EngineState& state) { return state.channelList.running(); }));

    // Once the list has ended a late row is dropped from the batch and from the file alike, as the
    // file's contents below confirm.
    send(":hub 322 vellouser #after 1 :the list has ended");
    EXPECT_TRUE(take().rows.empty());
    // The server's name cannot lead the file out of the user directory.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // The first line is the server name handed to begin(), then one line for each row. The topics
    // are stored without formatting codes, and an empty topic still leaves the space after the
    // count.
    EXPECT_EQ(fileText(dir / ".._.._x-list.txt"),
              "hub.example.net\r\n#linux 120 all about it\r\n#quiet 3 \r\n#late 9 x\r\n");
}

TEST_F(ChannelListFeedTest, FiltersForServersThatCannotAndEndsOnARefusal) {
    // Both conditions must hold: #linux passes, #lonely fits the mask but has 2 users instead of
    // 5, and #other has 500 users but does not fit the mask.
    begin(ChannelFilter{.minimumUsers = 5, .mask = std::string("#l*")});
    send(":hub 322 vellouser #linux 120 :yes");
    send(":hub 322 vellouser #lonely 2 :too few");
    send(":hub 322 vellouser #other 500 :no match");
    send(":hub 263 vellouser LIST :Server load is temporarily too heavy");
    const ChannelListFeed::Batch batch = take();
    ASSERT_EQ(batch.rows.size(), 1u);
    EXPECT_EQ(batch.rows[0].channel, "#linux");
    // A refusal ends the list too, but its status is the refused command's name rather than "List
    // complete." or the server's explanation.
    EXPECT_EQ(batch.endStatus, "LIST");
}

TEST_F(ChannelListFeedTest, DropsRowsWithoutAWindowAndFromOtherConnections) {
    begin();
    // Without a sink the row is neither announced nor kept for one attached later.
    engine.withState([](EngineState& state) { state.channelList.attach(nullptr); });
    send(":hub 322 vellouser #linux 120 :nobody looks");
    EXPECT_EQ(sink.told, 0);

    engine.withState([&](EngineState& state) { state.channelList.attach(&sink); });
    // The list now belongs to a different connection id, so replies arriving on this one must
    // neither add rows nor end it.
    engine.withState(
        [&](EngineState& state) { state.channelList.begin(id + 1, {}, std::string(), "other.example.net"); });
    send(":hub 322 vellouser #linux 120 :not this list");
    send(":hub 323 vellouser :End of /LIST");
    EXPECT_TRUE(take().rows.empty());
    EXPECT_TRUE(engine.withState([](EngineState& state) { return state.channelList.running(); }))
        << "another connection's end is not this list's";
}

TEST_F(ChannelListFeedTest, AnswersTheEditorsLookupsForTheirOwnNick) {
    RecordingLookups lookups;
    engine.withState([&](EngineState& state) {
        state.editorLookups = &lookups;
        // The lookups are queued on the connection itself, since the replies below are matched
        // against the queue of the connection they arrive on.
        Connection& c = *state.connections.find(id);
        c.lookups.queue(LookupEntry{.kind = kLookupForEnemyEditor, .key = "ann", .subject = "ann"});
        c.lookups.queue(LookupEntry{.kind = kLookupForIgnoreEditor, .key = "ghost", .subject = "ghost"});
    });
    send(":hub 311 vellouser bob ~b bob.example.com * :Bob");
    EXPECT_TRUE(lookups.answers.empty()) << "nobody asked about bob";
    send(":hub 311 vellouser ann ~ann host.example.com * :Ann");
    send(":hub 318 vellouser ann :End of WHOIS");
    send(":hub 401 vellouser ghost :No such nick/channel");
    ASSERT_EQ(lookups.answers.size(), 2u);
    EXPECT_EQ(lookups.answers[0].kind, kLookupForEnemyEditor);
    EXPECT_EQ(lookups.answers[0].userHost, "ann@host.example.com");
    EXPECT_EQ(lookups.answers[1].nick, "ghost");
    // An unknown nick is still answered, with no user and host, so that an editor is not left
    // waiting.
    EXPECT_FALSE(lookups.answers[1].userHost);
    // The state points at a local object and must let go of it before the test returns.
    engine.withState([](EngineState& state) { state.editorLookups = nullptr; });
}

// Notes each request as a line of text, which lets one comparison check the kind, the arguments
// and the order.
class RecordingOpener final : public DialogOpener {
public:
    std::vector<std::string> opened;
    void openChannelList() override { opened.push_back("list"); }
    void openChannelManager(int connectionId, const std::string& channel) override {
        opened.push_back("channel " + std::to_string(connectionId) + " " + channel);
    }
    void openFinger() override { opened.push_back("finger"); }
};

TEST_F(ChannelListFeedTest, CommandsOpenTheirDialogs) {
    RecordingOpener opener;
    engine.withState([&](EngineState& state) { state.dialogOpener = &opener; });
    // The channel dialog takes the first word after the command and ignores the rest; "/channel"
    // with no name opens nothing from here.
    for (const char* line : {"/list", "/channel #a extra", "/channel", "/finger"}) {
        engine.sendToEngine(id, "Console", line);
    }
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"list", "channel " + std::to_string(id) + " #a", "finger"}));
    // Opening a dialog must not send anything to the server.
    expectNothing();
    engine.withState([](EngineState& state) { state.dialogOpener = nullptr; });
}

TEST(EditorLookups, ShowTheMaskOrWhyThereIsNone) {
    // An unset mask is different from the text "Error": the first gives no mask at all, the second
    // is shown in its place. For a.b.example.com the leading labels give way to a star, and a user
    // with no "@" counts as an error.
    const struct {
        std::optional<std::string> userHost;
        std::optional<std::string> mask;
        const char* status;
    } cases[] = {
        {"ann@a.b.example.com", "*!*ann@*.example.com", "Name resolved."},
        {std::nullopt, std::nullopt, "User not on IRC."},
        {"ann", "Error", "Error resolving name."},
    };
    for (const auto& c : cases) {
        const auto shown = lookupShown(EditorLookupAnswer{kLookupForFriendEditor, 1, "ann", c.userHost});
        ASSERT_TRUE(shown) << c.userHost.value_or("none");
        EXPECT_EQ(shown->mask, c.mask);
        EXPECT_EQ(shown->status, c.status);
    }
    EXPECT_FALSE(lookupShown(EditorLookupAnswer{kLookupForEnemyEditor, 1, "ann", "ann@1234"}))
        << "a numeric host without a dot changes nothing";
}

}  // namespace
}  // namespace irc::dialogs::testing
