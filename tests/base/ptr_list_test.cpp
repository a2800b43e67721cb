/*
 * Pins down the contract of a list of unowned pointers that carries a cursor. Lookups, insertions
 * and removals all move or keep that cursor in defined ways, so the tests check the return value,
 * the order of the values and the cursor together. The values live outside the list and must
 * outlast its use of them.
 */
#include "base/ptr_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Value {
    int id;
};

class PtrListTest : public ::testing::Test {
protected:
    /// A list holding a, b and c.
    void fillThree() {
        list.append(&a);
        list.append(&b);
        list.append(&c);
    }
    std::vector<int> ids() {
        std::vector<int> result;
        for (int i = 0; i < list.count(); ++i) {
            // get() moves the cursor, so a test must check cursor() before it calls ids(). A
            // stored null would be dereferenced here.
            result.push_back(list.get(i)->id);
        }
        return result;
    }

    Value a{1}, b{2}, c{3}, v{9};
    base::PtrList<Value> list;
};

TEST_F(PtrListTest, AnEmptyListAnswersNullForEveryIndex) {
    for (const int index : {-1, 0, 1}) {
        EXPECT_EQ(list.get(index), nullptr) << index;
    }
    // With no values there is no valid index, and -1 says so.
    EXPECT_EQ(list.cursor(), -1);
    EXPECT_EQ(list.rewind(), nullptr);
    EXPECT_EQ(list.seekTail(), nullptr);
    EXPECT_EQ(list.removeValue(&a), 0);
}

TEST_F(PtrListTest, InsertsAfterAnIndexAsTheTableSays) {
    // One row: the index to insert after, the expected answer, the ids in their new order, and
    // where the cursor ends.
    struct Case {
        int after;
        int result;
        std::vector<int> ids;
        int cursor;
    };
    const Case cases[] = {
        {-1, 0, {9, 1, 2, 3}, 1},  // before the head; the cursor stays on the old head
        {0, 1, {1, 9, 2, 3}, 0},  {2, 3, {1, 2, 3, 9}, 2},
        {3, 0, {1, 2, 3, 9}, 3},  // beyond the tail appends and answers 0
        {7, 0, {1, 2, 3, 9}, 3},
    };
    for (const Case& c : cases) {
        base::PtrList<Value> fresh;
        // Assigning an empty list resets both values and cursor, so no row depends on the one
        // before.
        list = fresh;
        fillThree();
        EXPECT_EQ(list.insertAfter(&v, c.after), c.result) << "after " << c.after;
        EXPECT_EQ(list.cursor(), c.cursor) << "after " << c.after;
        EXPECT_EQ(ids(), c.ids) << "after " << c.after;
    }
}

TEST_F(PtrListTest, InsertingIntoAnEmptyListAppends) {
    EXPECT_EQ(list.insertAfter(&v, 5), 0);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), &v);
}

TEST_F(PtrListTest, GetLeavesTheCursorOnTheIndexOrTheLastValue) {
    fillThree();
    EXPECT_EQ(list.get(1), &b);
    EXPECT_EQ(list.cursor(), 1);
    // An index past the end answers null but still moves the cursor to the last value, here 2; a
    // negative one moves it to 0.
    EXPECT_EQ(list.get(3), nullptr);
    EXPECT_EQ(list.cursor(), 2);
    EXPECT_EQ(list.get(-1), nullptr);
    EXPECT_EQ(list.cursor(), 0);
}

TEST_F(PtrListTest, RemovingABadIndexChangesNothing) {
    fillThree();
    // -1 marks the failure, since 0 is a valid index to have removed.
    EXPECT_EQ(list.removeAt(3), -1);
    EXPECT_EQ(list.removeAt(-1), -1);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PtrListTest, RemovingMovesTheCursorToTheNeighbour) {
    fillThree();
    // Removing the tail, index 2, steps the cursor back to 1. Removing the head leaves it at 0,
    // now on b.
    EXPECT_EQ(list.removeAt(2), 2);
    EXPECT_EQ(list.cursor(), 1);
    EXPECT_EQ(list.removeAt(0), 0);
    EXPECT_EQ(list.cursor(), 0);
    EXPECT_EQ(list.get(0), &b);
}

TEST_F(PtrListTest, RemovingTheOnlyValueEmptiesTheListForANewStart) {
    list.append(&a);
    EXPECT_EQ(list.removeAt(0), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.cursor(), -1);
    EXPECT_EQ(list.get(0), nullptr);
    EXPECT_EQ(list.append(&b), 0);
    EXPECT_EQ(list.get(0), &b);
}

TEST_F(PtrListTest, RemovesOnlyTheFirstOfAValueStoredTwice) {
    list.append(&a);
    list.append(&b);
    list.append(&a);
    // removeValue() answers how many values it removed, 1 or 0, unlike removeAt(), which answers
    // the index.
    EXPECT_EQ(list.removeValue(&a), 1);
    EXPECT_EQ(ids(), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.removeValue(&c), 0);
}

TEST(PtrList, NeverFreesItsValues) {
    // The values are on the stack: freeing one would fail under AddressSanitizer.
    Value value{1};
    {
        base::PtrList<Value> list;
        list.append(&value);
        // Null is stored and counted like any other value, so a null from get() does not by itself
        // mean a bad index.
        list.append(nullptr);
        EXPECT_EQ(list.count(), 2);
    }
    EXPECT_EQ(value.id, 1);
}

}  // namespace
