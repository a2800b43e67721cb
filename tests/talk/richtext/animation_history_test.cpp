/*
 * Checks the picture animator, the input history and the text search without any window. A
 * recording host takes the animator's timer and drawing requests, so a test calls the timer
 * handler itself and then reads which timers run and which frames were drawn. The history and
 * search tests work on plain values. In both, a line is named by its index, but the history counts
 * from its oldest line and the line buffer from its newest.
 */
#include <gtest/gtest.h>

#include "richtext/edit/input_history.h"
#include "richtext/layout/text_search.h"
#include "richtext/pictures/picture_animator.h"

namespace richtext {
namespace {

// Starting a timer stores its delay under its id and killing it erases the entry, so an empty
// `running` map means that the animator has left no timer behind.
class RecordingHost : public AnimationHost {
public:
    void startTimer(WindowId, unsigned id, int delay) override { running[id] = delay; }
    void killTimer(WindowId, unsigned id) override { running.erase(id); }
    void drawFrame(WindowId, const AnimatedPicture&, int frame, const Placement& placement,
                   std::uint32_t) override {
        drawn.push_back({frame, placement.x});
    }
    std::map<unsigned, int> running;
    std::vector<std::pair<int, int>> drawn;
};

// The same picture added twice for window 7 is one animation with two placements. The first tick
// moves from frame 0 to frame 1 and draws it at x 1 and x 30. The second tick finds the single
// loop finished: it kills the timer, draws nothing and stays on frame 1.
TEST(PictureAnimator, PlaysOnceAndRestsOnTheLastFrame) {
    RecordingHost host;
    PictureAnimator animator(host);
    const AnimatedPicture picture{.frameCount = 2, .loopLimit = 1, .delaysMs = {100, 50}};
    bool hidden = false;
    animator.addAnimation(&picture, 7, {.x = 1}, 0, &hidden);
    animator.addAnimation(&picture, 7, {.x = 30}, 0, &hidden);
    EXPECT_EQ(animator.animationCount(), 1u);
    // The first animation gets timer id 3000, started with the delay of frame 0.
    EXPECT_EQ(host.running.at(3000), 100);
    animator.onAnimationTimer(0, 7);
    EXPECT_EQ(host.drawn, (std::vector<std::pair<int, int>>{{1, 1}, {1, 30}}));
    EXPECT_EQ(host.running.at(3000), 50);
    animator.onAnimationTimer(0, 7);
    EXPECT_EQ(animator.getAnimationFrame(&picture, 7), 1);
    EXPECT_TRUE(host.running.empty());
    EXPECT_EQ(host.drawn.size(), 2u);
}

// The hidden flag is passed by pointer, and while it is true a tick advances the frame but draws
// nothing. Once the window's placements are cleared and it is stopped, a tick no longer advances
// either. Removing window 1 leaves the animation of window 2, which goes with the picture.
TEST(PictureAnimator, StepsWithoutDrawingWhileHiddenAndGoesWithItsWindow) {
    RecordingHost host;
    PictureAnimator animator(host);
    const AnimatedPicture picture{.frameCount = 3, .loopLimit = 0, .delaysMs = {10, 10, 10}};
    bool hidden = true;
    animator.addAnimation(&picture, 1, {}, 0, &hidden);
    animator.addAnimation(&picture, 2, {}, 0, &hidden);
    animator.onAnimationTimer(0, 1);
    EXPECT_TRUE(host.drawn.empty());
    EXPECT_EQ(animator.getAnimationFrame(&picture, 1), 1);
    animator.clearPlacements(1);
    animator.stopWindow(1);
    animator.onAnimationTimer(0, 1);
    EXPECT_EQ(animator.getAnimationFrame(&picture, 1), 1);
    animator.removeWindow(1);
    EXPECT_EQ(animator.animationCount(), 1u);
    EXPECT_EQ(host.running.count(3000), 0u);
    animator.removePicture(&picture);
    EXPECT_EQ(animator.animationCount(), 0u);
    EXPECT_TRUE(host.running.empty());
}

TEST(PictureAnimator, AStoppedAnimationEndsItsTimerAndStepsOnWhenDrawnAgain) {
    RecordingHost host;
    PictureAnimator animator(host);
    const AnimatedPicture picture{.frameCount = 3, .loopLimit = 0, .delaysMs = {10, 20, 30}};
    animator.addAnimation(&picture, 1, {.x = 5}, 0, nullptr);
    animator.onAnimationTimer(0, 1);
    // A paint that no longer shows it: the next tick ends the timer and draws nothing.
    animator.clearPlacements(1);
    animator.stopWindow(1);
    animator.onAnimationTimer(0, 1);
    EXPECT_TRUE(host.running.empty());
    EXPECT_EQ(host.drawn.size(), 1u);
    // Shown again, it goes on from its frame with that frame's delay.
    animator.addAnimation(&picture, 1, {.x = 5}, 0, nullptr);
    EXPECT_EQ(host.running.at(3000), 20);
    animator.onAnimationTimer(0, 1);
    EXPECT_EQ(host.drawn.back(), (std::pair<int, int>{2, 5}));
    // Drawn again while it runs, the timer is left as it is.
    animator.addAnimation(&picture, 1, {.x = 5}, 0, nullptr);
    EXPECT_EQ(host.running.at(3000), 30);
}

TEST(InputHistory, KeepsOneSpareLineAndDropsTheOldest) {
    InputHistory history;
    for (int i = 1; i <= 102; ++i) {
        history.add("line " + std::to_string(i));
    }
    EXPECT_EQ(history.size(), 101);
    EXPECT_EQ(history.line(0), "line 2");
    history.setCapacity(10);
    EXPECT_EQ(history.size(), 11);
    EXPECT_EQ(history.line(0), "line 92");
    EXPECT_EQ(history.cursor(), 11);
    history.setCapacity(-3);
    EXPECT_EQ(history.capacity(), 0);
    EXPECT_EQ(history.size(), 1);
    history.add("");
    EXPECT_EQ(history.size(), 1);
}

// Going back in an empty history leaves the cursor at 0 with no current line. With "a" and "b",
// two steps back reach "a"; moving it to the end gives "b", "a", and one step forward then leaves
// the recalled lines.
TEST(InputHistory, RecallsAndMovesASentLineToTheEnd) {
    InputHistory fresh;
    fresh.older();
    EXPECT_EQ(fresh.cursor(), 0);
    EXPECT_FALSE(fresh.current().has_value());

    InputHistory history;
    history.add("a");
    history.add("b");
    history.older();
    history.older();
    EXPECT_EQ(history.current(), "a");
    history.moveCurrentToEnd();
    EXPECT_EQ(history.line(1), "a");
    history.newer();
    EXPECT_FALSE(history.current().has_value());
}

TEST(TextSearch, FindsWordsAndRunsOfMarkup) {
    EXPECT_EQ(findNoCase("Hello World", "WORLD"), 6u);
    EXPECT_EQ(findWord("cats cat", "cat", true), 5u);
    // A digit counts as part of a word, so "cat" is no whole word in "cat9".
    EXPECT_FALSE(findWord("cat9", "cat", true).has_value());
    EXPECT_TRUE(markupContainsWord("<hbold word<\\h", "word", false, true));
    // A word is looked for inside one run of text, so a colour code in its middle prevents the
    // match.
    EXPECT_FALSE(markupContainsWord("wo<fc255000000rd", "word", false, false));
    EXPECT_EQ(markupReplaceWord("<hcat<\\h cats", "cat", "dog", true, true), "<hdog<\\h cats");
}

TEST(TextSearch, FindSearchesTheStartLineLast) {
    LineBuffer lines;
    // Each appended line goes above the one before it, so "bottom zzz" is index 0 and "oldest zzz"
    // is index 2.
    for (const char* text : {"bottom zzz", "older", "oldest zzz"}) {
        lines.appendLine({.text = text, .height = 10});
    }
    EXPECT_EQ(findNextLine(lines, "zzz", false, true), 2);
    EXPECT_EQ(findNextLine(lines, "BOTTOM", false, true), 0);
    EXPECT_FALSE(findNextLine(lines, "BOTTOM", true, true).has_value());
    EXPECT_EQ(findNextLine(lines, "older", false, false), 1);
    EXPECT_FALSE(findNextLine(LineBuffer{}, "x", false, true).has_value());
}

}  // namespace
}  // namespace richtext
