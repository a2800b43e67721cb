/*
 * Decodes a JPEG from memory into a single frame, letting libjpeg convert to grey, RGB or CMYK and
 * turning the rows into 0x00RRGGBB pixels here. The library reports fatal errors through a
 * callback that may not return, so that callback jumps back to decodeJpeg, which then frees the
 * library state and returns nothing. Output objects are created before the jump point and filled
 * by the row reader, and are handed over only if every row was read.
 */
#include <csetjmp>
#include <cstdio>
#include <memory>

// The library's header needs the standard types declared first.
#include <jpeglib.h>

#include "richtext/pictures/decoded_picture.h"

namespace richtext {
namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, and the error
// callback casts that to the whole struct.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

// Replaces the default handler, which writes messages to stderr.
void quiet(j_common_ptr) {}

constexpr int kCmykComponents = 4;

/// Decodes into `picture`; kept apart from the setjmp frame so that no object with a destructor
/// lives across the jump.
bool readScanlines(jpeg_decompress_struct& info, DecodedPicture& picture, std::vector<JSAMPLE>& row) {
    const int components = info.output_components;
    PictureFrame& frame = picture.frames.emplace_back();
    frame.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    row.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(components));
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        // Taken before the read, which advances output_scanline.
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            return false;
        }
        Pixel* out = frame.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            const JSAMPLE* in = row.data() + static_cast<std::size_t>(x) * components;
            int red = in[0];
            // Grey output has one component, which serves all three channels.
            int green = components >= 3 ? in[1] : in[0];
            int blue = components >= 3 ? in[2] : in[0];
            if (components == kCmykComponents) {
                // Both branches bring the inks to a scale where 255 means no ink. Without the
                // Adobe marker, samples 0, 255, 255, 0 become 255, 0, 0, 255 and give pure red.
                const int c = inverted ? in[0] : 255 - in[0];
                const int m = inverted ? in[1] : 255 - in[1];
                const int yellow = inverted ? in[2] : 255 - in[2];
                const int k = inverted ? in[3] : 255 - in[3];
                red = c * k / 255;
                green = m * k / 255;
                blue = yellow * k / 255;
            }
            out[x] = (Pixel(red) << 16) | (Pixel(green) << 8) | Pixel(blue);
        }
    }
    return true;
}

}  // namespace

std::optional<DecodedPicture> decodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = leave;
    error.manager.output_message = quiet;
    // Everything with a destructor is made before the jump point, so that the jump skips none.
    const auto picture = std::make_unique<DecodedPicture>();
    const auto row = std::make_unique<std::vector<JSAMPLE>>();
    volatile bool ok = false;  // set between the jump point and a jump
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
            info.out_color_space = cmyk                                     ? JCS_CMYK
                                   : info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE
                                                                            : JCS_RGB;
            // The size is checked before decompression starts, so an oversized header costs no
            // pixel buffer.
            if (pictureSizeAllowed(info.image_width, info.image_height) && jpeg_start_decompress(&info)) {
                picture->kind = PictureKind::Jpeg;
                picture->width = static_cast<int>(info.output_width);
                picture->height = static_cast<int>(info.output_height);
                ok = readScanlines(info, *picture, *row);
                if (ok) {
                    jpeg_finish_decompress(&info);
                }
            }
        }
    } else {
        ok = false;
    }
    // Reached after success, refusal and jump alike, so the library's memory is released on each.
    jpeg_destroy_decompress(&info);
    std::optional<DecodedPicture> result;
    if (ok) {
        result = std::move(*picture);
    }
    return result;
}

}  // namespace richtext
