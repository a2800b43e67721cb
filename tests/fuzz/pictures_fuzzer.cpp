// Pictures from peers and skins: the decoder chosen by the first byte, and each decoder on its
// own. A decoded picture must hold the pixels its size says.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "richtext/pictures/decoded_picture.h"

namespace {

void check(const std::optional<richtext::DecodedPicture>& picture) {
    if (!picture) {
        return;
    }
    if (picture->width <= 0 || picture->height <= 0 || picture->frames.empty()) {
        std::abort();
    }
    const auto pixels = static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
    for (const richtext::PictureFrame& frame : picture->frames) {
        if (frame.pixels.size() != pixels) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(richtext::decodePicture(bytes));
    check(richtext::decodeGif(bytes));
    check(richtext::decodeJpeg(bytes));
    check(richtext::decodeIcon(bytes));
    check(richtext::decodeBitmap(bytes));
    return 0;
}
