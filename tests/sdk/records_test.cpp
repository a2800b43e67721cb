/*
 * Pins the default values of the records exchanged with other modules. Each test builds a record
 * while naming few or no fields, then checks what the remaining ones hold: zero, a null pointer,
 * or a fixed value such as -1 or kFindByName. A changed default in the SDK headers therefore shows
 * up here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sdk/list_protocol.h"
#include "sdk/medium_requests.h"
#include "sdk/message_api.h"
#include "sdk/nick_list.h"

namespace {

/// True when the bytes of `record` from `from` on are all zero.
template <class Record>
bool zeroFrom(const Record& record, std::size_t from) {
    // Reads the raw bytes, so padding between fields has to be zero as well, not just the named
    // fields.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t i = from; i < sizeof record; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(QueryWindowRequest, HoldsTheWordsTalkWritesBack) {
    sdk::QueryWindowRequest request{.connectionId = 2, .windowName = "bob"};
    EXPECT_EQ(request.show, 0);
    EXPECT_EQ(request.editBar.lock, 0);
    EXPECT_EQ(request.buddyIconChecksum, 0);
    EXPECT_EQ(request.toolkitWindow, 0);
    // The receiver answers into the two last words of the block it was sent.
    EXPECT_LE(offsetof(sdk::QueryWindowRequest, toolkitWindow) + sizeof(std::int32_t), sizeof request);
    // Stores values as an answering receiver would; the lock text must stay null afterwards.
    request.buddyIconChecksum = 5;
    request.toolkitWindow = 7;
    EXPECT_EQ(request.editBar.lockText, nullptr) << "the lock text stays none without a lock";
}

TEST(NamesListRequest, AsksTalkToFindTheWindowByName) {
    const sdk::NamesListRequest request{.window = {.connectionId = 4, .windowName = "#velloran"}};
    // The initializer leaves listEntry out, so this value comes from the type's own default, and
    // the empty record below must give the same.
    EXPECT_EQ(request.window.listEntry, sdk::kFindByName);
    EXPECT_EQ(request.window.mediumId, 0);
    EXPECT_EQ(sdk::NamesListRequest{}.window.listEntry, sdk::kFindByName);
}

TEST(CloseConsoleRequest, IsSentWithEveryOtherWordZero) {
    const sdk::CloseConsoleRequest request{.connectionId = 3};
    // Skips the first four bytes, where connectionId holds 3; a nonzero byte anywhere after them
    // fails the test.
    EXPECT_TRUE(zeroFrom(request, sizeof(std::int32_t)));
}

TEST(ListItem, AnAddRequestCarriesTheFixedWords) {
    const sdk::ListItem item = sdk::newListEntry();
    EXPECT_EQ(item.adding, 1);
    EXPECT_EQ(item.adding48, 1);
    EXPECT_EQ(item.adding160, 1);
    EXPECT_EQ(item.position, sdk::kPositionLast);
    EXPECT_EQ(item.parent, sdk::kNoEntry);
    EXPECT_EQ(item.entryId, sdk::kNoEntry);
    // An empty string rather than null, unlike the main text, which a new entry leaves null for
    // the caller to set.
    EXPECT_STREQ(item.secondText, "");
    EXPECT_EQ(item.changedSet, -1);
    EXPECT_EQ(item.reserved84, -1);
    for (const std::int32_t word : item.minusOnes) {
        EXPECT_EQ(word, -1);
    }
    EXPECT_EQ(item.handler.menu, nullptr);
    EXPECT_EQ(item.text, nullptr);
}

TEST(MenuCommandRecord, NamesTheCommandOfTheChosenItem) {
    const sdk::MenuCommandRecord record{.connectionId = 1, .name = "bob", .command = 4017};
    EXPECT_EQ(record.mediumId, 0) << "the engine runs only records whose second word is 0";
    EXPECT_EQ(record.command, 4017);
}

}  // namespace
