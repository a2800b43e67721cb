/*
 * Checks the colour table against ini text held in memory: built-in entries first, then overrides
 * read over them, and a save that writes back just the entries marked as changed.
 */
#include "talk/core/settings/colour_table.h"

#include <gtest/gtest.h>

#include "talk/core/settings/memory_ini.h"

namespace {

using talk::settings::ColourTable;
using talk::settings::MemoryIni;

TEST(ColourTable, StartsWithTheBuiltInEntries) {
    const ColourTable table;
    ASSERT_EQ(table.entries().size(), 162u);
    EXPECT_EQ(table.entries().front().text, "Notice Directly");
    EXPECT_EQ(table.find(-1, 0)->red, 255);
    // The code is padded to eight characters with the sign counted among them, the second number
    // to two.
    EXPECT_EQ(ColourTable::colourKey(-1, 0), "color_-0000001_00_color");
    EXPECT_EQ(ColourTable::textKey(1004, 1), "color_00001004_01_text");
}

TEST(ColourTable, ReadsOverridesAndWritesOnlyChangedEntries) {
    // The second value lacks its third part: 12,34 sets red and green and leaves blue at 0.
    MemoryIni ini("[Colors]\ncolor_00001004_01_color=010,020,030\ncolor_00001005_00_color=12,34\n");
    ColourTable table;
    ASSERT_TRUE(table.load(ini));
    EXPECT_EQ(table.find(1004, 1)->green, 20);
    EXPECT_EQ(table.find(1005, 0)->blue, 0);
    EXPECT_EQ(table.find(1005, 0)->green, 34);
    table.entries()[0].changed = true;
    table.entries()[0].red = 1;
    MemoryIni out;
    table.save(out);
    // The two overrides are missing here, so loading a value does not mark its entry as changed.
    EXPECT_EQ(
        out.text(),
        "[Colors]\r\ncolor_00001000_00_color=001,000,000\r\ncolor_00001000_00_text=Notice Directly\r\n");
}

TEST(ColourTable, AParseWithoutColoursLeavesTheTable) {
    ColourTable table;
    ASSERT_TRUE(table.load(MemoryIni("[Colors]\ncolor_00001004_01_color=001,002,003\n")));
    // A failed load keeps the values of the earlier load, red 1, and does not restore the built-in
    // ones.
    EXPECT_FALSE(table.load(MemoryIni("[Other]\nx=1\n")));
    EXPECT_EQ(table.find(1004, 1)->red, 1);
    ASSERT_TRUE(table.load(MemoryIni("[Colors]\ncolor_00001004_01_color=009,002,003\n")));
    EXPECT_EQ(table.find(1004, 1)->red, 9);
    EXPECT_EQ(table.entries().size(), 162u);
}

}  // namespace
