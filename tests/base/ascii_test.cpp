/*
 * Pins down case folding for ASCII text: the conversions, the comparisons built on the same
 * folding, and the hash, equality and order objects that give standard containers case-blind keys.
 */
#include "base/ascii.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

namespace {

TEST(Ascii, FoldsOnlyAsciiLetters) {
    // Brackets and bytes above 127 pass unchanged, so "[" does not fold to "{".
    EXPECT_EQ(base::toAsciiLower("NiCk[]\xC4"), "nick[]\xC4");
    EXPECT_EQ(base::toAsciiUpper("#chan-1\xe4"), "#CHAN-1\xe4");
}

TEST(Ascii, ComparesFolded) {
    EXPECT_TRUE(base::equalsFolded("ChanServ", "chanserv"));
    EXPECT_FALSE(base::equalsFolded("bob", "bobby"));
    EXPECT_LT(base::compareFolded("alice", "BOB"), 0);
    EXPECT_GT(base::compareFolded("bobby", "BOB"), 0);
    EXPECT_EQ(base::compareFolded("", ""), 0);
    // Bytes above 127 order after ASCII, as unsigned bytes do.
    EXPECT_LT(base::compareFolded("z", "\xe4"), 0);
    EXPECT_TRUE(base::startsWithFolded("#Velloran", "#vell"));
    // A prefix longer than the text is a plain false.
    EXPECT_FALSE(base::startsWithFolded("#v", "#vell"));
}

TEST(Ascii, FoldedContainersFindAnyCase) {
    std::unordered_set<std::string, base::FoldedHash, base::FoldedEqual> nicks{"Alice", "bob"};
    EXPECT_EQ(nicks.count("ALICE"), 1u);
    EXPECT_EQ(nicks.count("Bob"), 1u);
    EXPECT_EQ(nicks.count("carol"), 0u);

    std::map<std::string, int, base::FoldedLess> ordered{{"bob", 1}, {"Alice", 2}, {"carol", 3}};
    EXPECT_EQ(ordered.begin()->first, "Alice");
    // The order must fold as well, or find("CAROL") would miss "carol".
    EXPECT_EQ(ordered.find("CAROL")->second, 3);
}

}  // namespace
