/*
 * Drives the handling of DCC requests from peers and of the user's /dcc commands together, since
 * both work on the same session table. A request can create a session, an answer from the user or
 * from the settings starts its worker, and closing removes it or asks its worker to end. The
 * recording side shows what would have been started, sent or displayed. The early tests follow
 * single sessions through these steps, and the last ones flood the handler to check its limits on
 * waiting offers, running connections and automatic answers.
 */
#include "irc/engine/dcc/request_handler.h"

#include "irc/engine/dcc/dcc_command.h"
#include "irc/engine/dcc/peer_limits.h"
#include "recording_side.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace irc::dcc;
using irc::dcc::testing::RecordingSide;

// 1.2.3.4 as the decimal number of an offer.
constexpr std::string_view kChatFromBob = "\001DCC CHAT chat 16909060 5000\001";

// GoogleTest builds a new fixture for each test, so sessions, settings and counts do not carry
// over. Both helpers pass the same table, side and settings, which lets a command act on what a
// request left behind.
class DccRequests : public ::testing::Test {
protected:
    RequestResult request(std::string_view sender, std::string_view text) {
        return handleDccRequest(table, side, settings, 1, sender, text);
    }
    CommandResult dcc(std::string_view text) { return runDccCommand(table, side, settings, 1, text); }
    // Gives an empty string when nothing has been shown yet, because back() on an empty vector is
    // undefined.
    std::string lastStatus() const { return side.statusLines.empty() ? "" : side.statusLines.back(); }

    SessionTable table;
    RecordingSide side;
    DccSettings settings;
};

TEST_F(DccRequests, AChatOfferIsAskedAboutAndAcceptedOnce) {
    EXPECT_EQ(request("Bob", kChatFromBob), RequestResult::handled);
    ASSERT_EQ(side.asked.size(), 1u);
    const SessionPtr session = side.asked.front();
    EXPECT_EQ(session->peerNick, "bob") << "senders are stored in lower case";
    EXPECT_EQ(session->peerAddress, 0x01020304u);
    EXPECT_EQ(session->peerPort, 5000);
    EXPECT_EQ(session->status, "Offered");
    EXPECT_TRUE(side.started.empty()) << "nothing connects before the user answers";

    // The line ending is ignored and the nick matches in any case: "Bob" finds the session stored
    // as "bob".
    EXPECT_EQ(dcc("/dcc chat Bob\r\n"), CommandResult::done);
    EXPECT_EQ(dcc("/dcc chat bob"), CommandResult::failed) << "a session with a worker is not started again";
    ASSERT_EQ(side.started.size(), 1u);
    EXPECT_EQ(side.started.front().job, WorkerJob::connectChat);
}

TEST_F(DccRequests, ChatRequestSettingsAndRepeats) {
    settings.chatRequests = DccSettings::ignore;
    request("bob", kChatFromBob);
    EXPECT_TRUE(table.all().empty());
    EXPECT_TRUE(side.statusLines.empty());

    // With this setting the worker starts straight from the request, without asking the user.
    settings.chatRequests = DccSettings::accept;
    request("bob", kChatFromBob);
    EXPECT_EQ(side.started.size(), 1u);
    // "Bob" is matched to the session of "bob" and refused as a repeat, but the message shows the
    // nick as it was sent.
    EXPECT_EQ(request("Bob", kChatFromBob), RequestResult::duplicate);
    EXPECT_EQ(lastStatus(), "*** DCC CHAT (chat) request received from Bob while one exists in database.");
    EXPECT_EQ(table.all().size(), 1u);
}

TEST_F(DccRequests, CrossingChatOffersConnectToThePeers) {
    dcc("/dcc chat bob");
    ASSERT_EQ(side.started.size(), 1u);
    const SessionPtr own = side.started.front().session;
    EXPECT_EQ(own->status, "Waiting");
    EXPECT_EQ(side.started.front().job, WorkerJob::offerChat);

    // Both sides have now offered a chat. The peer's offer wins: our listening worker is told to
    // stop and a second one connects to the peer.
    request("bob", kChatFromBob);
    EXPECT_TRUE(own->closeRequested) << "the own offer's worker is asked to end";
    EXPECT_EQ(lastStatus(), "*** DCC CHAT (chat) already exists for bob, connecting...");
    ASSERT_EQ(side.started.size(), 2u);
    EXPECT_EQ(side.started.back().job, WorkerJob::connectChat);
}

TEST_F(DccRequests, EncryptedOffers) {
    const std::string_view offer = "\001DCC ECHAT echat 16909060 5000\001";
    request("Bob", offer);
    // Encryption is off by default. The status line shows the stored lower-case nick, while the
    // notice goes to the nick as it was sent.
    EXPECT_EQ(lastStatus(),
              "*** Incoming DCC ECHAT received from bob, but encryption disabled.  Ignoring.\n");
    EXPECT_EQ(side.serverLines.back(),
              "NOTICE Bob :Sorry, but I'm not using the encryption-enabled version of Velloran!\n");

    settings.encryption = true;
    dcc("/dcc echat bob");
    request("bob", offer);
    EXPECT_EQ(lastStatus(), "*** DCC ECHAT offered by bob, but we're already offering.  Please retry.\n");
    // Unlike crossing plain chats, neither offer is used here: ours is withdrawn too, and the user
    // has to retry. Its session stays in the table because its worker has not ended yet.
    EXPECT_TRUE(side.started.front().session->closeRequested);
    EXPECT_EQ(table.all().size(), 1u) << "crossing encrypted offers make no new session";
}

TEST_F(DccRequests, ForwardingComesBeforeEverything) {
    settings.send = {true, "carol"};
    // The request has no address, port or size, so parsing it would fail; it is passed on as it
    // came because forwarding happens first. The result is duplicate although no session exists.
    EXPECT_EQ(request("bob", "\001DCC SEND x"), RequestResult::duplicate);
    EXPECT_EQ(side.serverLines.back(), "PRIVMSG carol :\001DCC SEND x\n");
    EXPECT_TRUE(table.all().empty());
}

TEST_F(DccRequests, FileOffersAreNamedSafelyAndFetchedByValue) {
    EXPECT_EQ(request("Bob", "\001DCC SEND ../x/../y 16909060 5000 100\001"), RequestResult::malformed)
        << "left for the user to answer";
    ASSERT_EQ(side.offered.size(), 1u);
    // Separators become underscores, and so do the dots at the start, while dots further in stay:
    // "../x/../y" turns into "___x_.._y", which can no longer lead to another folder.
    EXPECT_EQ(side.offered.front()->argument, "___x_.._y");
    EXPECT_EQ(side.offered.front()->fileSize, 100u);

    // A peer's name never supplies the path word: talk hands the values themselves.
    EXPECT_EQ(runDccWords(table, side, settings, 1, {"get", "Bob", "___x_.._Y", "C:\\in\\y"}),
              CommandResult::done);
    ASSERT_EQ(side.started.size(), 1u);
    EXPECT_EQ(side.started.front().job, WorkerJob::receive);
    EXPECT_EQ(side.offered.front()->localPath, "C:\\in\\y");
    // The first get gave the session a worker, so it no longer counts as on offer.
    dcc("/dcc get bob");
    EXPECT_EQ(lastStatus(), "*** No file offered in SEND mode by bob\n") << "started once only";

    // Text directly after the closing quote makes the request malformed.
    EXPECT_EQ(request("bob", "\001DCC SEND \"a\"b 1 2 3\001"), RequestResult::malformed);
    // Here the x stands in place of the address. The message shows the name without its quotes.
    EXPECT_EQ(request("bob", "\001DCC SEND \"a b\" x 2 3\001"), RequestResult::malformed);
    EXPECT_EQ(lastStatus(), "*** Ignoring DCC SEND request from bob (improper syntax):\n\t a b x 2 3\001\n");
}

TEST_F(DccRequests, AResumeWaitsForTheMatchingAccept) {
    request("bob", "\001DCC SEND \"a b.bin\" 16909060 5000 1000\001");
    // 400 of the 1000 offered bytes are already on disk, so the peer is asked to go on from
    // position 400.
    side.files["C:\\in\\a b.bin"] = 400;
    runDccWords(table, side, settings, 1, {"resume", "bob", "a b.bin", "C:\\in\\a b.bin"});
    EXPECT_EQ(side.serverLines.back(), "PRIVMSG bob :\001DCC RESUME \"a b.bin\" 5000 400\001\n");
    EXPECT_EQ(side.positions, std::vector<std::uint64_t>{400});
    const SessionPtr session = side.offered.front();
    EXPECT_EQ(session->kind, SessionKind::resume);

    // The port fits but the position does not. Starting here would join the peer's bytes from 300
    // on to a file that already holds 400.
    request("bob", "\001DCC ACCEPT file.ext 5000 300\001");
    EXPECT_TRUE(side.started.empty()) << "an ACCEPT for another position does not count";
    request("bob", "\001DCC ACCEPT file.ext 5000 400\001");
    // A repeated ACCEPT finds the worker already started and must not start another.
    request("bob", "\001DCC ACCEPT file.ext 5000 400\001");
    ASSERT_EQ(side.started.size(), 1u);
    EXPECT_EQ(side.started.front().job, WorkerJob::resumeReceive);
}

TEST_F(DccRequests, AResumeOfACompleteOrLargerFileStops) {
    request("bob", "\001DCC SEND a.bin 16909060 5000 1000\001");
    request("bob", "\001DCC SEND b.bin 16909060 5001 1000\001");
    // One file is exactly as large as the offer and the other is larger. The first counts as
    // complete, the second is reported as an error, and in both cases the session goes without a
    // RESUME being sent.
    side.files["a.bin"] = 1000;
    side.files["b.bin"] = 2000;
    dcc("/dcc resume bob a.bin");
    EXPECT_EQ(side.completions, std::vector<std::string>{"Already have full file amount."});
    dcc("/dcc resume bob b.bin");
    EXPECT_EQ(lastStatus(), "*** DCC RESUME: couldn't open b.bin\n");
    EXPECT_TRUE(table.all().empty());
    EXPECT_EQ(side.serverLines.size(), 0u);
}

TEST_F(DccRequests, APeersResumeIsHonouredOnlyBeforeItConnects) {
    runDccWords(table, side, settings, 1, {"asend", "7", "bob", "C:\\files\\a.bin"});
    const SessionPtr send = side.started.front().session;
    // No worker runs in this test, so the test fills in the file size and the listening port
    // itself. The port is what the peer's RESUME is matched by.
    table.update(*send, [](Session& s) {
        s.fileSize = 1000;
        s.peerPort = 6000;
    });
    request("Bob", "\001DCC RESUME a.bin 6000 900\001");
    EXPECT_EQ(side.serverLines.back(), "PRIVMSG bob :\001DCC ACCEPT file.ext 6000 900\001\n");
    // Counting starts at the resumed position, so 100 of the 1000 bytes are left to send.
    EXPECT_EQ(send->bytesSent, 900u);

    // Once the peer is connected the position is fixed: the later request for 100 is refused, and
    // the 900 agreed before stays.
    send->peerConnected = true;
    request("bob", "\001DCC RESUME a.bin 6000 100\001");
    EXPECT_EQ(lastStatus(), "*** Invalid file position requested for RESUME by user bob\n");
    EXPECT_FALSE(send->closeRequested) << "a running send goes on";
    EXPECT_EQ(send->resumePosition, 900u);
}

TEST_F(DccRequests, CloseTable) {
    request("bob", kChatFromBob);
    // The extra word keeps the command from matching anything, yet the result is still done, so
    // the table has to be checked to see that nothing was closed.
    EXPECT_EQ(dcc("/dcc close chat bob extra"), CommandResult::done);
    EXPECT_EQ(table.all().size(), 1u) << "chat takes exactly one nick";
    dcc("/dcc close CHAT Bob");
    EXPECT_EQ(lastStatus(), "*** DCC chat:<any> to Bob closed\n");
    EXPECT_TRUE(table.all().empty()) << "a session without a worker goes at once";
    // Removing the session is reported to the outside exactly once.
    ASSERT_EQ(side.endings.size(), 1u);
    EXPECT_FALSE(side.endings.front().transferId) << "a chat has no transfer";

    EXPECT_EQ(dcc("/dcc close chat"), CommandResult::failed);
    EXPECT_EQ(lastStatus(), "*** You must specify a type and nick for DCC CLOSE\n");
    EXPECT_EQ(dcc("/dcc close bogus bob"), CommandResult::failed);
    EXPECT_EQ(lastStatus(), "*** Unknown DCC type: bogus\n");
    EXPECT_EQ(dcc("/dcc frob"), CommandResult::failed);
    EXPECT_EQ(lastStatus(), "*** Unknown DCC command: frob\n");
    EXPECT_EQ(dcc("/dcc"), CommandResult::failed);
    EXPECT_EQ(lastStatus(), "*** No arguments specified.");
}

TEST_F(DccRequests, ClosingAGetAlsoEndsAWaitingResume) {
    request("bob", "\001DCC SEND a.bin 16909060 5000 1000\001");
    side.files["a.bin"] = 10;
    dcc("/dcc resume bob a.bin");
    // The resume command changed the session's kind from get to resume, so closing by "get" has to
    // cover both kinds.
    dcc("/dcc close get bob");
    EXPECT_TRUE(table.all().empty());
    // The session is gone, so an ACCEPT that would have fitted it starts nothing.
    request("bob", "\001DCC ACCEPT file.ext 5000 10\001");
    EXPECT_TRUE(side.started.empty());
}

// Name and port both change with n, so the offers are not repeats of each other: 3 gives f3.bin on
// port 5003.
std::string sendOffer(int n) {
    return "\001DCC SEND f" + std::to_string(n) + ".bin 16909060 " + std::to_string(5000 + n) + " 100\001";
}

TEST_F(DccRequests, AnOfferFloodFromOneSenderOrManyWaitsOnlyInBoundedNumbers) {
    for (int n = 0; n < 2000; ++n) {
        request("Bob", sendOffer(n));
    }
    // Of 2000 different offers, only as many reach the user as one sender may have waiting.
    EXPECT_EQ(side.offered.size(), kPeerLimits.waitingPerSender);
    EXPECT_EQ(lastStatus(), "*** DCC SEND from Bob refused: too many DCC offers are waiting for an answer.");

    // Clones: every nick is new, so only the bound over all senders holds them back.
    for (int n = 0; n < 2000; ++n) {
        // Odd numbers offer a file and even ones a chat, and each clone adds an invitation, so the
        // three kinds compete for the same room.
        request("clone" + std::to_string(n), n % 2 ? sendOffer(n) : std::string(kChatFromBob));
        request("clone" + std::to_string(n),
                "\001DCC INVITE 0 host" + std::to_string(n) + " 7 16909060 6000\001");
    }
    EXPECT_EQ(table.all().size(), kPeerLimits.waitingInAll) << "invitations are held too";
    // Invitations take up places without opening a window, so there are fewer windows than
    // sessions held.
    EXPECT_LT(side.offered.size() + side.asked.size(), kPeerLimits.waitingInAll)
        << "each waiting offer is a window the user must answer";

    // Answering makes room again: a declined offer no longer counts.
    dcc("/dcc close get bob");
    request("carol", kChatFromBob);
    EXPECT_EQ(side.asked.back()->peerNick, "carol");
}

TEST_F(DccRequests, OffersAnsweredAsFastAsTheyComeOpenABoundedNumberOfWindowsAMinute) {
    for (int n = 0; n < 100; ++n) {
        // Each offer is closed before the next one comes, so the bounds on waiting offers are not
        // reached and only the rate can stop the flood. The side's clock stands still, so all 100
        // fall in one minute.
        request("fast" + std::to_string(n), kChatFromBob);
        dcc("/dcc close chat fast" + std::to_string(n));
    }
    EXPECT_EQ(side.asked.size(), kPeerOffersPerMinute);
    EXPECT_EQ(lastStatus(), "*** DCC CHAT from fast99 refused: too many DCC offers came in the last minute.");
}

TEST_F(DccRequests, ConnectionsThatPeersStartRunOnlyInBoundedNumbers) {
    // Accepted one by one, a sender's offers run up to its bound; the rest are refused.
    for (int n = 0; n < 4; ++n) {
        request("bob", sendOffer(n));
        dcc("/dcc get bob");
    }
    EXPECT_EQ(side.started.size(), kPeerLimits.runningPerSender);
    // The message is searched for in all the lines because it need not be the last one shown.
    EXPECT_NE(std::find(side.statusLines.begin(), side.statusLines.end(),
                        "*** DCC SEND from bob refused: too many DCC connections are running; wait for one "
                        "to finish."),
              side.statusLines.end());
    EXPECT_EQ(table.all().size(), kPeerLimits.runningPerSender);

    // Accepted at once, offers from many nicks start no more than the bound over all.
    settings.chatRequests = DccSettings::accept;
    for (int n = 0; n < 200; ++n) {
        request("clone" + std::to_string(n), kChatFromBob);
    }
    // The count includes the transfers already started for bob, since running connections of every
    // kind and sender share this bound.
    EXPECT_EQ(side.started.size(), kPeerLimits.runningInAll);
    EXPECT_EQ(table.all().size(), kPeerLimits.runningInAll) << "refused offers leave no session";

    // The user's own offers are not the peers' to use up.
    dcc("/dcc chat dave");
    // All the places for peers are taken at this point, and the user's own chat offer still
    // starts.
    EXPECT_EQ(side.started.back().job, WorkerJob::offerChat);
}

TEST_F(DccRequests, AnswersOfOurOwnToAFloodOfRequestsArePaced) {
    // Refusals of encryption and forwarded offers go out at most ten a minute, whoever asks.
    for (int n = 0; n < 100; ++n) {
        request("clone" + std::to_string(n), "\001DCC ECHAT echat 16909060 5000\001");
    }
    settings.send = {true, "carol"};
    // Forwarding draws on the same allowance as the refusals, which is already used up, so this
    // offer adds no server line and no status line.
    request("bob", sendOffer(1));
    EXPECT_EQ(side.serverLines.size(), kAnswersPerMinute);
    EXPECT_EQ(side.statusLines.size(), 100u) << "each refusal still shows";
}

}  // namespace
