/*
 * Drives a NickList against a fake view and then checks what the view holds: member rows, group
 * headers, the two head counts and the completion words. The fixture builds the list over that
 * view with a callback that reads groupsOn when the list asks, so a test can switch grouping off
 * halfway. Placement is read from the view and totals partly from the list, so a disagreement
 * between the two shows up as a failure.
 */
#include "talk/core/window/nick_list.h"

#include <gtest/gtest.h>

#include "../routing/fake_host.h"

namespace {

using talk::window::NickDescription;
using talk::window::NickList;

class NickListTest : public ::testing::Test {
protected:
    // Gives three kinds of answer: the label of the group a nick sits under, "" for a row at the
    // top level, and "absent" when no member row has this text. The comparison is exact, unlike
    // the list's own lookups, which accept "V" for "v".
    std::string parentText(const std::string& nick) {
        for (const auto& [id, item] : view.items) {
            if (item.text == nick && !item.isGroup) {
                return item.parent == -1 ? "" : view.items.at(item.parent).text;
            }
        }
        return "absent";
    }
    std::vector<std::string> groups() {
        std::vector<std::string> out;
        for (const auto& [id, item] : view.items) {
            if (item.isGroup) {
                out.push_back(item.text);
            }
        }
        return out;
    }
    talk::testing::FakeNickView view;
    bool groupsOn = true;
    // Must stay below view and groupsOn: members are initialised in the order they are declared,
    // and the list is built from the first and reads the second.
    NickList list{view, [this] { return groupsOn; }};
};

TEST_F(NickListTest, GroupsMembersAndCountsThem) {
    list.add(NickDescription{"op", "", 1, 0, nullptr});
    list.add(NickDescription{"v", "", 0, 1, nullptr});
    list.add(NickDescription{"n", "", 0, 0, nullptr});
    EXPECT_EQ(groups(), (std::vector<std::string>{"Ops", "Voice", "Normal"}));
    EXPECT_EQ(view.opnum, 1);
    // The voiced member counts as a non-operator here: 1 voiced and 1 plain make 2.
    EXPECT_EQ(view.nonopnum, 2);
    list.setOperator("V", true);
    EXPECT_EQ(parentText("v"), "Ops");
    // The Voice header goes once its last member has left.
    EXPECT_EQ(groups(), (std::vector<std::string>{"Ops", "Normal"}));
    EXPECT_EQ(view.opnum, 2);
    EXPECT_EQ(view.nonopnum, 1);
    // The voice flag outlives the time as operator, so the member returns to Voice and not to
    // Normal.
    list.setOperator("v", false);
    EXPECT_EQ(parentText("v"), "Voice");
}

TEST_F(NickListTest, MovesAnUngroupedMemberCleanly) {
    list.addName("x");
    // A bare name gets no group, although grouping is on.
    EXPECT_EQ(parentText("x"), "");
    EXPECT_TRUE(groups().empty());
    list.setOperator("x", true);
    EXPECT_EQ(parentText("x"), "Ops");
    EXPECT_EQ(list.normalCount(), 0);
    EXPECT_EQ(list.operatorCount(), 1);
}

TEST_F(NickListTest, RenamesKeepTheGroupAndTheCompletionWord) {
    list.add(NickDescription{"bob", "second", 0, 1, nullptr});
    list.rename("BOB", "rob");
    EXPECT_EQ(parentText("rob"), "Voice");
    EXPECT_EQ(view.words, (std::vector<std::string>{"rob"}));
    // Toggling takes out a nick that is there and adds one that isn't, so "rob" goes and "amy"
    // arrives as a bare name.
    list.toggle("rob");
    list.toggle("amy");
    EXPECT_FALSE(list.contains("rob"));
    EXPECT_EQ(parentText("amy"), "");
    list.clear();
    EXPECT_EQ(view.nonopnum, 0);
    EXPECT_TRUE(view.items.empty());
}

TEST_F(NickListTest, ListsANickAddedTwiceTwiceAndFillsQuickly) {
    list.addName("twin");
    list.addName("twin");
    EXPECT_EQ(list.normalCount(), 2);
    groupsOn = false;
    for (int i = 0; i < 2000; ++i) {
        list.add(NickDescription{"n" + std::to_string(i), "", 0, i % 3 == 0 ? 1 : 0, nullptr});
    }
    // 667 voiced and 1333 plain nicks, plus the two twins from before.
    EXPECT_EQ(list.voiceCount() + list.normalCount(), 2002);
    EXPECT_TRUE(groups().empty());
}

TEST_F(NickListTest, RenamesAndRemovesTheOlderOfTwoEqualNicksFirst) {
    list.add(NickDescription{"twin", "", 1, 0, nullptr});
    list.add(NickDescription{"Twin", "", 0, 1, nullptr});
    // Both entries match without regard to case. The older one is the operator, so "solo" must
    // turn up under Ops and the voiced one is left for the removal.
    list.rename("TWIN", "solo");
    EXPECT_EQ(parentText("solo"), "Ops");
    EXPECT_TRUE(list.contains("twin"));
    list.remove("twin");
    EXPECT_FALSE(list.contains("twin"));
    EXPECT_EQ(list.voiceCount(), 0);
    EXPECT_EQ(view.opnum, 1);
    EXPECT_EQ(view.nonopnum, 0);
}

TEST_F(NickListTest, KeepsItsIndexThroughACrowdComingGoingAndRenaming) {
    for (int i = 0; i < 3000; ++i) {
        list.add(NickDescription{"c" + std::to_string(i), "", i % 10 == 0 ? 1 : 0, 0, nullptr});
    }
    // Operators were the multiples of ten, all of them even, so this loop removes all 300 and
    // leaves 1500 odd nicks.
    for (int i = 0; i < 3000; i += 2) {
        list.remove("C" + std::to_string(i));
    }
    // Renames 750 nicks, the last of them c2997.
    for (int i = 1; i < 3000; i += 4) {
        list.rename("c" + std::to_string(i), "r" + std::to_string(i));
    }
    for (int i = 0; i < 3000; i += 2) {
        list.addName("c" + std::to_string(i));
    }
    EXPECT_EQ(list.operatorCount(), 0);
    EXPECT_EQ(list.normalCount(), 3000);
    EXPECT_EQ(view.items.size(), 3001u);  // and the "Normal" group
    EXPECT_EQ(parentText("c0"), "");
    EXPECT_EQ(parentText("r1"), "Normal");
    EXPECT_EQ(parentText("c3"), "Normal");
    EXPECT_FALSE(list.contains("c1"));
    ASSERT_TRUE(list.contains("R2997"));
    list.remove("r2997");
    EXPECT_FALSE(list.contains("r2997"));
    // 3000 members less the one just removed; words of removed and renamed nicks must not linger.
    EXPECT_EQ(view.words.size(), 2999u);
}

}  // namespace
