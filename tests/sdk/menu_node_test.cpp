/*
 * Checks how menu chains are built, copied, shifted, joined and freed, above all which frees
 * report "menu-destroy" to a node's callback. The expectations hang on depth: built nodes start at
 * 0, a copy lies one deeper than its source, and freeing reports nodes at depth 1 while those at
 * -1, 0 or 2 go silently. The fixture points a file-wide pointer at its own vector, so that a
 * plain callback function can record into the running test.
 */
#include "sdk/menu_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Records every callback, with the text of the node it was given.
std::vector<std::string>* gCalls = nullptr;

// Writes through gCalls, so nodes that carry this callback must be freed while a MenuChainTest is
// running.
std::intptr_t SDK_CALL recordCall(std::intptr_t first, std::intptr_t second, const char* event,
                                  sdk::MenuNode* node, void*) {
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, 0);
    gCalls->push_back(std::string(event) + " " + (node->text ? node->text : "-"));
    return 0;
}

class MenuChainTest : public ::testing::Test {
protected:
    // Chains held by a test body's locals are destroyed before TearDown, so their last callbacks
    // still find the vector.
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }

    /// "a", a submenu "s" holding "b", and "c", every node with the recording callback.
    sdk::MenuNode* buildChain() {
        sdk::MenuNode* children = nullptr;
        sdk::menuAddItem(&children, sdk::MenuKind::item, "icon-b", "b", nullptr, true, nullptr, recordCall);
        sdk::MenuNode* chain = nullptr;
        sdk::menuAddItem(&chain, sdk::MenuKind::item, "icon-a", "a", nullptr, true, nullptr, recordCall);
        // menuAddSubmenu is given no callback, so it is set on the node it returns; the expected
        // "menu-destroy s" depends on it.
        sdk::menuAddSubmenu(&chain, "s", children)->callback = recordCall;
        sdk::menuAddItem(&chain, sdk::MenuKind::item, nullptr, "c", "second", true, nullptr, recordCall);
        return chain;
    }

    std::vector<std::string> calls;
};

TEST_F(MenuChainTest, AnItemCopiesItsTextsAndStoresDisabledAsTheNegationOfEnabled) {
    sdk::MenuNode* chain = nullptr;
    const std::string label = "Clear";
    sdk::MenuNode* item = sdk::menuAddItem(&chain, sdk::MenuKind::item, nullptr, label.c_str(), nullptr,
                                           false, nullptr, nullptr);
    EXPECT_EQ(item->id, -1);
    EXPECT_EQ(item->disabled, 1);
    EXPECT_EQ(item->depth, 0);
    EXPECT_EQ(item->icon, nullptr);
    EXPECT_EQ(item->secondText, nullptr);
    EXPECT_NE(item->text, label.c_str());
    EXPECT_STREQ(item->text, "Clear");
    sdk::menuFree(chain);
}

TEST_F(MenuChainTest, FreeingACopyReportsEachNodeOnceChildrenFirst) {
    sdk::MenuChain source(buildChain());
    sdk::MenuNode* copy = sdk::menuCopy(source.get());
    EXPECT_EQ(copy->depth, 1);
    EXPECT_EQ(copy->next->children->depth, 1);
    EXPECT_NE(copy->text, source->text);
    sdk::menuFree(copy);
    EXPECT_EQ(calls, (std::vector<std::string>{"menu-destroy a", "menu-destroy b", "menu-destroy s",
                                               "menu-destroy c"}));
    // Emptied so that the next check sees the release of the source alone, whose nodes are still
    // at depth 0.
    calls.clear();
    source.reset();
    EXPECT_TRUE(calls.empty()) << "a builder's chain releases nothing";
}

TEST_F(MenuChainTest, ACopyOfACopyFreesSilently) {
    sdk::MenuChain source(buildChain());
    sdk::MenuChain first(sdk::menuCopy(source.get()));
    sdk::MenuChain second(sdk::menuCopy(first.get()));
    EXPECT_EQ(second->next->children->depth, 2);
    second.reset();
    EXPECT_TRUE(calls.empty());
    first.reset();
    // The four are a, b, s and c of the first copy, at depth 1; the second copy's nodes were at
    // depth 2.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MenuChainTest, ShiftingTheSourceMovesTheReleaseToTheCopies) {
    sdk::MenuNode* source = buildChain();
    // The source goes from 0 to -1, its copy therefore lands on 0, and the later shift lifts that
    // to 1. So freeing the source reports nothing and freeing the target reports all four nodes.
    sdk::menuShiftDepth(source, -1);
    sdk::MenuNode* target = nullptr;
    sdk::menuAppendCopy(&target, source, true);
    sdk::menuFree(source);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(target->depth, 0);
    EXPECT_EQ(target->next->children->depth, 0);
    sdk::menuShiftDepth(target, 1);
    sdk::menuFree(target);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MenuChainTest, ASeparatorIsNeverFirstNorLast) {
    struct Case {
        bool chainHasEntries;
        bool sourceGiven;
        std::size_t length;
        sdk::MenuKind second;
    };
    const Case cases[] = {
        {false, true, 3, sdk::MenuKind::submenu},   // the copy alone
        {true, false, 1, sdk::MenuKind::item},      // nothing added
        {true, true, 5, sdk::MenuKind::separator},  // the entry, a separator, the copy
    };
    for (const Case& c : cases) {
        sdk::MenuChain source(c.sourceGiven ? buildChain() : nullptr);
        sdk::MenuNode* chain = nullptr;
        if (c.chainHasEntries) {
            sdk::menuAddItem(&chain, sdk::MenuKind::item, nullptr, "first", nullptr, true, nullptr, nullptr);
        }
        sdk::menuAppendCopy(&chain, source.get(), true);
        // Takes ownership after the append, because appending to an empty chain changes the head
        // pointer.
        sdk::MenuChain owned(chain);
        // Counts the top level without b, which sits inside s: the last row gives 1 entry + 1
        // separator + 3 copied nodes = 5.
        EXPECT_EQ(sdk::menuLength(chain), c.length);
        // A chain of one has no next node to read, so the middle row's kind is not compared.
        if (c.length > 1) {
            EXPECT_EQ(chain->next->kind, c.second);
        }
    }
}

TEST_F(MenuChainTest, NullChainsAreLeftAlone) {
    sdk::menuFree(nullptr);
    EXPECT_EQ(sdk::menuCopy(nullptr), nullptr);
    sdk::MenuNode* chain = nullptr;
    sdk::menuAppendNode(&chain, nullptr);
    EXPECT_EQ(chain, nullptr);
    sdk::menuShiftDepth(nullptr, 1);
}

}  // namespace
