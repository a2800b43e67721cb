// The pages that edit `talk`'s lists in place: the colour tree, the word-match rows and the own
// buddy icon's connection and picture.
#include <gtest/gtest.h>

#include "fake_page.h"
#include "talk/features/prefs/colors_page.h"
#include "talk/features/prefs/icons_page.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/word_matching_page.h"

namespace talk::prefs {
namespace {

using settings::ColourCategory;
using settings::ColourEntry;
using settings::SettingsGroup;

// Drives the colour, word-match and icon pages by hand: a test prepares settings and fake
// services, calls the page's fill function, changes controls, then calls the click, select, sort
// or edit function a real event would reach. Setting a control alone runs no page code, so the
// order is fill, change, notify, check. Answers for the pickers are queued beforehand, and
// messages, opened editors and sent requests are recorded for the checks. The colour tree test
// needs no page and calls the tree builder directly.
class ListPages : public testing::PageFixture {};

TEST(ColourTree, GroupsAndCategoriesOnceNewestFirstEntriesInOrder) {
    std::vector<ColourEntry> entries(5);
    entries[0] = {"notice", 0, 0, 0, 0, 0, false, ColourCategory::Notice};
    entries[1] = {"im", 0, 0, 0, 0, 0, false, ColourCategory::ImMessages};
    // A number without a category of its own must land under the same "Unknown" heading as
    // ColourCategory::Unknown, not get a heading to itself or vanish.
    entries[2] = {"odd", 0, 0, 0, 0, 0, false, static_cast<ColourCategory>(12)};
    entries[3] = {"unknown", 0, 0, 0, 0, 0, false, ColourCategory::Unknown};
    entries[4] = {"notice 2", 0, 0, 0, 0, 0, false, ColourCategory::Notice};
    std::vector<std::string> shown;
    for (const TreeNode& node : colourTree(entries)) {
        // A negative parent marks a top-level node. Categories and entries get the same indent, so
        // the comparison shows their order but not their depth.
        shown.push_back(std::string(node.parent < 0 ? "" : "  ") + node.text);
    }
    // "Notice" is met at entry 0 and "Unknown" at entry 2, so the later "Unknown" stands first
    // inside IRC; likewise the IM group, met at entry 1, stands above IRC, met at entry 0. Entries
    // keep table order: "notice" before "notice 2".
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Instant Messaging", "  IM Messages", "  im", "IRC", "  Unknown",
                                        "  odd", "  unknown", "  Notice", "  notice", "  notice 2"}));
}

TEST_F(ListPages, ColorsChooseIntoTheEntryAndPaintOnlyWithoutTheSkin) {
    settings.useSkinColours = 1;
    fillColors(page);
    EXPECT_FALSE(controls.isEnabled(COLORS_TREE));
    const auto& entries = services.colourTable.entries();
    // The iterator points into the service's own table, so the checks on `changed` below see what
    // the page writes there.
    const auto text = std::find_if(entries.begin(), entries.end(),
                                   [](const ColourEntry& e) { return e.category == ColourCategory::Text; });
    ASSERT_NE(text, entries.end());
    controls.selectTreeNode(text->text);
    // A selected entry still has no swatch while the skin supplies the colours.
    EXPECT_FALSE(colourSwatch(page));

    controls.setChecked(COLORS_USE_SKIN, false);
    clickColors(page, COLORS_USE_SKIN);
    EXPECT_TRUE(controls.isEnabled(COLORS_CHOOSE));
    // No colour is queued yet, so the picker opens and returns nothing. It still counts as one of
    // the two openings checked at the end.
    clickColors(page, COLORS_CHOOSE);  // cancelled
    EXPECT_FALSE(text->changed);
    pickers.colours.push_back({{10, 20, 30}, false});
    clickColors(page, COLORS_CHOOSE);
    // The entry changes as soon as a colour is chosen; storeColors is still needed for the skin
    // flag and the dirty mark.
    EXPECT_TRUE(text->changed);
    EXPECT_EQ(colourSwatch(page)->colour, (Rgb{10, 20, 30}));
    storeColors(page);
    EXPECT_EQ(settings.useSkinColours, 0);
    EXPECT_TRUE(dirty(SettingsGroup::Colors));

    controls.selectTreeNode("IRC");  // a heading: nothing to choose
    clickColors(page, COLORS_CHOOSE);
    EXPECT_EQ(pickers.colourStarts.size(), 2u);
}

TEST_F(ListPages, WordRowsShowTheListReversedSortAndEditOnce) {
    for (const char* word : {"apple", "Banana", "cherry"}) {
        wordmatch::WordMatchEntry entry;
        entry.word = word;
        // The string_view makes this a comparison of characters; two plain `const char*` would
        // compare addresses.
        entry.enabled = std::string_view(word) != "apple";
        services.words.append(entry);
    }
    fillWordMatching(page);
    EXPECT_EQ(controls.rowWords(), (std::vector<std::string>{"cherry", "Banana", "apple"}));
    EXPECT_EQ(controls.rows.back().texts, (std::vector<std::string>{"apple", "All", "No"}));

    sortWordMatching(page, 0);
    // Column 0 sorts without regard to case. By character code "Banana" would come first, as 'B'
    // (66) is less than 'a' (97).
    EXPECT_EQ(controls.rowWords(), (std::vector<std::string>{"apple", "Banana", "cherry"}));
    sortWordMatching(page, 2);
    EXPECT_EQ(controls.rowWords().front(), "apple");  // the disabled one first

    controls.mark = 1;
    editMarkedWord(page);
    // The second call for the same row must bring the open editor forward, so `opened` stays at
    // one and `shownAgain` gets the key. Two editors on one entry could overwrite each other.
    editMarkedWord(page);
    ASSERT_EQ(editors.opened.size(), 1u);
    EXPECT_EQ(editors.opened[0].second, false);
    EXPECT_EQ(editors.shownAgain.size(), 1u);

    // The key, unlike a row number, still names the entry after its word changes and its row
    // moves.
    const WordEntryKey banana = *controls.markedRow(WORDS_LIST);
    services.words.find(banana)->word = "Bananas";
    refreshWordMatchRow(page, banana);
    // "apple" was first under the last sort. The refreshed row now stands at the top, so a refresh
    // does not put the list back in sorted order.
    EXPECT_EQ(controls.rowWords().front(), "Bananas");
}

TEST_F(ListPages, WordAddListsAtOnceRemoveNeedsASelection) {
    fillWordMatching(page);
    clickWordMatching(page, WORDS_REMOVE);
    EXPECT_EQ(pickers.messages,
              (std::vector<std::string>{
                  "Please select something to remove. | Velloran Warning: Nothing Selected."}));
    EXPECT_FALSE(dirty(SettingsGroup::WordMatching));

    clickWordMatching(page, WORDS_ADD);
    // The entry is in the list before its editor has saved anything, and the group is already
    // dirty.
    ASSERT_EQ(services.words.keys().size(), 1u);
    EXPECT_EQ(editors.opened.at(0), (std::pair{services.words.keys()[0], true}));
    EXPECT_TRUE(dirty(SettingsGroup::WordMatching));
    refreshWordMatchRow(page, services.words.keys()[0]);  // the editor's "Save"
    controls.markFirstRow(WORDS_LIST);
    clickWordMatching(page, WORDS_REMOVE);
    EXPECT_TRUE(services.words.keys().empty());
    EXPECT_TRUE(controls.rows.empty());
}

TEST_F(ListPages, IconsPictureFollowsTheConnectionAndTheSizeLimit) {
    settings.oneIconForAll = 0;
    fillIcons(page);
    EXPECT_EQ(controls.items[ICONS_CONNECTION], (std::vector<std::string>{"No Active Connections"}));
    EXPECT_FALSE(controls.isEnabled(ICONS_BROWSE));

    services.icons.live = {{0, 1, "vello", "EFnet", 11}};
    // The limit is 7 * 1024 = 7168 bytes and includes that value, so these two files sit on either
    // side of it.
    services.icons.sizes = {{"big.gif", 7169}, {"ok.gif", 7168}};
    // The connections are listed when the page is filled, so the new one shows only after another
    // fill.
    fillIcons(page);
    EXPECT_EQ(controls.items[ICONS_CONNECTION], (std::vector<std::string>{"vello (IRC)"}));
    EXPECT_TRUE(controls.isEnabled(ICONS_BROWSE));
    EXPECT_FALSE(controls.isEnabled(ICONS_CLEAR));

    // The three names are handed out in order, one for each Browse click below. "unknown.gif" has
    // no entry in `sizes`, which makes its size unreadable.
    pickers.files = {"big.gif", "unknown.gif", "ok.gif"};
    clickIcons(page, ICONS_BROWSE);
    EXPECT_EQ(pickers.messages.back(), "The file size must be less than 7k | Please select another file");
    clickIcons(page, ICONS_BROWSE);  // a size that cannot be read: unchanged
    EXPECT_TRUE(services.icons.sent.empty());
    EXPECT_EQ(state.preview, "");
    clickIcons(page, ICONS_BROWSE);
    EXPECT_EQ(state.preview, "ok.gif");
    // One request with code 45 went to instance 11, the last number of the live connection; the
    // two refused files sent none.
    EXPECT_EQ(services.icons.sent, (std::vector<std::pair<std::int32_t, std::int32_t>>{{45, 11}}));
    EXPECT_TRUE(controls.isEnabled(ICONS_CLEAR));

    services.icons.live.clear();  // the console closed while the page is open
    // Selecting checks the line against the live connections again, so a line left over from the
    // last fill cannot be used to send a picture.
    selectIcons(page, ICONS_CONNECTION);
    EXPECT_FALSE(controls.isEnabled(ICONS_BROWSE));
    clickIcons(page, ICONS_GET_MORE);
    EXPECT_EQ(pickers.opened, (std::vector<std::string>{std::string(kMoreBuddyIconsAddress)}));
}

}  // namespace
}  // namespace talk::prefs
