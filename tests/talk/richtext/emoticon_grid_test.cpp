// The skin's emoticons as the display looks them up and as the picker lays them out and moves over
// them with the arrow keys.
#include <gtest/gtest.h>

#include <vector>

#include "richtext/control/emoticon_grid.h"

namespace richtext {
namespace {

// An empty medium fits a window of whichever medium. The default 19 by 19 pixels is the picture
// size that the window sizes expected further down are worked out from.
EmoticonDef emoticon(std::string text, int width = 19, int height = 19, std::string medium = {},
                     bool inPicker = true) {
    EmoticonDef def;
    def.text = std::move(text);
    def.medium = std::move(medium);
    def.inPicker = inPicker;
    def.source = EmoticonSource{"emoticons", 0, 0, width, height};
    return def;
}

std::vector<EmoticonDef> squares(int count) {
    std::vector<EmoticonDef> defs;
    for (int i = 0; i < count; ++i) {
        defs.push_back(emoticon(":" + std::to_string(i)));
    }
    return defs;
}

// The lookup answers an address inside the vector, so each expectation tells which definition won.
// For "IRC" the first ":P" is passed over because it is bound to AIM. For "aim" both ":P" entries
// fit and the earlier one is taken, so the medium is compared without regard to case while the
// text is not.
TEST(EmoticonLookup, MatchesTheExactTextOfTheWindowsMediumOnly) {
    std::vector<EmoticonDef> defs = {emoticon(":P", 10, 10, "AIM"), emoticon(":p", 12, 12),
                                     emoticon(":P", 19, 19), emoticon("", 5, 5)};
    defs.push_back({.text = ":x"});  // no source
    EXPECT_EQ(findEmoticon(defs, ":P", "IRC"), &defs[2]);
    EXPECT_EQ(findEmoticon(defs, ":P", "aim"), &defs[0]);
    EXPECT_EQ(findEmoticon(defs, ":p", "IRC"), &defs[1]);
    // An empty text finds nothing, although defs[3] has exactly that text.
    EXPECT_EQ(findEmoticon(defs, "", "IRC"), nullptr);
    EXPECT_EQ(findEmoticon(defs, ":x", "IRC"), &defs[4]);
    EXPECT_FALSE(offeredInPicker(defs[4], "IRC"));
}

TEST(EmoticonGridLayout, SizesTheWindowFromTheGridShape) {
    struct Case {
        int count, columns, rows, width, height;
    };
    // The columns follow the rounded square root of the count: 12 gives 3, 21 gives 5. Each column
    // takes 19 + 4 pixels after a margin of 4, so three are 73 wide. Rows add up alike plus one
    // pixel, 4 + 4 * 23 + 1 = 97, and a last row with free places makes the window 4 lower: 5
    // emoticons in 3 rows give 70, not 74.
    for (const Case c : {Case{1, 1, 1, 27, 28}, Case{3, 2, 2, 50, 47}, Case{4, 2, 2, 50, 51},
                         Case{5, 2, 3, 50, 70}, Case{12, 3, 4, 73, 97}, Case{21, 5, 5, 119, 116}}) {
        const auto defs = squares(c.count);
        EmoticonGrid grid;
        grid.layout(defs, "IRC");
        EXPECT_EQ(grid.columns(), c.columns) << c.count;
        EXPECT_EQ(grid.rows(), c.rows) << c.count;
        EXPECT_EQ(grid.width(), c.width) << c.count;
        EXPECT_EQ(grid.height(), c.height) << c.count;
    }
}

TEST(EmoticonGridLayout, OffersOnlyPickerEmoticonsOfTheMediumAndCentresThemInTheirColumn) {
    std::vector<EmoticonDef> defs = {emoticon(":)", 19, 19), emoticon(";)", 19, 19, "AIM"),
                                     emoticon(":D", 19, 19, {}, false), emoticon(":(", 9, 9, "irc")};
    EmoticonGrid grid;
    grid.layout(defs, "IRC");
    ASSERT_EQ(grid.cells().size(), 2u);
    // The index points into the definitions, not into the cells: the AIM emoticon and the one kept
    // out of the picker leave no cell, so the second cell stands for defs[3].
    EXPECT_EQ(grid.cells()[1].index, 3u);
    // One column of two rows; the narrow one is centred in the column and as high as itself.
    const GridCell& narrow = grid.cells()[1];
    EXPECT_EQ(narrow.left, 4);
    EXPECT_EQ(narrow.right, 4 + 19);
    EXPECT_EQ(narrow.top, 4 + 19 + 4);
    EXPECT_EQ(narrow.bottom, narrow.top + 9);
    EXPECT_EQ(narrow.pictureX, 4 + 5);
    EXPECT_EQ(grid.cellAt(5, 5), std::optional<std::size_t>(0));
    EXPECT_EQ(grid.cellAt(5, 24), std::nullopt);  // the gap between the rows
}

TEST(EmoticonGridKeys, WrapAndStayWhereTheLastRowHasNoPlace) {
    const auto defs = squares(5);  // 2 columns: [0 1] [2 3] [4 -]
    EmoticonGrid grid;
    grid.layout(defs, {});
    using K = GridKey;
    struct Case {
        std::optional<std::size_t> from;
        K key;
        std::size_t to;
    };
    // Left and Right run through the emoticons in order and wrap at both ends. Up and Down stay in
    // their column: from 0, Up wraps to 4 in the last row, but from 1 it would reach the free
    // place beside 4, so the selection stays. With nothing selected, the keys tried here start at
    // 0.
    for (const Case c : {Case{std::nullopt, K::Left, 0}, Case{std::nullopt, K::Down, 0}, Case{4, K::Right, 0},
                         Case{0, K::Left, 4}, Case{1, K::Right, 2}, Case{0, K::Up, 4}, Case{4, K::Down, 0},
                         Case{1, K::Up, 1}, Case{3, K::Down, 3}, Case{2, K::Down, 4}}) {
        EXPECT_EQ(grid.move(c.from, c.key), c.to);
    }
}

}  // namespace
}  // namespace richtext
