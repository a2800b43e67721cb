/*
 * Checks the picture decoders on files built in memory: GIFs from giflib's encoder, JPEGs from
 * libjpeg's, and bitmaps, an icon and one odd GIF put together byte by byte. The tests pass the
 * bytes to decodePicture, or straight to decodeGif, and compare the pixels of the composed frames
 * as 0xRRGGBB values. Pixels that nothing painted come back as kTransparentPixel, separate from
 * the key colours that emoticonKeyColour gives. JPEG is lossy, so its pixels go through near() and
 * are not compared exactly.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

// The library's header needs the standard types declared first.
#include <jpeglib.h>

#include "richtext/pictures/decoded_picture.h"

namespace richtext {
namespace {

/// Writes GIFs with the library's encoder, so that each test states the frames it needs.
class GifWriter {
public:
    GifWriter(int width, int height, std::vector<GifColorType> colours) {
        int error = 0;
        // The encoder keeps the address of bytes_ and appends through it until finish(), so a
        // writer must not be copied or moved.
        gif_ = EGifOpen(&bytes_, append, &error);
        // giflib makes a map only for a power of two colours. The screen descriptor takes its own
        // copy, so this one is freed at once.
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
        EGifPutScreenDesc(gif_, width, height, 8, 0, map);
        GifFreeMapObject(map);
    }
    void loopForEver() {
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0");
        // Sub-block number 1, then the repeat count with its low byte first; a count of 0 means
        // without end.
        const unsigned char loop[] = {1, 0, 0};
        EGifPutExtensionBlock(gif_, 3, loop);
        EGifPutExtensionTrailer(gif_);
    }
    // Applies to the next image only, so call it just before image(). The delay is in hundredths
    // of a second, and a negative `transparent` means no transparent index: control(2, 5, 3)
    // writes the bytes 9, 5, 0, 3.
    void control(int disposal, int delay, int transparent) {
        const unsigned char block[] = {
            static_cast<unsigned char>((disposal << 2) | (transparent >= 0 ? 1 : 0)),
            static_cast<unsigned char>(delay & 0xff), static_cast<unsigned char>(delay >> 8),
            static_cast<unsigned char>(transparent >= 0 ? transparent : 0)};
        EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    // `indices` needs width * height entries, row by row. The vector is a copy, so EGifPutLine is
    // free to change the rows it is given.
    void image(int left, int top, int width, int height, std::vector<GifByteType> indices) {
        EGifPutImageDesc(gif_, left, top, width, height, false, nullptr);
        for (int y = 0; y < height; ++y) {
            EGifPutLine(gif_, indices.data() + y * width, width);
        }
    }
    // Closing writes the trailer through append and frees gif_, so this comes last and only once.
    std::string finish() {
        EGifCloseFile(gif_, nullptr);
        return bytes_;
    }

private:
    // giflib takes a plain function, hence the detour through UserData; returning less than
    // `length` would count as a failed write.
    static int append(GifFileType* gif, const GifByteType* data, int length) {
        static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
    }
    std::string bytes_;
    GifFileType* gif_ = nullptr;
};

// Indices 0 to 2 match the constants below. Index 3 serves as a transparent one: drawn by mistake,
// it would show up as black.
const std::vector<GifColorType> kColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
constexpr Pixel kRed = 0xff0000;
constexpr Pixel kGreen = 0x00ff00;
constexpr Pixel kBlue = 0x0000ff;

TEST(GifDecoder, ComposesFramesAsColoursByTheGif89aRules) {
    GifWriter writer(2, 1, kColours);
    writer.control(1, 0, -1);
    writer.image(0, 0, 2, 1, {0, 0});  // red red, kept
    writer.control(2, 5, 3);
    writer.image(0, 0, 2, 1, {1, 3});  // green, then transparent over red; area cleared after
    writer.image(1, 0, 1, 1, {2});     // no control of its own: opaque, 100 ms
    const auto picture = decodeGif(writer.finish());
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->frames.size(), 3u);
    // Without a loop extension the picture plays once. Below, the delay of 0 in frame 0 becomes
    // 100 ms, while the 5 hundredths of frame 1 stay 50 ms.
    EXPECT_EQ(picture->loopLimit, 1);
    EXPECT_EQ(picture->frames[0].pixels, (std::vector<Pixel>{kRed, kRed}));
    EXPECT_EQ(picture->frames[0].delayMs, 100);
    EXPECT_EQ(picture->frames[1].pixels, (std::vector<Pixel>{kGreen, kRed}));
    EXPECT_EQ(picture->frames[1].delayMs, 50);
    EXPECT_EQ(picture->frames[2].pixels, (std::vector<Pixel>{kTransparentPixel, kBlue}));
    EXPECT_EQ(picture->frames[2].delayMs, 100);
}

TEST(GifDecoder, RestoresThePreviousCanvasAndLoopsWhenTold) {
    GifWriter writer(1, 1, kColours);
    writer.loopForEver();
    writer.image(0, 0, 1, 1, {0});
    // Disposal 3 asks for the earlier canvas back; if it were ignored, the last frame would show
    // green instead of red.
    writer.control(3, 10, -1);
    writer.image(0, 0, 1, 1, {1});
    writer.control(0, 10, 2);
    writer.image(0, 0, 1, 1, {2});  // all transparent: shows the canvas before frame 1
    const auto picture = decodeGif(writer.finish());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->loopLimit, 0);
    ASSERT_EQ(picture->frames.size(), 3u);
    EXPECT_EQ(picture->frames[2].pixels, (std::vector<Pixel>{kRed}));
}

// The encoder cannot make such a file, as it masks indices to the size of the map. The literal
// contains zero bytes, so its length is passed; otherwise the string would end at the first of
// them.
TEST(GifDecoder, AnIndexOutsideTheMapDrawsNothing) {
    // Made by hand: a map of two colours, but codes of eight bits; the second pixel is index 200.
    const std::string gif(
        "GIF89a\x02\x00\x01\x00\x80\x00\x00"
        "\xff\x00\x00\x00\xff\x00"
        "\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00"
        "\x08\x05\x00\x03\x20\x0b\x08\x00\x3b",
        38);
    const auto picture = decodeGif(gif);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->frames[0].pixels, (std::vector<Pixel>{kGreen, kTransparentPixel}));
}

TEST(GifDecoder, RefusesHugeAndTruncatedFiles) {
    // The screen claims 65535 * 65535 pixels, over four thousand million, although the only image
    // is one pixel: the declared size alone must lead to the refusal.
    GifWriter huge(65535, 65535, kColours);
    huge.image(0, 0, 1, 1, {0});
    EXPECT_FALSE(decodePicture(huge.finish()).has_value());
    GifWriter small(2, 2, kColours);
    small.image(0, 0, 2, 2, {0, 1, 2, 3});
    const std::string whole = small.finish();
    // Tries every shorter prefix, the empty one included. A cut file may be refused or decoded,
    // but a decoded one must still have a first frame of the full 2 * 2 pixels.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const auto picture = decodePicture(whole.substr(0, cut));  // must not crash
        if (picture) {
            EXPECT_EQ(picture->frames[0].pixels.size(), 4u);
        }
    }
}

std::string encodeJpeg(int components, J_COLOR_SPACE space, const std::vector<unsigned char>& samples,
                       int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself. The final address and size are there only
    // after jpeg_finish_compress, and the memory is then the caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the file's colour space from it.
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<unsigned char*>(samples.data()) + y * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Allows each channel to be off by 12, so an expected 200 accepts 188 to 212.
bool near(Pixel pixel, Pixel expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xff) -
                     static_cast<int>((expected >> shift) & 0xff)) > 12) {
            return false;
        }
    }
    return true;
}

TEST(JpegDecoder, DecodesGreyColourAndFourComponents) {
    const auto grey = decodePicture(encodeJpeg(1, JCS_GRAYSCALE, std::vector<unsigned char>(64, 128), 8, 8));
    ASSERT_TRUE(grey.has_value());
    EXPECT_EQ(grey->kind, PictureKind::Jpeg);
    EXPECT_TRUE(near(grey->frames[0].pixels[0], 0x808080));

    // 64 equal pixels fill one 8 x 8 block, so compression hardly changes the colour and any
    // index, such as 27, will do.
    std::vector<unsigned char> rgb;
    for (int i = 0; i < 64; ++i) {
        rgb.insert(rgb.end(), {200, 30, 30});
    }
    const auto colour = decodePicture(encodeJpeg(3, JCS_RGB, rgb, 8, 8));
    ASSERT_TRUE(colour.has_value());
    EXPECT_TRUE(near(colour->frames[0].pixels[27], 0xc81e1e));

    std::vector<unsigned char> cmyk;
    for (int i = 0; i < 64; ++i) {
        cmyk.insert(cmyk.end(),
                    {255, 0, 0, 255});  // stored as the library writes it: no ink of magenta or yellow
    }
    const auto four = decodePicture(encodeJpeg(4, JCS_CMYK, cmyk, 8, 8));
    ASSERT_TRUE(four.has_value());
    // Cyan and red are both accepted, so this does not settle which way round the ink values are
    // read.
    EXPECT_TRUE(near(four->frames[0].pixels[0], 0x00ffff) || near(four->frames[0].pixels[0], 0xff0000))
        << std::hex << four->frames[0].pixels[0];

    // The first 100 bytes end among the tables, before any image data.
    const std::string truncated = encodeJpeg(3, JCS_RGB, rgb, 8, 8).substr(0, 100);
    EXPECT_FALSE(decodePicture(truncated).has_value());
}

// Appends the low 16 bits, low byte first: 0x1234 becomes 34 12.
void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<int>(value & 0xffff));
    put16(out, static_cast<int>(value >> 16));
}

// Gives the 40 bytes of an uncompressed bitmap's header. A positive height means rows stored from
// the bottom up; an icon passes twice its height, because the mask's rows count too.
std::string infoHeader(int width, int height, int bits) {
    std::string out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    return out;
}

TEST(BitmapDecoder, ReadsRowsBottomUpWithTheirPadding) {
    std::string pixels;
    for (const Pixel row : {kBlue, kRed}) {  // the bottom row is stored first
        for (int x = 0; x < 3; ++x) {
            // Stored as blue, green, red: kRed gives 00 00 ff.
            pixels += static_cast<char>(row & 0xff);
            pixels += static_cast<char>((row >> 8) & 0xff);
            pixels += static_cast<char>((row >> 16) & 0xff);
        }
        // Rows are padded to a multiple of four bytes: 3 * 3 = 9 becomes 12.
        pixels += std::string(3, '\0');
    }
    std::string file = "BM";
    // 54 is the 14 bytes of the file header plus the 40 of infoHeader; with 24 bytes of pixels the
    // file has 78.
    put32(file, static_cast<std::uint32_t>(54 + pixels.size()));
    put32(file, 0);
    put32(file, 54);
    file += infoHeader(3, 2, 24) + pixels;
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, PictureKind::Bitmap);
    EXPECT_EQ(picture->frames[0].pixels, (std::vector<Pixel>{kRed, kRed, kRed, kBlue, kBlue, kBlue}));
    // 60 bytes keep both headers but only 6 of the 24 pixel bytes.
    EXPECT_FALSE(decodePicture(file.substr(0, 60)).has_value());
    EXPECT_EQ(emoticonKeyColour(PictureKind::Bitmap), 0x808000u);
}

TEST(IconDecoder, PaintsMaskedPixelsMagenta) {
    // A 2 x 2 icon of 24 bits: colours, then the mask with the top left pixel transparent.
    std::string image = infoHeader(2, 4, 24);
    for (int row = 0; row < 2; ++row) {
        image += std::string("\x00\x00\xff\x00\x00\xff", 6) + std::string(2, '\0');
    }
    image += std::string("\x00\x00\x00\x00", 4);  // bottom row: opaque
    // A mask row has one bit per pixel, the highest bit leftmost, and is padded to four bytes.
    image += std::string("\x80\x00\x00\x00", 4);  // top row: the first pixel masked
    std::string file;
    put16(file, 0);
    put16(file, 1);
    put16(file, 1);
    file += std::string("\x02\x02\x00\x00", 4);
    put16(file, 1);
    put16(file, 24);
    put32(file, static_cast<std::uint32_t>(image.size()));
    // The image follows the 6-byte directory and its single 16-byte entry.
    put32(file, 22);
    file += image;
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, PictureKind::Icon);
    // The masked pixel comes back as transparent; the magenta is asked for separately.
    EXPECT_EQ(picture->frames[0].pixels, (std::vector<Pixel>{kTransparentPixel, kRed, kRed, kRed}));
    EXPECT_EQ(emoticonKeyColour(PictureKind::Icon), 0xff00ffu);
}

TEST(PictureDecoder, ChoosesByTheFirstByte) {
    EXPECT_FALSE(decodePicture("P5 1 1 255\n").has_value());
    EXPECT_FALSE(decodePicture("x").has_value());
    EXPECT_EQ(grayLevel(255, 0, 0), 76);
    EXPECT_EQ(grayColor(0x0000ff), 0x353535u);
}

}  // namespace
}  // namespace richtext
