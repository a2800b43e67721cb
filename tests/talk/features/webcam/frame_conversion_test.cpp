/*
 * Checks the conversion of raw bitmap frames into upright RGB rows, and the scaling to the carried
 * size. Sources store their bottom row first, pad rows to four bytes and order colours as blue,
 * green, red; the output starts at the top with red first. Generated quadrant pictures cover the
 * layouts broadly, while small handmade buffers pin down byte order, nibble order and palette use.
 * Input that cannot be read gives an empty result.
 */
#include "talk/features/webcam/frame_conversion.h"

#include <gtest/gtest.h>

#include "talk/features/webcam/synthetic_camera.h"

namespace talk::webcam {
namespace {

using Pixel = std::array<int, 3>;

// Row 0 is the top of the picture; each pixel takes three bytes, red first.
Pixel pixelAt(const RgbImage& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(FrameConversion, Expand555) {
    EXPECT_EQ(expand555(0), 0);
    // The nonzero values fit v * 8 + 8: 1 gives 16 and 30 gives 248, while 31 would give 256 and
    // is held at 255. Zero stays 0, so black remains black.
    EXPECT_EQ(expand555(1), 16);
    EXPECT_EQ(expand555(2), 24);
    EXPECT_EQ(expand555(30), 248);
    EXPECT_EQ(expand555(31), 255);
}

TEST(FrameConversion, RowsArePaddedToFourBytes) {
    struct Case {
        int bitCount;
        int width;
        std::size_t length;
    };
    // Bits are rounded up to bytes, then to a multiple of four: 9 pixels of 4 bits are 36 bits,
    // hence 5 bytes, hence 8. Five pixels of 24 bits are 15 bytes, hence 16.
    for (const Case& c : {Case{1, 9, 4}, Case{4, 9, 8}, Case{8, 5, 8}, Case{16, 3, 8}, Case{16, 2, 4},
                          Case{24, 3, 12}, Case{24, 5, 16}, Case{32, 3, 12}}) {
        EXPECT_EQ(sourceRowLength(FrameFormat{c.width, 1, c.bitCount}), c.length) << c.bitCount << " bits";
    }
    EXPECT_FALSE(sourceRowLength(FrameFormat{4, 4, 12}));
    EXPECT_FALSE(sourceRowLength(FrameFormat{4, 4, 24, 0x32595559}));  // a codec's layout
}

// The test picture in every layout, at even and odd sizes, comes out upright with its colours.
TEST(FrameConversion, EveryDepthComesOutUpright) {
    const QuadrantColours colours;
    for (const int bitCount : {1, 4, 8, 16, 24, 32}) {
        // The odd widths end in a partly used byte at 1 and 4 bits, and need padding at 24 bits: 7
        // pixels take 21 bytes in a row of 24.
        for (const auto& [width, height] : {std::pair{160, 120}, std::pair{7, 5}, std::pair{13, 9}}) {
            const SyntheticFrame frame = makeQuadrantFrame(width, height, bitCount);
            const std::optional<RgbImage> image = frameToRgbRows(frame.view(), frame.bits);
            ASSERT_TRUE(image) << bitCount << " bits, " << width << " wide";
            const auto expected = [&](int quadrant) {
                // One bit has just two colours, so quadrants 0 and 2 share one and 1 and 3 the
                // other; `quadrant & 1` picks left or right.
                const auto& rgb = colours.rgb[bitCount == 1 ? quadrant & 1 : quadrant];
                return Pixel{rgb[0], rgb[1], rgb[2]};
            };
            EXPECT_EQ(pixelAt(*image, 0, 0), expected(0)) << bitCount << " bits, " << width << " wide";
            EXPECT_EQ(pixelAt(*image, width - 1, 0), expected(1))
                << bitCount << " bits, " << width << " wide";
            EXPECT_EQ(pixelAt(*image, 0, height - 1), expected(2))
                << bitCount << " bits, " << width << " wide";
            EXPECT_EQ(pixelAt(*image, width - 1, height - 1), expected(3))
                << bitCount << " bits, " << width << " wide";
        }
    }
}

TEST(FrameConversion, ReadsPixelsAsTheLayoutStoresThem) {
    // 24 bits: the bitmap's bottom-left pixel (blue 10, green 20, red 30) starts the last output row.
    std::vector<std::uint8_t> bits24(8 * 2, 0);
    // Each row has 6 colour bytes and 2 of padding. The first stored row is the bottom one, so it
    // is read back at y = 1.
    bits24[0] = 10;
    bits24[1] = 20;
    bits24[2] = 30;
    const auto image24 = frameToRgbRows(FrameFormat{2, 2, 24}, bits24);
    ASSERT_TRUE(image24);
    EXPECT_EQ(pixelAt(*image24, 0, 1), (Pixel{30, 20, 10}));

    // 16 bits, 5-5-5: 0x7FFF is white, 0x0421 is (16, 16, 16); a width of 3 pads each row to 8 bytes.
    const std::vector<std::uint8_t> bits16 = {0xFF, 0x7F, 0x21, 0x04, 0, 0, 0, 0,
                                              0x21, 0x04, 0xFF, 0x7F, 0, 0, 0, 0};
    const auto image16 = frameToRgbRows(FrameFormat{3, 2, 16}, bits16);
    ASSERT_TRUE(image16);
    EXPECT_EQ(pixelAt(*image16, 0, 1), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelAt(*image16, 1, 1), (Pixel{16, 16, 16}));
    EXPECT_EQ(pixelAt(*image16, 0, 0), (Pixel{16, 16, 16}));
    EXPECT_EQ(pixelAt(*image16, 1, 0), (Pixel{255, 255, 255}));

    // 4 bits: the byte 0x1F is entries 1 and 15, high nibble first.
    std::vector<PaletteEntry> palette(16);
    // Palette entries also start with blue, so {1, 2, 3} comes out as (3, 2, 1).
    palette[1] = {1, 2, 3, 0};
    palette[15] = {4, 5, 6, 0};
    const std::vector<std::uint8_t> bits4 = {0x1F, 0, 0, 0};
    const auto image4 = frameToRgbRows(FrameFormat{2, 1, 4, kUncompressed, palette}, bits4);
    ASSERT_TRUE(image4);
    EXPECT_EQ(pixelAt(*image4, 0, 0), (Pixel{3, 2, 1}));
    EXPECT_EQ(pixelAt(*image4, 1, 0), (Pixel{6, 5, 4}));

    // 8 bits: an index past the colour table reads as black.
    const std::vector<std::uint8_t> bits8 = {200, 1, 0, 0};
    // The table has 16 entries, so index 200 lies outside it, while the next byte, 1, is a normal
    // index.
    const auto image8 = frameToRgbRows(FrameFormat{2, 1, 8, kUncompressed, palette}, bits8);
    ASSERT_TRUE(image8);
    EXPECT_EQ(pixelAt(*image8, 0, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(pixelAt(*image8, 1, 0), (Pixel{3, 2, 1}));
}

TEST(FrameConversion, RefusesWhatItCannotRead) {
    const SyntheticFrame frame = makeQuadrantFrame(7, 5, 16);
    std::vector<std::uint8_t> shorter = frame.bits;
    // Seven pixels of 16 bits take 14 bytes, padded to 16; five rows need 80, and 79 are refused
    // even though no pixel is missing.
    shorter.pop_back();  // the padding of the last row is missing
    EXPECT_FALSE(frameToRgbRows(frame.view(), shorter));
    EXPECT_FALSE(frameToRgbRows(FrameFormat{0, 5, 24}, frame.bits));
    EXPECT_FALSE(frameToRgbRows(FrameFormat{7, -5, 24}, frame.bits));
    // The 80 bytes available exceed the 16 such a picture needs, so the compression value alone
    // causes the refusal.
    EXPECT_FALSE(frameToRgbRows(FrameFormat{2, 2, 24, 0x47504A4D}, frame.bits));  // compressed
}

TEST(FrameConversion, ScalesToTheCarriedSize) {
    const SyntheticFrame frame = makeQuadrantFrame(320, 240, 24);
    const RgbImage scaled = scaleRgb(*frameToRgbRows(frame.view(), frame.bits), kFrameWidth, kFrameHeight);
    ASSERT_EQ(scaled.width, 160);
    ASSERT_EQ(scaled.height, 120);
    // The quadrants meet between columns 79 and 80 and between rows 59 and 60. Exact colours right
    // at that border show that halving the picture does not mix neighbouring quadrants.
    EXPECT_EQ(pixelAt(scaled, 79, 59), (Pixel{255, 0, 0}));
    EXPECT_EQ(pixelAt(scaled, 80, 59), (Pixel{0, 255, 0}));
    EXPECT_EQ(pixelAt(scaled, 79, 60), (Pixel{0, 0, 255}));
    EXPECT_EQ(pixelAt(scaled, 159, 119), (Pixel{255, 255, 255}));
}

}  // namespace
}  // namespace talk::webcam
