#include "conversation.h"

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
};

class DccConversation : public Conversation {
protected:
    DccConversation() {
        engine.withState([this](EngineState& state) { state.dccPort = &port; });
        connect();
        registerAs("vellouser");
    }
    RecordingDccPort port;
};

TEST_F(DccConversation, AChatOfferIsAskedAboutThenClosedWithItsEvent) {
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5000\001");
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
    engine.withState([](EngineState& state) { state.settings.setInt(Var::EncryptionFlag, 0); });
    server.send(":Bob!b@h PRIVMSG vellouser :\001DCC ECHAT echat 16909060 5000\001");
    server.expect("NOTICE Bob :Sorry, but I'm not using the encryption-enabled version of Velloran!");
    type("Console", "/dcc chat carol");
    EXPECT_TRUE(host.showedStatus("*** Sent DCC CHAT request to carol"));
    ASSERT_EQ(port.started.size(), 1u);
    EXPECT_EQ(port.started.front().job, dcc::WorkerJob::offerChat);
    type("Console", "/dcc send carol");
    EXPECT_EQ(port.sendRequests, std::vector<std::string>{"carol|"});
}

TEST_F(DccConversation, TalksImmediateAnswerStartsTheReceive) {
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
    EXPECT_TRUE(engine.withState([](EngineState& state) { return state.dccSessions.all().empty(); }));
}

}  // namespace
}  // namespace irc::testing
