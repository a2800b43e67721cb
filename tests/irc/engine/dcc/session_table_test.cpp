/*
 * Checks how the table of DCC sessions numbers, finds, changes and removes its records. Every test
 * builds its own table, so numbering starts again at 0. The tests keep the pointer that create
 * returns, hand the record to update and remove, and compare what the lookups give back with that
 * pointer.
 */
#include "irc/engine/dcc/session_table.h"

#include <gtest/gtest.h>

namespace {

using namespace irc::dcc;

TEST(DccSessionTable, NumbersCountUpAndWrapBefore65535) {
    SessionTable table;
    EXPECT_EQ(table.create(SessionKind::chat, 1, 0)->number, 0u);
    EXPECT_EQ(table.create(SessionKind::chat, 1, 0)->number, 1u);
    // Uses up numbers 2 to 65533, so the next session is 65534 and the one after it is 0 again.
    for (int i = 2; i < 65534; ++i) {
        table.remove(*table.create(SessionKind::chat, 1, 0));
    }
    EXPECT_EQ(table.create(SessionKind::chat, 1, 0)->numberText, "65534");
    EXPECT_EQ(table.create(SessionKind::chat, 1, 0)->number, 0u);
}

TEST(DccSessionTable, LookupsFoldCaseAndKeepTheSessionAlive) {
    SessionTable table;
    const SessionPtr offer = table.create(SessionKind::get, 1, 0);
    table.update(*offer, [](Session& s) { s.peerNick = "bob"; });
    const SessionPtr found = table.find(SessionKind::get, "Bob");
    ASSERT_EQ(found, offer);
    EXPECT_FALSE(table.find(SessionKind::send, "bob"));
    EXPECT_TRUE(table.remove(*offer));
    EXPECT_FALSE(table.remove(*offer)) << "a session is torn down once";
    EXPECT_EQ(found->peerNick, "bob") << "a holder keeps the record after its removal";
    EXPECT_FALSE(table.find(SessionKind::get, "bob"));
}

TEST(DccSessionTable, NoTransferIsMinusOneAndReportsNoTransferEvent) {
    SessionTable table;
    const SessionPtr chat = table.create(SessionKind::chat, 3, 0);
    const SessionPtr get = table.create(SessionKind::get, 3, 0);
    // 0 is a real transfer id, so an id must not be tested for truth.
    table.update(*get, [](Session& s) { s.transferId = 0; });
    EXPECT_EQ(table.findByTransfer(0), get);
    // The chat has no transfer, and searching for the marker itself must not return it.
    EXPECT_FALSE(table.findByTransfer(kNoTransfer));
    const auto chatEnd = table.remove(*chat);
    ASSERT_TRUE(chatEnd);
    EXPECT_FALSE(chatEnd->transferId);
    const auto getEnd = table.remove(*get);
    ASSERT_TRUE(getEnd);
    EXPECT_EQ(getEnd->transferId, 0);
    EXPECT_EQ(getEnd->connectionId, 3);
}

TEST(DccSessionTable, ASessionIsStartedOnce) {
    SessionTable table;
    const SessionPtr session = table.create(SessionKind::chat, 1, 0);
    EXPECT_TRUE(SessionTable::claimWorker(*session));
    // The first claim leaves its mark on the session, so a second worker is turned down.
    EXPECT_FALSE(SessionTable::claimWorker(*session));
    table.requestCloseAll();
    EXPECT_TRUE(session->closeRequested);
}

}  // namespace
