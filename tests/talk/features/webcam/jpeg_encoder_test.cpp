/*
 * Encodes generated frames and noise as JPEG, then decodes the result with libjpeg to check size,
 * orientation and colours. The decoder reports fatal errors by jumping back into `decodeInto`,
 * which turns them into a false result, so broken data fails a test without ending the program.
 * JPEG is lossy, so colours are compared with a tolerance. Other cases check where the data ends
 * and which input yields none.
 */
#include "talk/features/webcam/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include "talk/features/webcam/synthetic_camera.h"

namespace talk::webcam {
namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::array<int, 3> at(int x, int y) const {
        // Rows are packed without padding: at width 160, the pixel (20, 100) starts at byte (100 *
        // 160 + 20) * 3 = 48060.
        const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

struct DecodeErrors {
    // Must stay the first member: libjpeg only knows this part, and `failDecoding` casts its
    // address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg expects its error exit not to return, and the default one ends the process. The jump
// lands at the `setjmp` in `decodeInto`, which must still be running.
[[noreturn]] void failDecoding(j_common_ptr common) {
    std::longjmp(reinterpret_cast<DecodeErrors*>(common->err)->jump, 1);
}

/// Decodes into `out`; false when libjpeg refuses the data.
bool decodeInto(const JpegBlock& jpeg, Decoded& out) {
    // Locals changed after `setjmp` may have indeterminate values after the jump; static objects
    // keep theirs. The price is that only one decode can run at a time.
    static jpeg_decompress_struct decoder;  // outside the jump's reach, like the errors
    static DecodeErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    // Comes after `jpeg_std_error`, which fills in the whole manager and would overwrite it.
    errors.manager.error_exit = failDecoding;
    // The jump target must be set before the first decoder call that can fail, including the
    // creation.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&decoder, TRUE);
    // Reading the header picks a default colour space, so the choice must follow it and precede
    // the start of decompression.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    out.width = static_cast<int>(decoder.output_width);
    out.height = static_cast<int>(decoder.output_height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    // `jpeg_read_scanlines` advances `output_scanline` itself, which ends the loop.
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = out.rgb.data() + static_cast<std::size_t>(decoder.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

void expectNear(const std::array<int, 3>& actual, const std::uint8_t (&expected)[3],
                const std::string& where) {
    for (int channel = 0; channel < 3; ++channel) {
        // Each channel may be off by 24 of 255, which leaves room for compression loss but not for
        // swapped quadrants.
        EXPECT_NEAR(actual[channel], expected[channel], 24) << where << ", channel " << channel;
    }
}

// Frames of each depth, and of other sizes than the carried one, decode as upright 160 × 120
// pictures with the quadrants' colours.
TEST(JpegEncoder, FramesDecodeAsUprightPicturesOfTheCarriedSize) {
    const QuadrantColours colours;
    for (const int bitCount : {24, 16, 8, 32, 4}) {
        for (const auto& [width, height] : {std::pair{160, 120}, std::pair{161, 121}, std::pair{320, 240}}) {
            const std::string where = std::to_string(bitCount) + " bits at " + std::to_string(width);
            const SyntheticFrame frame = makeQuadrantFrame(width, height, bitCount);
            const JpegBlock jpeg = encodeFrameJpeg(frame.view(), frame.bits, 80);
            ASSERT_TRUE(jpeg) << where;
            Decoded decoded;
            ASSERT_TRUE(decodeInto(jpeg, decoded)) << where;
            ASSERT_EQ(decoded.width, 160) << where;
            ASSERT_EQ(decoded.height, 120) << where;
            // The sample points lie well inside their quadrants, at least 40 pixels from the
            // borders at 80 and 60, where compression and scaling can blend colours.
            expectNear(decoded.at(20, 20), colours.rgb[0], where + " top left");
            expectNear(decoded.at(140, 20), colours.rgb[1], where + " top right");
            expectNear(decoded.at(20, 100), colours.rgb[2], where + " bottom left");
            expectNear(decoded.at(140, 100), colours.rgb[3], where + " bottom right");
        }
    }
}

TEST(JpegEncoder, TheBlockEndsAtTheLastByteAlsoPastOneStagingBuffer) {
    // Noise compresses badly: at quality 100 it takes more than one staging buffer.
    std::vector<std::uint8_t> noise(160 * 120 * 3);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : noise) {
        // The unsigned product wraps at 32 bits, which is well defined, and the fixed seed gives
        // the same noise in every run. The top byte is used because the low bits of such a
        // generator repeat quickly.
        seed = seed * 1103515245 + 12345;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    // The two qualities put the same picture on either side of the staging size, so both a block
    // from several buffers and one from a single buffer are checked for their end.
    for (const int quality : {100, 10}) {
        const JpegBlock jpeg = compressRgb(noise.data(), 160, 120, quality);
        ASSERT_TRUE(jpeg);
        if (quality == 100) {
            EXPECT_GT(jpeg.size(), kJpegStagingBytes);
        } else {
            EXPECT_LT(jpeg.size(), kJpegStagingBytes);
        }
        // Guards the indexing below, where `size() - 2` would wrap around for an empty block.
        ASSERT_GE(jpeg.size(), 4u);
        EXPECT_EQ(jpeg.data()[0], 0xFF);
        EXPECT_EQ(jpeg.data()[1], 0xD8);
        EXPECT_EQ(jpeg.data()[jpeg.size() - 2], 0xFF);  // the end-of-image marker is the last thing
        EXPECT_EQ(jpeg.data()[jpeg.size() - 1], 0xD9);
        Decoded decoded;
        EXPECT_TRUE(decodeInto(jpeg, decoded));
    }
}

TEST(JpegEncoder, GivesNoDataForWhatItCannotEncode) {
    const SyntheticFrame frame = makeQuadrantFrame(160, 120, 24);
    EXPECT_FALSE(encodeFrameJpeg(frame.view(), frame.bits, 101));  // a level above 12
    EXPECT_FALSE(encodeFrameJpeg(frame.view(), frame.bits, -1));
    // Zero is the lowest quality accepted, so it must not be taken for a missing value.
    EXPECT_TRUE(encodeFrameJpeg(frame.view(), frame.bits, 0));
    EXPECT_FALSE(encodeFrameJpeg(FrameFormat{160, 120, 24, 0x47504A4D}, frame.bits, 50));
    // A picture libjpeg itself refuses (wider than a JPEG can be) ends the encoding cleanly.
    const std::uint8_t pixel[3] = {1, 2, 3};
    // The buffer holds one pixel, not 70000, so the refusal has to come before a row is read.
    EXPECT_FALSE(compressRgb(pixel, 70000, 1, 50));
}

}  // namespace
}  // namespace talk::webcam
