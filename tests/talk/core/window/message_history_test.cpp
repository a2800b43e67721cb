/*
 * Checks how a history numbers its records, drops the oldest beyond its capacity and removes one
 * by number. Numbers go on rising through removal and clearing, so a number kept by a caller
 * cannot come to mean a newer record.
 */
#include "talk/core/window/message_history.h"

#include <gtest/gtest.h>

namespace {

using talk::window::MessageHistory;

TEST(MessageHistory, NumbersRecordsAndKeepsTheNewest) {
    MessageHistory history;
    history.setCapacity(3);
    // Five records get the numbers 0 to 4, and a capacity of 3 keeps 2, 3 and 4. newestAt counts
    // back from the newest, and an index outside the range gives null.
    for (int i = 0; i < 5; ++i) {
        history.append(std::make_unique<talk::MessageRecord>());
    }
    EXPECT_EQ(history.firstRetained(), 2);
    EXPECT_EQ(history.newestAt(0)->sequence, 4);
    EXPECT_EQ(history.newestAt(2)->sequence, 2);
    EXPECT_EQ(history.newestAt(3), nullptr);
    EXPECT_EQ(history.newestAt(-1), nullptr);
    // The result tells whether records were dropped: shrinking to 1 drops two, growing to 10 drops
    // none.
    EXPECT_TRUE(history.setCapacity(1));
    EXPECT_EQ(history.firstRetained(), 4);
    EXPECT_FALSE(history.setCapacity(10));
    history.clear();
    EXPECT_EQ(history.firstRetained(), 4);
    EXPECT_EQ(history.append(std::make_unique<talk::MessageRecord>()).sequence, 5);
}

TEST(MessageHistory, RemovesARecordBySequenceOnlyWhileItIsThere) {
    MessageHistory history;
    history.setCapacity(2);
    // Copies the number at once, because the record itself may later leave the history.
    const auto rule = history.append(std::make_unique<talk::MessageRecord>()).sequence;
    history.append(std::make_unique<talk::MessageRecord>());
    EXPECT_TRUE(history.removeBySequence(rule));
    EXPECT_FALSE(history.removeBySequence(rule));
    history.append(std::make_unique<talk::MessageRecord>());
    history.append(std::make_unique<talk::MessageRecord>());
    // A focus line that left the history is never confused with a newer record.
    EXPECT_FALSE(history.removeBySequence(1));
    EXPECT_EQ(history.size(), 2);
}

}  // namespace
