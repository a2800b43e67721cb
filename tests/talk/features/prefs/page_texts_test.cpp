// The numbers and paths of the pages' edit boxes.
#include "talk/features/prefs/page_texts.h"

#include <gtest/gtest.h>

namespace talk::prefs {
namespace {

TEST(PageTexts, SizeTextIsReadAsTheDecimalItSays) {
    // Expected values are tenths. Digits after the first decimal are cut, not rounded ("12.75"
    // gives 127), reading stops at the first character that does not fit ("7.9pt" gives 79), and
    // text without a number gives 0.
    const std::pair<const char*, int> cases[] = {
        {"8.2", 82}, {"9.05", 90}, {"9.0", 90}, {"10", 100},   {" 12.75", 127}, {"8.", 80},
        {".5", 5},   {"abc", 0},   {"", 0},     {"-1.5", -15}, {"7.9pt", 79},
    };
    for (const auto& [text, tenths] : cases) {
        EXPECT_EQ(tenthsFromText(text), tenths) << text;
    }
    EXPECT_EQ(textFromTenths(82), "8.2");
    EXPECT_EQ(textFromTenths(90), "9.0");
    EXPECT_EQ(tenthsFromText(textFromTenths(81)), 81);
    EXPECT_EQ(wholePoints("8.5"), 8);
}

TEST(PageTexts, PercentVisibleIsKeptBetweenZeroAndAHundred) {
    EXPECT_EQ(clampedPercentText("150"), "100");
    EXPECT_EQ(clampedPercentText("-3"), "0");
    // No value means that the text can stay as typed. That holds for both limits and for an empty
    // box, which is not turned into "0".
    EXPECT_EQ(clampedPercentText("100"), std::nullopt);
    EXPECT_EQ(clampedPercentText("0"), std::nullopt);
    EXPECT_EQ(clampedPercentText(""), std::nullopt);
    // Too large for a 32-bit int, yet it must clamp and not wrap.
    EXPECT_EQ(clampedPercentText("99999999999"), "100");
}

TEST(PageTexts, NumbersAsTheBoxesReadThem) {
    EXPECT_EQ(leadingNumber("  42x"), 42);
    EXPECT_EQ(leadingNumber("-7"), -7);
    EXPECT_EQ(leadingNumber("x"), 0);
    EXPECT_EQ(unsignedNumber("4096"), 4096);
    // Unlike `leadingNumber`, a leading blank or sign already makes the result 0.
    EXPECT_EQ(unsignedNumber(" 12"), 0);
    EXPECT_EQ(unsignedNumber("-5"), 0);
}

TEST(PageTexts, ExamplePathShowsWhereAFileWouldGo) {
    EXPECT_EQ(examplePath("C:\\In", true, true, true), "C:\\In\\medium\\screenname\\sender\\");
    // A trailing backslash in the folder is not doubled.
    EXPECT_EQ(examplePath("C:\\In\\", false, true, false), "C:\\In\\screenname\\");
    EXPECT_EQ(examplePath("", false, false, false), "\\");
}

}  // namespace
}  // namespace talk::prefs
