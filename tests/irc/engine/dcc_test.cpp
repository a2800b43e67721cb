/*
 * Drives DCC through the whole engine: a scripted server sends offers, the user types commands,
 * and the tests look at what reaches the host, the server and the DCC port. The port is a
 * recorder, so no worker or socket runs; it notes each start, stop, question and write, and gives
 * back answers the tests set beforehand. Those answers choose the engine's next step, so they must
 * be set before the line that triggers the call. Some tests also reach into the engine state,
 * through withState, to set up or inspect sessions and profiles.
 */
#include "conversation.h"

#include "irc/engine/bridge/transfer_requests.h"
#include "irc/engine/dcc_port.h"

namespace irc::testing {
namespace {

/// Records what the engine hands the DCC workers and transfers.
class RecordingDccPort : public DccPort {
public:
    void startWorker(const dcc::SessionPtr& session, dcc::WorkerJob job) override {
        started.push_back({session, job});
    }
    void stopWorker(const dcc::SessionPtr& session) override { stopped.push_back(session); }
    void askToAccept(const dcc::SessionPtr& session) override { asked.push_back(session->peerNick); }
    // The answer comes back within the call. Its default refuses the file, a transfer id alone
    // leaves the offer open, and accepted with a path starts the receive at once.
    FileAnswer offerFile(const dcc::SessionPtr& session) override {
        offered.push_back(session->argument);
        return answer;
    }
    void resumePosition(const dcc::SessionPtr&, std::uint64_t) override {}
    void completed(const dcc::SessionPtr&, std::string_view) override {}
    void requestSend(std::int32_t, const std::string& nick, const std::string& file) override {
        sendRequests.push_back(nick + "|" + file);
    }
    void transferEnded(std::int32_t, std::int32_t transferId) override {
        endedTransfers.push_back(transferId);
    }
    std::optional<std::uint64_t> localFileSize(const std::string&) override { return std::nullopt; }
    // Records the bytes even when the test has set the result to failed.
    ChatWrite writeChat(const dcc::SessionPtr&, std::string_view bytes) override {
        chatWrites.emplace_back(bytes);
        return chatWrite;
    }

    struct Start {
        dcc::SessionPtr session;
        dcc::WorkerJob job;
    };
    FileAnswer answer;
    std::vector<Start> started;
    std::vector<dcc::SessionPtr> stopped;
    std::vector<std::string> asked;
    std::vector<std::string> offered;
    std::vector<std::string> sendRequests;
    std::vector<std::int32_t> endedTransfers;
    std::vector<std::string> chatWrites;
    ChatWrite chatWrite = ChatWrite::sent;
};

/// `talk` as the transfer requests reach it: the kinds and texts of its events.
struct RecordingTalk final : sdk::RequestPort {
    std::intptr_t request(sdk::Component, std::int32_t code, std::int32_t, void* block) override {
        // The block is a TransferEvent only for this code, so the check must come before the cast.
        if (code == static_cast<std::int32_t>(sdk::TalkCode::transferEvent)) {
            const auto& event = *static_cast<const sdk::TransferEvent*>(block);
            // The text may be null, and a std::string must not be built from a null pointer.
            events.push_back(std::string(event.kind) + ":" + (event.text ? event.text : ""));
        }
        return 0;
    }
    std::vector<std::string> events;
};

class DccConversation : public Conversation {
protected:
    DccConversation() {
        // The recorder is put in place before connecting, so no DCC line can reach the engine
        // without it.
        engine.withState([this](EngineState& state) { state.dccPort = &port; });
        connect();
        registerAs("vellouser");
    }
    RecordingDccPort port;
    NoDialogs noDialogs;
};

TEST_F(DccConversation, AChatOfferIsAskedAboutThenClosedWithItsEvent) {
    // A DCC offer travels as a CTCP message between \001 bytes, with the peer's address as one
    // decimal number followed by the port.
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5000\001");
    // The peer writes itself Bob, but the session keeps the nick in lower case.
    EXPECT_EQ(port.asked, std::vector<std::string>{"bob"});
    type("Console", "/dcc close chat bob");
    EXPECT_TRUE(host.showedStatus("*** DCC chat:<any> to bob closed"));
    const auto closed = host.withCode(Event::DccClosed);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed.front().nick, "bob");
    EXPECT_EQ(closed.front().text, "0");
    EXPECT_TRUE(port.endedTransfers.empty()) << "a chat has no transfer";
}

TEST_F(DccConversation, OffersGoOutOnTheServerAndRefusalsAnswerThePeer) {
    // With encryption switched off, the ECHAT offer is answered with a notice to the peer and
    // starts no worker, so the single start counted further down belongs to carol's chat.
    engine.withState([](EngineState& state) { state.settings.setInt(Var::EncryptionFlag, 0); });
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC ECHAT echat 16909060 5000\001");
    server.expect("NOTICE Bob :Sorry, but I'm not using the encryption-enabled version of Velloran!");
    type("Console", "/dcc chat carol");
    EXPECT_TRUE(host.showedStatus("*** Sent DCC CHAT request to carol"));
    ASSERT_EQ(port.started.size(), 1u);
    EXPECT_EQ(port.started.front().job, dcc::WorkerJob::offerChat);
    type("Console", "/dcc send carol");
    // No file was named, so the request goes out with an empty one instead of being dropped.
    EXPECT_EQ(port.sendRequests, std::vector<std::string>{"carol|"});
}

TEST_F(DccConversation, TalksImmediateAnswerStartsTheReceive) {
    // Set before the offer arrives, because the engine acts on the answer while it handles that
    // line.
    port.answer = {.transferId = 0, .accepted = true, .path = "C:\\down\\a.bin"};
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND a.bin 16909060 5000 1234\001");
    EXPECT_EQ(port.offered, std::vector<std::string>{"a.bin"});
    ASSERT_EQ(port.started.size(), 1u);
    EXPECT_EQ(port.started.front().job, dcc::WorkerJob::receive);
    EXPECT_EQ(port.started.front().session->localPath, "C:\\down\\a.bin");
    EXPECT_EQ(port.started.front().session->transferId, 0) << "talk's first transfer is 0, not none";
}

TEST_F(DccConversation, ARefusedFileOfferLeavesNoSession) {
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND a.bin 16909060 5000 1234\001");
    // The recorder's default answer refuses, and the session made for the offer must be gone once
    // the line is handled.
    EXPECT_TRUE(engine.withState([](EngineState& state) { return state.dccSessions.all().empty(); }));
}

TEST_F(DccConversation, TypedChatLinesReachThePeerWithTheirLineEndAndAreShownBack) {
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5000\001");
    type("Console", "/dcc chat bob");
    ASSERT_EQ(port.started.size(), 1u);
    type("Console", "/msg =bob hi");
    // Text from a chat window arrives as HTML and under the nick's own spelling. The markup is
    // taken off, the name is matched without regard to case, and a line end is added as for /msg.
    engine.sendToEngine(-1, "=Bob", "<HTML><BODY BGCOLOR=\"#ffffff\">typed in the window</BODY></HTML>");
    EXPECT_EQ(port.chatWrites, (std::vector<std::string>{"hi\n", "typed in the window\n"}));
    const auto own = host.withCode(Event::DccOwnLine);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].nick, "bob");
    EXPECT_EQ(own[0].windowKey, "0");
    EXPECT_EQ(own[0].text, "hi\n");
    EXPECT_EQ(own[0].mask, "vellouser");

    // From here each write reports failure: the session is stopped and the lost line is not shown
    // back, so the count of own lines stays at 2.
    port.chatWrite = DccPort::ChatWrite::failed;
    type("Console", "/msg =bob lost");
    EXPECT_EQ(port.stopped.size(), 1u) << "a failed write ends the chat";
    EXPECT_EQ(host.withCode(Event::DccOwnLine).size(), 2u);
}

// Takes one ECHAT session through three states with the same typed line: not active, active
// without a key, and active with a key. Only the last writes anything.
TEST_F(DccConversation, EncryptedLinesWaitForTheExchangeAndGoOutAsFrames) {
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC ECHAT echat 16909060 5000\001");
    type("Console", "/msg ^bob hi");
    EXPECT_TRUE(host.showedStatus("*** No active DCC ECHAT:echat connection for bob"));
    const dcc::SessionPtr session = engine.withState(
        [](EngineState& state) { return state.dccSessions.find(dcc::SessionKind::echat, "bob"); });
    ASSERT_TRUE(session);
    // The pointer refers to the table's own record, so this change is what the engine sees at the
    // next line.
    session->active = true;
    type("Console", "/msg ^bob hi");
    EXPECT_TRUE(host.showedStatus("*** Key exchange not yet finished.  Please wait."));
    EXPECT_TRUE(port.chatWrites.empty());
    engine.withState([&](EngineState& state) {
        state.dccSessions.update(*session, [](dcc::Session& s) { s.key = dcc::SessionKey{1, 2, 3}; });
    });
    type("Console", "/msg ^bob hi");
    ASSERT_EQ(port.chatWrites.size(), 1u);
    const std::string& frame = port.chatWrites.front();
    // Six bytes: a two-byte count, low byte first, holding 4, then the four bytes it counts, of
    // which the last is zero.
    ASSERT_EQ(frame.size(), 6u);
    // The length 2 is given because a plain literal would end at its zero byte.
    EXPECT_EQ(frame.substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(frame.back(), '\0');
    EXPECT_EQ(frame.find("hi"), std::string::npos) << "nothing typed crosses in clear";
}

TEST_F(DccConversation, TheListingShowsEverySessionAndCloseIdEndsOneByNumber) {
    // A transfer id without acceptance keeps the file offer open, so it is still there to be
    // listed.
    port.answer = {.transferId = 0};
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND a.bin 16909060 5000 1234\001");
    server.send(":Carol!c@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5001\001");
    type("Console", "/dcc");
    const auto lines = host.statusLines();
    const auto header =
        std::find(lines.begin(), lines.end(), "Type\tNick\tStatus\tStart time\t\t Sent\tRead Arguments");
    ASSERT_NE(header, lines.end());
    // Makes sure two lines follow the header before header[1] and header[2] are read.
    ASSERT_GE(lines.end() - header, 3);
    // The chat was offered second but is listed before the file.
    EXPECT_TRUE(header[1].starts_with("CHAT\tcarol \tOffered\t")) << header[1];
    EXPECT_TRUE(header[1].ends_with(" 0\t0\tchat")) << header[1];
    EXPECT_TRUE(header[2].starts_with("GET\tbob \tOffered\t")) << header[2];

    // Bob's file took number 0 and carol's chat 1. The argument is compared as a number, so 0001
    // finds the chat and leaves the file alone.
    type("Console", "/dcccloseid 0001");
    EXPECT_TRUE(engine.withState([](EngineState& state) {
        return state.dccSessions.find(dcc::SessionKind::chat, "carol") == nullptr;
    }));
    EXPECT_TRUE(engine.withState(
        [](EngineState& state) { return state.dccSessions.find(dcc::SessionKind::get, "bob") != nullptr; }));
}

TEST_F(DccConversation, TheHostsOwnDccCommandsRunWithoutAConnection) {
    server.send(":Carol!c@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5001\001");
    // Lower case, as any text may come: the comparison is by prefix of the upper-cased text.
    engine.sendToEngine(-1, "", "/closedccwindow carol");
    const auto closing = host.withCode(Event::DccCloseWindow);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].nick, "carol");
    EXPECT_EQ(closing[0].connectionId, connectionId()) << "the first connection's";

    engine.sendToEngine(-1, "", "/DCC");
    const auto lines = host.statusLines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Type\tNick\tStatus\tStart time\t\t Sent\tRead Arguments"),
        lines.end());

    // Asking to close the window did not end the session: it is still in the table, and its number
    // can be read here.
    const std::string number = engine.withState([](EngineState& state) {
        return state.dccSessions.find(dcc::SessionKind::chat, "carol")->numberText;
    });
    engine.sendToEngine(-1, "", "/DCCCLOSEID " + number);
    EXPECT_TRUE(engine.withState([](EngineState& state) {
        return state.dccSessions.find(dcc::SessionKind::chat, "carol") == nullptr;
    }));
}

TEST_F(DccConversation, TalksAnswersAndCancelsBecomeSubcommandsOfValues) {
    port.answer = {.transferId = 0};
    // The quotes keep a file name with a space together as one argument.
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC SEND \"a b.bin\" 16909060 5000 1234\001");
    sdk::TransferRecord reply;
    reply.connectionId = connectionId();
    reply.transferId = 0;
    reply.incoming = 1;
    reply.accepted = 1;
    reply.medium = "IRC";
    reply.remoteNick = "bob";
    // Quotes inside the path would split it in two if the reply were pasted into a command line
    // and parsed again. It has to arrive whole.
    reply.path = "C:\\down\\x\" \"C:\\evil";
    transferReply(engine, reply);
    ASSERT_EQ(port.started.size(), 1u);
    EXPECT_EQ(port.started.front().job, dcc::WorkerJob::receive);
    EXPECT_EQ(port.started.front().session->localPath, "C:\\down\\x\" \"C:\\evil") << "the path is one value";
    // The same reply a second time finds a session that already has its worker, so the count of
    // starts stays at 1.
    transferReply(engine, reply);
    EXPECT_EQ(port.started.size(), 1u) << "a session with a worker is never started again";

    RecordingTalk talk;
    TalkTransfers transfers(talk);
    sdk::TransferEvent cancel{connectionId(), 0, "IRC", "cancel", nullptr, 0};
    // Cancelling works both ways: talk gets a close event with the reason, and the session's
    // worker is told to stop.
    transferCancel(engine, transfers, cancel);
    EXPECT_EQ(talk.events, std::vector<std::string>{"close:File transfer aborted locally."});
    EXPECT_EQ(port.stopped.size(), 1u);

    sdk::TransferQuery query{connectionId(), 1, 77, sdk::kTransferUnanswered, 1, "IRC", nullptr};
    transferQuery(engine, noDialogs, query);
    EXPECT_EQ(query.result, 0) << "no such message window";
    EXPECT_EQ(query.answer, 0);
    // The same query now names a contact, which turns its result from 0 to 1.
    query.contactString = "bob";
    transferQuery(engine, noDialogs, query);
    EXPECT_EQ(query.result, 1);
}

TEST_F(DccConversation, AnotherServerGoesByItsOwnProfileAndItsAddress) {
    // The second server's profile gets its address before the switch, so the check below can tell
    // it from the first server's profile by more than its name.
    engine.withState(
        [](EngineState& state) { state.profiles.findOrAdd("other.example.net")->ipAddress = "203.0.113.7"; });
    type("Console", "/server other.example.net 6667");
    settle();
    engine.withState([](EngineState& state) {
        const auto& profile = state.connections.all().front()->profile;
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->name, "other.example.net") << "not the first server's profile";
        EXPECT_EQ(profile->ipAddress, "203.0.113.7");
    });
}

}  // namespace
}  // namespace irc::testing
