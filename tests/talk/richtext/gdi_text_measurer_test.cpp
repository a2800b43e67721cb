// The measurer adds up widths of single characters; GDI measures whole runs. Both must give the
// same pixels for every face, style and text, or lines would wrap and be drawn elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "richtext/control/gdi_text_measurer.h"

namespace richtext {
namespace {

/// What GDI itself gives for the whole run, in a context of its own.
Extent measureRun(HFONT font, std::string_view text) {
    const win32::MemoryDc dc(nullptr);
    const HGDIOBJ original = ::SelectObject(dc.get(), font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc.get(), original);
    return {size.cx, size.cy};
}

std::string bytesFrom(int first, int last) {
    std::string text;
    for (int c = first; c <= last; ++c) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(GdiTextMeasurer, RunsMeasureAsGdiMeasuresThemInEveryFaceAndStyle) {
    const std::string texts[] = {
        "m4711 the build is green again after that patch to the parser but nobody knows why",
        "AVATAR To Wa Yo LT VA P. Ty fi ffl",  // pairs that kerning and ligatures would move
        bytesFrom(0x20, 0x7e),
        bytesFrom(0xa0, 0xff),
        "<nick> :) http://example.com/a?b=1 W",
        "i",
    };
    const TextStyle styles[] = {
        {},
        {.bold = true},
        {.italic = true},
        {.underline = true},
        {.bold = true, .italic = true},
        {.size = 180},
    };
    for (const char* face : {"Tahoma", "Liberation Sans", "Liberation Serif"}) {
        FontCache fonts;
        fonts.setFace(face, -13);
        GdiTextMeasurer measurer(fonts, nullptr);
        for (const TextStyle& style : styles) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(face) + " bold " + std::to_string(style.bold) + " italic " +
                             std::to_string(style.italic) + " size " + std::to_string(style.size) + ": " +
                             text);
                const Extent gdi = measureRun(fonts.font(style), text);
                EXPECT_EQ(measurer.measureText(text, style), gdi);
                // Once more with every character known.
                EXPECT_EQ(measurer.measureText(text, style), gdi);
            }
        }
    }
}

TEST(GdiTextMeasurer, ANewFaceOrHeightMeasuresAfresh) {
    FontCache fonts;
    GdiTextMeasurer measurer(fonts, nullptr);
    const std::string text = "Hello, world";
    const Extent small = measurer.measureText(text, {});
    EXPECT_EQ(small, measureRun(fonts.font({}), text));

    fonts.setFace(fonts.face(), -26);
    const Extent large = measurer.measureText(text, {});
    EXPECT_GT(large.width, small.width);
    EXPECT_GT(large.height, small.height);
    EXPECT_EQ(large, measureRun(fonts.font({}), text));
    EXPECT_EQ(measurer.measureText("", {}), Extent{});
}

}  // namespace
}  // namespace richtext
