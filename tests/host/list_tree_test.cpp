/*
 * Builds host::ListTree objects, changes them, and compares the visible rows with orders and
 * counts worked out by hand. The ids that add returns tie the steps together: they name the
 * parent, the sibling to follow, and the entry to remove, rename or collapse. A default tree keeps
 * entries where they are placed, while one built with true sorts the entries that are not folders
 * by text. The last test also checks that two ways of reading the rows agree after its changes.
 */
#include "host/list/list_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using host::ListEntrySpec;
using host::ListTree;

ListEntrySpec entry(std::string text, int parent = host::kListTop, int position = host::kListLast,
                    bool folder = false) {
    ListEntrySpec spec;
    spec.text = std::move(text);
    spec.parent = parent;
    spec.position = position;
    spec.folder = folder;
    return spec;
}

// Flattens the visible rows to text with one dot per level, so one comparison checks both order
// and nesting: #a at depth 2 becomes "..#a". Children of a collapsed entry do not appear.
std::vector<std::string> shown(const ListTree& tree) {
    std::vector<std::string> out;
    for (const ListTree::Row& row : tree.rows()) {
        out.push_back(std::string(static_cast<std::size_t>(row.depth), '.') + tree.find(row.id)->spec.text);
    }
    return out;
}

// One callback serves the channel bar and every nick list, and tells them apart by the entry id.
TEST(ListTree, NumbersTheEntriesOfAllListsApart) {
    ListTree bar;
    ListTree nicks(true);
    std::vector<int> barIds;
    std::vector<int> nickIds;
    for (int i = 0; i < 5; ++i) {
        // The two trees are filled in turn because trees that each counted for themselves would
        // hand out equal ids here.
        barIds.push_back(bar.add(entry("window")));
        nickIds.push_back(nicks.add(entry("member")));
    }
    for (const int id : nickIds) {
        EXPECT_EQ(bar.find(id), nullptr);
        EXPECT_EQ(std::count(barIds.begin(), barIds.end(), id), 0);
    }
}

TEST(ListTree, PlacesEntriesFirstLastOrAfterASibling) {
    ListTree tree;
    const int console = tree.add(entry("irc.example.net", host::kListTop, host::kListLast, true));
    const int channels = tree.add(entry("channel", console, host::kListLast, true));
    tree.add(entry("#b", channels));
    tree.add(entry("#a", channels, host::kListFirst));
    const int dcc = tree.add(entry("Dcc Folder", host::kListTop, host::kListFirst, true));
    tree.add(entry("after dcc", host::kListTop, dcc));
    // This tree has no entry 999 to follow, so the entry goes last; an unknown parent, as below,
    // is refused with -1.
    tree.add(entry("after nothing", host::kListTop, 999));
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"Dcc Folder", "after dcc", "irc.example.net", ".channel",
                                                     "..#a", "..#b", "after nothing"}));
    EXPECT_EQ(tree.add(entry("orphan", 12345)), -1);
    EXPECT_EQ(tree.childCount(channels), 2);

    // Collapsing hides the children; removing a parent removes them.
    tree.setExpanded(console, false);
    EXPECT_EQ(shown(tree),
              (std::vector<std::string>{"Dcc Folder", "after dcc", "irc.example.net", "after nothing"}));
    tree.setExpanded(console, true);
    // The four are console, channel, #a and #b: remove reports the whole subtree, and a second
    // call finds nothing.
    EXPECT_EQ(tree.remove(console).size(), 4u);
    EXPECT_EQ(tree.find(channels), nullptr);
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"Dcc Folder", "after dcc", "after nothing"}));
    EXPECT_TRUE(tree.remove(console).empty());

    // Ids are never reused.
    const int again = tree.add(entry("new"));
    EXPECT_GT(again, dcc);
    EXPECT_EQ(tree.rowOf(again), 3);
    EXPECT_EQ(tree.rowOf(console), -1);
}

TEST(ListTree, SortsNicksUnderGroupsThatKeepTheirPlaces) {
    ListTree tree(true);
    // The groups arrive in any order and name where they go, as the nick list places them.
    const int normal = tree.add(entry("Normal", host::kListTop, host::kListLast, true));
    // Ops goes ahead of Normal and Voice right behind Ops, giving Ops, Voice, Normal, which is not
    // alphabetical order.
    const int ops = tree.add(entry("Ops", host::kListTop, host::kListFirst, true));
    const int voice = tree.add(entry("Voice", host::kListTop, ops, true));
    for (const char* nick : {"zed", "Bob", "alice", "carol"}) {
        tree.add(entry(nick, normal));
    }
    tree.add(entry("Mallory", ops));
    tree.add(entry("dave", voice));
    tree.add(entry("unsorted member"));  // a member without a group follows the groups
    // Nicks compare without regard to case; by byte value Bob would come before alice.
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"Ops", ".Mallory", "Voice", ".dave", "Normal", ".alice",
                                                     ".Bob", ".carol", ".zed", "unsorted member"}));
    // A rename finds its new place.
    const int zed = tree.rows()[8].id;
    tree.setText(zed, "Aaron");
    EXPECT_EQ(tree.find(tree.rows()[5].id)->spec.text, "Aaron");
}

TEST(ListTree, AddsAndRemovesAmongTenThousandEntries) {
    ListTree tree(true);
    const int group = tree.add(entry("Normal", host::kListTop, host::kListLast, true));
    std::vector<int> ids;
    for (int i = 0; i < 10000; ++i) {
        // Index i holds nick number 9999 - i, so removing the even indexes takes out the odd
        // numbers and leaves nick0 first and nick9998 last.
        ids.push_back(tree.add(entry("nick" + std::to_string(9999 - i), group)));
    }
    EXPECT_EQ(tree.childCount(group), 10000);
    for (int i = 0; i < 10000; i += 2) {
        tree.remove(ids[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(tree.childCount(group), 5000);
    const auto& rows = tree.rows();
    ASSERT_EQ(rows.size(), 5001u);
    EXPECT_EQ(tree.find(rows[1].id)->spec.text, "nick0");
    EXPECT_EQ(tree.find(rows.back().id)->spec.text, "nick9998");
    EXPECT_EQ(tree.clear().size(), 5001u);
    EXPECT_TRUE(tree.rows().empty());
}

// A page of rows, walked while the tree is changed and its rows are not laid out, is the same
// page as the laid-out rows give, and the count of visible rows follows every change.
void expectPagesMatchRows(ListTree& tree) {
    // Both walks come before rows(), which lays the rows out; in the other order the walk over a
    // freshly changed tree would go untested.
    const std::vector<ListTree::Row> walked = tree.rowsFrom(1, 3);
    const std::vector<ListTree::Row> all = tree.rowsFrom(0, 1000);
    const auto& rows = tree.rows();
    ASSERT_EQ(tree.visibleCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(all.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(all[i].id, rows[i].id);
        EXPECT_EQ(all[i].depth, rows[i].depth);
    }
    // The page starts at row 1, so 7 rows give 3 and 1 row gives 0. Checking for more than one row
    // first keeps the unsigned subtraction from wrapping on an empty tree.
    ASSERT_EQ(walked.size(), std::min<std::size_t>(3, rows.size() > 1 ? rows.size() - 1 : 0));
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].id, rows[i + 1].id);
    }
}

TEST(ListTree, CountsAndWalksVisibleRowsAsEntriesChange) {
    ListTree tree(true);
    const int server = tree.add(entry("irc.example.net", host::kListTop, host::kListLast, true));
    const int ops = tree.add(entry("Ops", server, host::kListLast, true));
    const int normal = tree.add(entry("Normal", server, host::kListLast, true));
    for (const char* nick : {"zed", "Bob", "alice"}) {
        tree.add(entry(nick, normal));
    }
    const int mallory = tree.add(entry("Mallory", ops));
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 7);

    tree.setExpanded(normal, false);  // hides three
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 4);
    tree.setExpanded(server, false);  // hides the rest, the collapsed group's members already hidden
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 1);
    tree.add(entry("carol", normal));  // arrives hidden
    tree.remove(mallory);              // leaves hidden
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 1);
    // Normal stayed collapsed while its server was closed, so only the server, Ops and Normal
    // show; opening Normal adds alice, Bob, carol and zed, which makes 7.
    tree.setExpanded(server, true);
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 3);
    tree.setExpanded(normal, true);
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 7);
    tree.remove(normal);  // with its four members
    expectPagesMatchRows(tree);
    EXPECT_EQ(tree.visibleCount(), 2);
    tree.clear();
    EXPECT_EQ(tree.visibleCount(), 0);
    EXPECT_TRUE(tree.rowsFrom(0, 10).empty());
}

}  // namespace
