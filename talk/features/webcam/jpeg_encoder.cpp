#include "talk/features/webcam/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>

#include <jpeglib.h>

namespace talk::webcam {
namespace {

// Everything libjpeg can jump over lives in this one block from the C heap: it has no destructor,
// and its fields stay valid after the jump (an automatic object changed after setjmp would not).
struct Encoder {
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    std::jmp_buf failure;
    jpeg_destination_mgr destination;  // `destinationOf` finds the encoder from it
    std::uint8_t* block;
    std::size_t size;
    JOCTET staging[kJpegStagingBytes];
};

Encoder& encoderOf(j_common_ptr common) {
    return *reinterpret_cast<Encoder*>(reinterpret_cast<char*>(common) - offsetof(Encoder, compressor));
}

[[noreturn]] void leaveEncoding(j_common_ptr common) {
    std::longjmp(encoderOf(common).failure, 1);
}
void ignoreMessage(j_common_ptr, int) {}
void ignoreOutput(j_common_ptr) {}
void ignoreFormat(j_common_ptr, char* buffer) {
    buffer[0] = '\0';
}

/// Appends `count` staged bytes to the block; false when the block cannot grow.
bool appendStaged(Encoder& encoder, std::size_t count) {
    if (count == 0) {
        return true;
    }
    auto* grown = static_cast<std::uint8_t*>(std::realloc(encoder.block, encoder.size + count));
    if (grown == nullptr) {
        return false;
    }
    encoder.block = grown;
    std::memcpy(encoder.block + encoder.size, encoder.staging, count);
    encoder.size += count;
    return true;
}

void startDestination(j_compress_ptr compressor) {
    Encoder& encoder = encoderOf(reinterpret_cast<j_common_ptr>(compressor));
    std::memset(encoder.staging, 0, sizeof encoder.staging);
    encoder.destination.next_output_byte = encoder.staging;
    encoder.destination.free_in_buffer = kJpegStagingBytes;
    encoder.block = nullptr;
    encoder.size = 0;
}

boolean flushStaging(j_compress_ptr compressor) {
    Encoder& encoder = encoderOf(reinterpret_cast<j_common_ptr>(compressor));
    if (!appendStaged(encoder, kJpegStagingBytes)) {
        leaveEncoding(reinterpret_cast<j_common_ptr>(compressor));
    }
    encoder.destination.next_output_byte = encoder.staging;
    encoder.destination.free_in_buffer = kJpegStagingBytes;
    return TRUE;
}

void finishDestination(j_compress_ptr compressor) {
    Encoder& encoder = encoderOf(reinterpret_cast<j_common_ptr>(compressor));
    if (!appendStaged(encoder, kJpegStagingBytes - encoder.destination.free_in_buffer)) {
        leaveEncoding(reinterpret_cast<j_common_ptr>(compressor));
    }
}

/// The compression proper. No object with a destructor is alive between setjmp and the end.
bool compressInto(Encoder* encoder, const std::uint8_t* rgb, int width, int height, int quality) {
    jpeg_compress_struct* compressor = &encoder->compressor;
    compressor->err = jpeg_std_error(&encoder->errors);
    encoder->errors.error_exit = leaveEncoding;
    encoder->errors.emit_message = ignoreMessage;
    encoder->errors.output_message = ignoreOutput;
    encoder->errors.format_message = ignoreFormat;
    encoder->errors.reset_error_mgr = ignoreOutput;
    if (setjmp(encoder->failure) != 0) {
        jpeg_destroy_compress(compressor);
        return false;
    }
    jpeg_create_compress(compressor);
    encoder->destination.init_destination = startDestination;
    encoder->destination.empty_output_buffer = flushStaging;
    encoder->destination.term_destination = finishDestination;
    compressor->dest = &encoder->destination;

    compressor->image_width = static_cast<JDIMENSION>(width);
    compressor->image_height = static_cast<JDIMENSION>(height);
    compressor->input_components = 3;
    compressor->in_color_space = JCS_RGB;
    jpeg_set_defaults(compressor);
    jpeg_set_quality(compressor, quality, TRUE);
    jpeg_start_compress(compressor, TRUE);

    const auto rowBytes = static_cast<JDIMENSION>(width) * 3;
    JSAMPARRAY rows = (*compressor->mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(compressor), JPOOL_IMAGE, rowBytes, static_cast<JDIMENSION>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(rows[y], rgb + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    jpeg_write_scanlines(compressor, rows, static_cast<JDIMENSION>(height));
    jpeg_finish_compress(compressor);
    jpeg_destroy_compress(compressor);
    return true;
}

}  // namespace

JpegBlock compressRgb(const std::uint8_t* rgb, int width, int height, int quality) {
    if (quality < 0 || quality > 100 || rgb == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    auto* encoder = static_cast<Encoder*>(std::calloc(1, sizeof(Encoder)));
    if (encoder == nullptr) {
        return {};
    }
    const bool done = compressInto(encoder, rgb, width, height, quality);
    JpegBlock result = done ? JpegBlock(encoder->block, encoder->size) : JpegBlock();
    if (!done) {
        std::free(encoder->block);
    }
    std::free(encoder);
    return result;
}

JpegBlock encodeFrameJpeg(const FrameFormat& format, std::span<const std::uint8_t> bits, int quality) {
    if (quality < 0 || quality > 100) {
        return {};
    }
    const std::optional<RgbImage> image = frameToRgbRows(format, bits);
    if (!image) {
        return {};
    }
    const RgbImage scaled = scaleRgb(*image, kFrameWidth, kFrameHeight);
    return compressRgb(scaled.pixels.data(), scaled.width, scaled.height, quality);
}

}  // namespace talk::webcam
