// Smoke test of the libraries the modules link: on Windows builds, the static ones tools/deps
// cross-builds (libjpeg-turbo, giflib, OpenSSL's libcrypto, pugixml); natively, Debian's.
#define OPENSSL_SUPPRESS_DEPRECATED  // Blowfish is deprecated in OpenSSL 3, and the modules need it.

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <openssl/blowfish.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- giflib

// A 2x2 GIF87a with a 4-colour global palette (red, green, blue, white) and pixels 0 1 / 2 3.
// LZW, minimum code size 2: codes clear(4) 0 1 2 in 3 bits, then 3 and end(5) in 4 bits.
const unsigned char kGif2x2[] = {
    'G',  'I',  'F',  '8',  '7',  'a',  0x02, 0x00, 0x02, 0x00,  // logical screen 2x2
    0x91, 0x00, 0x00,  // global colour table of 4, background 0, no aspect
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
    0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00,  // image at 0,0, 2x2
    0x02,                                                              // LZW minimum code size
    0x03, 0x44, 0x34, 0x05, 0x00,  // one data sub-block of 3 bytes, terminator
    0x3B,                          // trailer
};

// A read position over borrowed bytes. pos never exceeds size, so the unsigned size - pos cannot
// wrap.
struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

// giflib's input callback: it finds the reader through UserData, copies at most what is left and
// answers the number of bytes copied. At the end that is fewer than asked, which giflib takes as a
// failed read.
int read_memory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t n = static_cast<size_t>(length);
    if (n > reader->size - reader->pos)
        n = reader->size - reader->pos;
    std::memcpy(out, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

TEST(DepsSmoke, GifDecodesPaletteAndIndices) {
    // giflib keeps only a pointer to the reader, so the reader must live until DGifCloseFile.
    MemoryReader reader{kGif2x2, sizeof kGif2x2, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read_memory, &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Reads all records up to the trailer and fills SavedImages; ImageCount and the raster mean
    // nothing before it succeeds.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, 2);
    EXPECT_EQ(gif->SHeight, 2);
    ASSERT_EQ(gif->ImageCount, 1);
    ASSERT_NE(gif->SColorMap, nullptr);
    EXPECT_EQ(gif->SColorMap->ColorCount, 4);
    // This refers to memory owned by gif, so it is valid only until the close below.
    const SavedImage& image = gif->SavedImages[0];
    EXPECT_EQ(image.ImageDesc.Width, 2);
    EXPECT_EQ(image.ImageDesc.Height, 2);
    const int expected_rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        // The raster holds palette indices row by row, not colours. Pixel 2, the first of the
        // second row, has index 2, which the palette turns into blue.
        int index = image.RasterBits[i];
        EXPECT_EQ(index, i) << "pixel " << i;
        const GifColorType& c = gif->SColorMap->Colors[index];
        EXPECT_EQ(c.Red, expected_rgb[i][0]) << "pixel " << i;
        EXPECT_EQ(c.Green, expected_rgb[i][1]) << "pixel " << i;
        EXPECT_EQ(c.Blue, expected_rgb[i][2]) << "pixel " << i;
    }
    EXPECT_EQ(DGifCloseFile(gif, &error), GIF_OK);
}

TEST(DepsSmoke, GifLineApiReadsRows) {
    MemoryReader reader{kGif2x2, sizeof kGif2x2, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read_memory, &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // The line interface reads straight on through the stream, so the order is fixed: record type,
    // image descriptor, then one call for each row.
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    ASSERT_EQ(DGifGetRecordType(gif, &record), GIF_OK);
    ASSERT_EQ(record, IMAGE_DESC_RECORD_TYPE);
    ASSERT_EQ(DGifGetImageDesc(gif), GIF_OK);
    // 9 is outside the four-colour palette, so a call that reports success without writing the row
    // would show.
    GifPixelType row[2] = {9, 9};
    ASSERT_EQ(DGifGetLine(gif, row, 2), GIF_OK);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1], 1);
    ASSERT_EQ(DGifGetLine(gif, row, 2), GIF_OK);
    EXPECT_EQ(row[0], 2);
    EXPECT_EQ(row[1], 3);
    EXPECT_EQ(DGifCloseFile(gif, &error), GIF_OK);
}

// ---------------------------------------------------------------- libjpeg

struct JpegError {
    // Must stay the first member: the library knows only a pointer to it, and jpeg_error_exit
    // casts that pointer back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's default handler, which ends the process. The library does not
// expect this function to return, so it saves the message and jumps to the setjmp of the running
// encode or decode.
void jpeg_error_exit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

// Chosen with the gradient below: x * 8 reaches 248 and y * 16 reaches 240, so neither wraps in a
// byte.
constexpr int kW = 32, kH = 16;

// Encodes RGB pixels to a JPEG in memory; returns false with the library's message on failure.
bool encode_jpeg(const std::vector<unsigned char>& rgb, std::vector<unsigned char>& out,
                 std::string& message) {
    jpeg_compress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    // Comes after jpeg_std_error, which fills in the default handlers and would overwrite this
    // one.
    error.mgr.error_exit = jpeg_error_exit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Returns 0 when first called and 1 after a library error. It must be set before the first
    // call that can fail, or the handler would jump through an unset buffer.
    if (setjmp(error.jump)) {
        message = error.message;
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // The library allocates the output with malloc and stores its address and length in these two
    // variables; the caller frees it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kW;
    cinfo.image_height = kH;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that must be set first. The quality comes
    // after, because this call also sets the quantisation tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library only reads the row but takes a non-const pointer. Row 2 starts at byte 2 *
        // 32 * 3 = 192.
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[cinfo.next_scanline * kW * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out the remaining data and sets the final size, so the copy into out has to wait for
    // it.
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

// Decodes a JPEG in memory to packed RGB, three bytes a pixel without row padding. On failure it
// returns false with the library's message, and the other outputs are not to be used.
bool decode_jpeg(const std::vector<unsigned char>& jpeg, std::vector<unsigned char>& rgb, int& width,
                 int& height, std::string& message) {
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpeg_error_exit;
    if (setjmp(error.jump)) {
        message = error.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The source reads from the vector's own storage, which must stay unchanged until decoding
    // ends.
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set between these two calls: reading the header chooses a default output space, and starting
    // the decompression fixes the one in use.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and selects the next
    // row.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &rgb[cinfo.output_scanline * static_cast<size_t>(width) * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// A smooth gradient suits JPEG, so the loss stays small and a large difference points to swapped
// channels or misplaced rows.
TEST(DepsSmoke, JpegRoundTripsAGradient) {
    std::vector<unsigned char> rgb(kW * kH * 3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            unsigned char* p = &rgb[(y * kW + x) * 3];
            p[0] = static_cast<unsigned char>(x * 8);
            p[1] = static_cast<unsigned char>(y * 16);
            p[2] = 128;
        }
    }
    std::vector<unsigned char> jpeg;
    std::string message;
    ASSERT_TRUE(encode_jpeg(rgb, jpeg, message)) << message;
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);  // SOI

    std::vector<unsigned char> back;
    int width = 0, height = 0;
    ASSERT_TRUE(decode_jpeg(jpeg, back, width, height, message)) << message;
    ASSERT_EQ(width, kW);
    ASSERT_EQ(height, kH);
    int worst = 0;
    for (size_t i = 0; i < rgb.size(); ++i) {
        int d = std::abs(int(rgb[i]) - int(back[i]));
        if (d > worst)
            worst = d;
    }
    // JPEG is lossy, so the test bounds the worst channel error instead of asking for equal bytes.
    EXPECT_LE(worst, 16) << "largest difference of one channel after the round trip";
}

TEST(DepsSmoke, JpegRejectsGarbage) {
    // The data does not begin with FF D8, so reading the header fails and the error path through
    // jpeg_error_exit and setjmp is run.
    std::vector<unsigned char> garbage(64, 0x42);
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    std::string message;
    EXPECT_FALSE(decode_jpeg(garbage, rgb, width, height, message));
    EXPECT_FALSE(message.empty());
}

// ---------------------------------------------------------------- libcrypto

TEST(DepsSmoke, OpensslIsVersion3) {
    // The major version sits in the top four bits, so this is 3.0.0 or later.
    EXPECT_GE(OpenSSL_version_num(), 0x30000000UL) << OpenSSL_version(OPENSSL_VERSION);
}

TEST(DepsSmoke, BlowfishEcbKnownVector) {
    // Eric Young's test vectors: key 0000000000000000, plaintext 0000000000000000.
    const unsigned char key_bytes[8] = {0};
    // Holds the expanded key schedule, which serves both directions; only the last argument of the
    // cipher call selects encryption or decryption.
    BF_KEY key;
    BF_set_key(&key, sizeof key_bytes, key_bytes);
    const unsigned char plain[8] = {0};
    unsigned char cipher[8];
    // Handles exactly one block of 8 bytes, without padding or chaining.
    BF_ecb_encrypt(plain, cipher, &key, BF_ENCRYPT);
    const unsigned char expected[8] = {0x4E, 0xF9, 0x97, 0x45, 0x61, 0x98, 0xDD, 0x78};
    EXPECT_EQ(std::memcmp(cipher, expected, 8), 0);
    unsigned char again[8];
    BF_ecb_encrypt(cipher, again, &key, BF_DECRYPT);
    EXPECT_EQ(std::memcmp(again, plain, 8), 0);

    // And one with a non-zero key: FFFFFFFFFFFFFFFF / FFFFFFFFFFFFFFFF -> 51866FD5B85ECB8A.
    const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Setting a key again rebuilds the whole schedule, so nothing of the zero key affects this
    // vector.
    BF_set_key(&key, sizeof ones, ones);
    BF_ecb_encrypt(ones, cipher, &key, BF_ENCRYPT);
    const unsigned char expected2[8] = {0x51, 0x86, 0x6F, 0xD5, 0xB8, 0x5E, 0xCB, 0x8A};
    EXPECT_EQ(std::memcmp(cipher, expected2, 8), 0);
}

TEST(DepsSmoke, BlowfishCfb64RoundTrips) {
    const char secret[] = "channel key";
    BF_KEY key;
    // strlen leaves out the terminating zero, giving a key of 11 bytes; sizeof would give 12 and a
    // different key.
    BF_set_key(&key, static_cast<int>(std::strlen(secret)), reinterpret_cast<const unsigned char*>(secret));
    const std::string plain = "PRIVMSG #velloran :hello from both ends of the Blowfish";
    // CFB works as a stream mode, so the ciphertext is as long as the text: 55 bytes here, not a
    // multiple of the 8-byte block.
    std::vector<unsigned char> cipher(plain.size()), back(plain.size());

    unsigned char iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The position within the current block, kept between calls so that a message can be processed
    // in pieces. It ends at 55 mod 8 = 7.
    int num = 0;
    BF_cfb64_encrypt(reinterpret_cast<const unsigned char*>(plain.data()), cipher.data(),
                     static_cast<long>(plain.size()), &key, iv, &num, BF_ENCRYPT);
    EXPECT_NE(std::memcmp(cipher.data(), plain.data(), plain.size()), 0);

    // The encryption changed iv in place, so decryption needs a fresh copy of the starting value
    // and num back at 0.
    unsigned char iv2[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    num = 0;
    BF_cfb64_encrypt(cipher.data(), back.data(), static_cast<long>(cipher.size()), &key, iv2, &num,
                     BF_DECRYPT);
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
}

TEST(DepsSmoke, Sha256AndRandom) {
    // Sized for the longest digest the library offers; the call reports the length really used, 32
    // for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ASSERT_EQ(EVP_Digest("abc", 3, digest, &length, EVP_sha256(), nullptr), 1);
    ASSERT_EQ(length, 32u);
    const unsigned char expected[4] = {0xBA, 0x78, 0x16, 0xBF};  // SHA-256("abc") starts ba7816bf
    EXPECT_EQ(std::memcmp(digest, expected, 4), 0);

    unsigned char a[16] = {0}, b[16] = {0};
    ASSERT_EQ(RAND_bytes(a, sizeof a), 1);  // the system's entropy (BCryptGenRandom on Windows)
    ASSERT_EQ(RAND_bytes(b, sizeof b), 1);
    // Two independent draws of 16 bytes are equal with a chance of 1 in 2^128, so equality means
    // the generator did not work.
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

// ---------------------------------------------------------------- pugixml

TEST(DepsSmoke, PugixmlParsesAndWalks) {
    const char xml[] =
        "<?xml version='1.0'?>"
        "<velloran><server name='libera' port='6697' tls='true'/>"
        "<channel>#velloran</channel><channel>#wine</channel></velloran>";
    // Owns the whole tree; the node and attribute objects below are light handles, valid only
    // while it lives.
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_string(xml);
    ASSERT_TRUE(result) << result.description();
    pugi::xml_node root = doc.child("velloran");
    // A missing child gives an empty handle instead of an error, and reading on from it yields
    // defaults, so the root is checked first.
    ASSERT_TRUE(root);
    pugi::xml_node server = root.child("server");
    EXPECT_STREQ(server.attribute("name").as_string(), "libera");
    EXPECT_EQ(server.attribute("port").as_int(), 6697);
    EXPECT_TRUE(server.attribute("tls").as_bool());
    std::vector<std::string> channels;
    // Visits only the children of that name, in document order, and so skips the server element.
    for (pugi::xml_node c : root.children("channel"))
        channels.push_back(c.text().get());
    EXPECT_EQ(channels, (std::vector<std::string>{"#velloran", "#wine"}));
    // XPath counts positions from 1, so [2] is the second channel.
    EXPECT_STREQ(doc.select_node("/velloran/channel[2]").node().text().get(), "#wine");

    pugi::xml_document bad;
    // The end tag of a arrives while b is still open, and the failed result converts to false.
    EXPECT_FALSE(bad.load_string("<a><b></a>"));
}

}  // namespace
