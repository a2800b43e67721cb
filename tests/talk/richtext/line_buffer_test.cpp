/*
 * Checks the store of wrapped lines behind a display and the clickable zones on it. Index 0 is the
 * newest line, and the scroll position counts pixels upwards from the bottom, so 0 shows the
 * newest messages. New messages go in at index 0, while a rebuild appends from newest to oldest.
 * Scrolling turns a position into a first line and an offset into it, which is also what a rebuild
 * uses to find its place again.
 */
#include "richtext/layout/line_buffer.h"

#include <gtest/gtest.h>

namespace richtext {
namespace {

/// A display of `count` lines of 20 pixels, ids 0 (oldest) to count - 1 (newest, index 0).
LineBuffer displayOf(int count, int visible) {
    LineBuffer lines;
    lines.setVisibleHeight(visible);
    // Each line added becomes index 0 and pushes the others up, so index i holds id count - 1 - i.
    for (int id = 0; id < count; ++id) {
        lines.addLine({.text = "line", .height = 20, .id = id});
    }
    return lines;
}

TEST(LineBuffer, AViewScrolledUpKeepsItsLinesWhileMessagesArrive) {
    LineBuffer lines = displayOf(50, 400);
    lines.scrollTo(200);
    const int firstId = lines.getLine(lines.firstLine())->id;
    for (int id = 50; id < 60; ++id) {
        lines.addLine({.text = "new", .height = 20, .id = id});
    }
    EXPECT_EQ(lines.getLine(lines.firstLine())->id, firstId);
    // Ten new lines of 20 pixels below the view move the position from 200 to 400, so the same
    // lines stay in sight. At the bottom it stays 0 and the view follows the messages.
    EXPECT_EQ(lines.scrollPos(), 400);

    LineBuffer bottom = displayOf(50, 400);
    bottom.addLine({.text = "new", .height = 20, .id = 99});
    EXPECT_EQ(bottom.firstLine(), 0);
    EXPECT_EQ(bottom.scrollPos(), 0);
}

TEST(LineBuffer, ScrollingIsClampedToTheLines) {
    LineBuffer lines = displayOf(50, 400);
    lines.scrollTo(-30);
    EXPECT_EQ(lines.scrollPos(), 0);
    lines.scrollTo(5000);
    // 50 lines make 1000 pixels, of which 400 are visible, so 600 is the highest position. Three
    // lines fill 60 pixels and leave nothing to scroll.
    EXPECT_EQ(lines.scrollPos(), 600);
    // Scanned from the far end, a boundary names the line before it with its whole height.
    EXPECT_EQ(lines.firstLine(), 29);
    EXPECT_EQ(lines.firstLineOffset(), 20);
    lines.scrollTo(610);  // lies in the upper half: scanned from the far end
    EXPECT_EQ(lines.scrollPos(), 600);

    LineBuffer few = displayOf(3, 400);
    few.scrollTo(30);
    EXPECT_EQ(few.scrollPos(), 0);

    LineBuffer steps = displayOf(50, 400);
    steps.scrollUpStep();
    EXPECT_EQ(steps.scrollPos(), 50);
    steps.scrollDownStep();
    EXPECT_EQ(steps.scrollPos(), 0);
}

TEST(LineBuffer, SeekLineShowsTheLineFlushWithTheEdge) {
    LineBuffer lines = displayOf(50, 400);
    // The view starts in the middle of a line, so the 140 (7 * 20) and the offset 0 below come
    // from seeking and not from the old position.
    lines.scrollTo(15);
    lines.seekLine(7);
    EXPECT_EQ(lines.firstLine(), 7);
    EXPECT_EQ(lines.scrollPos(), 140);
    EXPECT_EQ(lines.firstLineOffset(), 0);
}

TEST(LineBuffer, RebuildingBringsTheAnchorBack) {
    LineBuffer lines = displayOf(50, 400);
    lines.scrollTo(205);
    const int anchor = lines.getLine(lines.firstLine())->id;
    // The offset has to be read before the lines are cleared. Position 205 lies 5 pixels into
    // index 10, which is id 39; the buffer keeps the id over clearLines and the caller hands the
    // offset back.
    const int offset = lines.firstLineOffset();
    lines.clearLines();
    for (int id = 49; id >= 0; --id) {  // newest to oldest, two wrapped lines each
        lines.appendLine({.text = "a", .height = 10, .id = id});
        lines.appendLine({.text = "b", .height = 10, .id = id});
    }
    lines.restoreScrollAnchor(offset);
    EXPECT_EQ(lines.getLine(lines.firstLine())->id, anchor);

    lines.clearLines();  // anchored at the newest line: nothing remembered
    lines.appendLine({.text = "a", .height = 10, .id = 1});
    lines.restoreScrollAnchor(3);
    // One line of 10 pixels in a view of 400 allows no other position.
    EXPECT_EQ(lines.scrollPos(), 0);
}

TEST(LineBuffer, TrimsTheOldestLines) {
    LineBuffer lines = displayOf(10, 100);
    // A limit below the oldest id removes nothing, 4 removes ids 0 to 3 and leaves 6 * 20 pixels,
    // and one above the newest id empties the buffer, height included.
    lines.trimLinesBefore(-5);
    EXPECT_EQ(lines.getLineCount(), 10);
    lines.trimLinesBefore(4);
    EXPECT_EQ(lines.getLineCount(), 6);
    EXPECT_EQ(lines.getTotalHeight(), 120);
    lines.trimLinesBefore(100);
    EXPECT_EQ(lines.getLineCount(), 0);
    EXPECT_EQ(lines.getTotalHeight(), 0);
}

TEST(HotZoneList, TheZoneAddedLastWins) {
    HotZoneList zones;
    zones.add({.kind = "web", .value = "a", .left = 0, .top = 0, .right = 50, .bottom = 20});
    zones.add({.kind = "nick", .value = "b", .left = 40, .top = 0, .right = 90, .bottom = 20, .hand = 0});
    // Both zones cover x from 40 to 50, and the later one decides there, also about the hand: its
    // 0 hides the hand of the zone beneath. The right edge is outside, so 90 finds nothing.
    EXPECT_EQ(zones.findAt(45, 5)->value, "b");
    EXPECT_EQ(zones.findAt(10, 5)->value, "a");
    EXPECT_EQ(zones.findAt(90, 5), nullptr);
    EXPECT_FALSE(zones.isHandAt(45, 5));
    EXPECT_TRUE(zones.isHandAt(10, 5));
}

}  // namespace
}  // namespace richtext
