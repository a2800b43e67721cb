// Where dialogs open: centred on a parent, kept on the screens, or centred on the primary screen.

#include "irc/dialogs/framework/placement.h"

#include <gtest/gtest.h>

namespace irc::dialogs {
namespace {

constexpr ScreenMetrics kOneScreen{.primaryWidth = 1280, .primaryHeight = 900};
// A second monitor left of and above the primary one: the virtual screen starts at negative numbers.
constexpr ScreenMetrics kTwoScreens{.primaryWidth = 1280,
                                    .primaryHeight = 900,
                                    .monitorCount = 2,
                                    .virtualScreen = {-1024, -200, 2304, 1100}};

struct Case {
    const char* what;
    std::optional<ScreenRect> parent;
    int width;
    int height;
    ScreenMetrics screens;
    ScreenPoint expected;
};

TEST(Placement, CentresAndKeepsDialogsOnTheScreens) {
    const Case cases[] = {
        {"no parent: primary screen centre", std::nullopt, 300, 200, kOneScreen, {490, 350}},
        {"no parent: larger than the screen, not clamped", std::nullopt, 1500, 1000, kOneScreen, {-110, -50}},
        {"centred on the parent", ScreenRect{100, 100, 600, 400}, 200, 100, kOneScreen, {300, 250}},
        {"parent near the left edge: kept at 0",
         ScreenRect{-300, 10, 200, 200},
         300,
         100,
         kOneScreen,
         {0, 60}},
        {"parent near the bottom right", ScreenRect{1200, 850, 200, 200}, 300, 100, kOneScreen, {980, 800}},
        {"larger than the bounds: far edge wins",
         ScreenRect{0, 0, 100, 100},
         1400,
         1000,
         kOneScreen,
         {-120, -100}},
        {"left monitor with a negative origin",
         ScreenRect{-1000, -150, 400, 300},
         600,
         400,
         kTwoScreens,
         {-1024, -200}},
        // The right edge is origin + width (1280), not the width alone (2304).
        {"right edge of a virtual screen with a negative origin",
         ScreenRect{1200, 0, 200, 200},
         400,
         100,
         kTwoScreens,
         {880, 50}},
        {"bottom edge of a virtual screen with a negative origin",
         ScreenRect{0, 800, 200, 200},
         100,
         300,
         kTwoScreens,
         {50, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centreDialog(c.parent, c.width, c.height, c.screens), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace irc::dialogs
