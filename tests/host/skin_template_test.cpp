/*
 * Turns edge and size values into positions, first on a single axis and then through whole
 * templates read from XML text. The template tests parse a skin, load it into SkinTemplates, find
 * a window by name and place its controls in a window of a chosen size. Far edges count inward, so
 * a right of 8 ends 8 short of the width. Parsing, lookup and control count are asserted first,
 * because the later lines dereference and index the results.
 */
#include "host/toolkit/skin_template.h"

#include <gtest/gtest.h>

namespace {

using host::AxisSpec;
using host::placeAxis;

TEST(SkinTemplate, PlacesEachAxisByTwoOfItsThreeValues) {
    struct Case {
        // The initialisers are near edge, far edge and size, and a Length takes pixels before
        // percent. On 400, Length(-24, 50) starts at 200 - 24 = 176, and a size of 20 ends it at
        // 196. As a far edge, Length(30, 50) takes off 200 + 30 and leaves 170.
        AxisSpec spec;
        int length;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {{8, 8, {}}, 400, {8, 392}},      // stretched between both edges
        {{8, {}, 100}, 400, {8, 108}},    // fixed from the near edge
        {{{}, 8, 100}, 400, {292, 392}},  // anchored to the far edge
        {{{}, {}, 50}, 400, {0, 50}},
        {{{}, {}, {}}, 400, {0, 400}},
        {{300, 300, {}}, 400, {300, 300}},                   // squeezed to nothing, never inside out
        {{host::Length(0, 50), 8, {}}, 400, {200, 392}},     // from the middle down
        {{8, host::Length(30, 50), {}}, 400, {8, 170}},      // the upper half, less a gap
        {{host::Length(-24, 50), {}, 20}, 400, {176, 196}},  // just above the middle
        {{{}, 8, host::Length(0, 25)}, 400, {292, 392}},     // a quarter at the far edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeAxis(c.spec, c.length), c.expected);
    }
}

TEST(SkinTemplate, ReadsTemplatesAndLaysThemOutAgain) {
    const auto tree = host::XmlTree::parseText(R"(<skin>
        <template name="channel" title="Channel" width="640" height="400" min-width="320">
          <control name="display" type="display" left="8" top="8" right="168" bottom="48"/>
          <control name="nicklist" type="list" width="152" right="8" top="8" bottom="48"/>
          <control name="send_message" type="button" text="Send" right="8" bottom="8" width="72" height="28"/>
        </template>
        <template name="console"/>
      </skin>)");
    ASSERT_TRUE(tree);
    host::SkinTemplates skin;
    skin.load(*tree->document()->root);
    EXPECT_EQ(skin.size(), 2u);
    // Window names are found whatever their case.
    const host::WindowTemplate* channel = skin.find("CHANNEL");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->minWidth, 320);
    ASSERT_EQ(channel->controls.size(), 3u);
    EXPECT_EQ(channel->controls[2].text, "Send");
    // The right edge is 640 - 168 = 472 and the bottom 400 - 48 = 352. The list beside it runs
    // from 632 - 152 = 480, which leaves a gap of 8.
    EXPECT_EQ(host::placeControl(channel->controls[0], 640, 400), (host::Rect{8, 8, 472, 352}));
    EXPECT_EQ(host::placeControl(channel->controls[1], 640, 400), (host::Rect{480, 8, 632, 352}));
    EXPECT_EQ(host::placeControl(channel->controls[2], 800, 500), (host::Rect{720, 464, 792, 492}));
    EXPECT_EQ(skin.find("privmsg"), nullptr);
}

TEST(SkinTemplate, ReadsSharesOfTheWindowAndRefusesMalformedLengths) {
    const auto tree = host::XmlTree::parseText(R"(<skin><template name="main">
          <control name="upper" top="8" bottom="50%+30"/>
          <control name="lower" top="50%" bottom="40"/>
          <control name="above" top="50%-24" height="20"/>
          <control name="broken" top="50%x" height="20%+" bottom="8"/>
        </template></skin>)");
    ASSERT_TRUE(tree);
    host::SkinTemplates skin;
    skin.load(*tree->document()->root);
    const host::WindowTemplate* main = skin.find("main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->controls.size(), 4u);
    // Half of 600 plus 30 is 330 up from the bottom, hence 270. With no horizontal values the
    // control spans the full width.
    EXPECT_EQ(host::placeControl(main->controls[0], 200, 600), (host::Rect{0, 8, 200, 270}));
    EXPECT_EQ(host::placeControl(main->controls[1], 200, 600), (host::Rect{0, 300, 200, 560}));
    EXPECT_EQ(host::placeControl(main->controls[2], 200, 600), (host::Rect{0, 276, 200, 296}));
    // A length that cannot be read is left unset, while the valid bottom and the control itself
    // are kept.
    EXPECT_FALSE(main->controls[3].vertical.nearEdge);
    EXPECT_FALSE(main->controls[3].vertical.size);
    EXPECT_EQ(main->controls[3].vertical.farEdge, host::Length(8));
}

}  // namespace
