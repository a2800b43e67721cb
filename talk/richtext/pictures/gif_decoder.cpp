/*
 * Turns GIF bytes held in memory into a list of complete screen images. giflib pulls its input
 * through a callback that copies from the byte view, and the main loop walks the records in file
 * order: a graphic control is kept until the next image, which is then painted on a canvas shared
 * by all frames. After each image the whole canvas is copied out as a frame. An error partway ends
 * the loop but keeps the frames already finished, and only a file that yields none fails.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "richtext/pictures/decoded_picture.h"

namespace richtext {
namespace {

constexpr int kDefaultDelayMs = 100;
constexpr int kDelayUnitMs = 10;
constexpr int kGraphicControl = 0xf9;
constexpr int kApplication = 0xff;
constexpr int kNoTransparency = -1;

enum Disposal { kUnspecified = 0, kKeep = 1, kRestoreBackground = 2, kRestorePrevious = 3 };

struct MemoryReader {
    std::string_view bytes;
    std::size_t pos = 0;
};

// Hands giflib at most what is left, so pos never passes the end and the subtraction can't wrap.
// With 10 bytes left and 16 asked for, it copies 10 and returns 10; giflib takes a short count as
// a read error.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(length, 0)), reader->bytes.size() - reader->pos);
    std::memcpy(buffer, reader->bytes.data() + reader->pos, count);
    reader->pos += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

/// What a graphic control extension says of the image that follows it (and only that one).
struct FrameControl {
    int transparent = kNoTransparency;
    int disposal = kUnspecified;
    int delayMs = kDefaultDelayMs;
};

FrameControl readGraphicControl(const GifByteType* data) {
    // data[0] is the block's length (4): flags, delay (little-endian), transparent index.
    FrameControl control;
    // A block shorter than four bytes lacks the transparent index, so the defaults stand.
    if (data == nullptr || data[0] < 4) {
        return control;
    }
    // Flags 0x09 give disposal 2 and a set transparency bit; delay bytes 0x2C 0x01 make 300 units,
    // or 3000 ms.
    const int flags = data[1];
    control.disposal = (flags >> 2) & 0x07;
    const int delay = data[2] | (data[3] << 8);
    control.delayMs = delay == 0 ? kDefaultDelayMs : delay * kDelayUnitMs;
    if (flags & 0x01) {
        control.transparent = data[4];
    }
    return control;
}

/// Reads the image's indices, interlaced ones in the four GIF89a passes.
bool readIndices(GifFileType* gif, int width, int height, bool interlaced,
                 std::vector<GifByteType>& indices) {
    indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto row = [&](int y) { return indices.data() + static_cast<std::size_t>(y) * width; };
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            if (DGifGetLine(gif, row(y), width) != GIF_OK) {
                return false;
            }
        }
        return true;
    }
    // Rows arrive in file order but are stored at their screen position: for 10 rows, the first
    // pass fills 0 and 8, the second 4, the third 2 and 6, the last the odd rows.
    constexpr int kOffsets[] = {0, 4, 2, 1};
    constexpr int kSteps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kOffsets[pass]; y < height; y += kSteps[pass]) {
            if (DGifGetLine(gif, row(y), width) != GIF_OK) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<DecodedPicture> decodeGif(std::string_view bytes) {
    MemoryReader reader{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &error));
    if (!gif) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.kind = PictureKind::Gif;
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    // Negative sizes become 0 and are refused, before the canvas is allocated.
    if (!pictureSizeAllowed(static_cast<std::uint64_t>(std::max(picture.width, 0)),
                            static_cast<std::uint64_t>(std::max(picture.height, 0)))) {
        return std::nullopt;
    }
    const std::size_t screen =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::vector<Pixel> canvas(screen, kTransparentPixel);
    std::vector<Pixel> beforeFrame;
    FrameControl control;
    bool controlSeen = false;
    struct Area {
        int left = 0, top = 0, width = 0, height = 0;
    } previousArea;
    int previousDisposal = kUnspecified;
    std::vector<GifByteType> indices;
    bool finished = false;
    while (!finished) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            break;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            finished = true;
        } else if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* data = nullptr;
            if (DGifGetExtension(gif.get(), &code, &data) != GIF_OK) {
                break;
            }
            if (code == kGraphicControl) {
                control = readGraphicControl(data);
                controlSeen = true;
            } else if (code == kApplication && data != nullptr && data[0] >= 11 &&
                       std::memcmp(data + 1, "NETSCAPE2.0", 11) == 0) {
                picture.loopLimit = 0;
            }
            bool ok = true;
            // Sub-blocks must be read through to the null terminator, or the next record type
            // would be read from the middle of the extension.
            while (data != nullptr && (ok = DGifGetExtensionNext(gif.get(), &data) == GIF_OK)) {
            }
            if (!ok) {
                break;
            }
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK) {
                break;
            }
            const GifImageDesc& image = gif->Image;
            // The image must lie wholly on the screen, since the paint loop below indexes the
            // canvas without checks. Each frame stores a full screen, so the limit counts them
            // all: a 1000 by 1000 screen holds 67 frames and the 68th ends decoding.
            if (image.Left < 0 || image.Top < 0 || image.Width <= 0 || image.Height <= 0 ||
                image.Left + image.Width > picture.width || image.Top + image.Height > picture.height ||
                !pictureSizeAllowed(screen, 1, picture.frames.size() + 1)) {
                break;
            }
            if (!readIndices(gif.get(), image.Width, image.Height, image.Interlace, indices)) {
                break;
            }
            const FrameControl frame = controlSeen ? control : FrameControl{};
            controlSeen = false;  // an extension applies to the next image only
            // The previous frame's disposal decides what this one is drawn over.
            if (previousDisposal == kRestoreBackground) {
                // Only the previous image's rectangle is cleared, to transparent rather than to
                // the file's background colour.
                for (int y = previousArea.top; y < previousArea.top + previousArea.height; ++y) {
                    std::fill_n(
                        canvas.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + previousArea.left,
                        previousArea.width, kTransparentPixel);
                }
            } else if (previousDisposal == kRestorePrevious && !beforeFrame.empty()) {
                canvas = beforeFrame;
            }
            // Saved after the previous disposal and before painting, so several such frames in a
            // row all go back to the same canvas.
            if (frame.disposal == kRestorePrevious) {
                beforeFrame = canvas;
            }
            // An image's own colour table takes precedence over the screen's; with neither, the
            // frame adds nothing to the canvas.
            const ColorMapObject* map = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
            for (int y = 0; y < image.Height; ++y) {
                for (int x = 0; x < image.Width; ++x) {
                    const int index = indices[static_cast<std::size_t>(y) * image.Width + x];
                    if (index == frame.transparent || map == nullptr || index >= map->ColorCount) {
                        continue;  // shows what lies below; an index outside the map draws nothing
                    }
                    const GifColorType colour = map->Colors[index];
                    canvas[static_cast<std::size_t>(image.Top + y) * picture.width + image.Left + x] =
                        (Pixel(colour.Red) << 16) | (Pixel(colour.Green) << 8) | Pixel(colour.Blue);
                }
            }
            // A copy of the whole canvas, so any frame can be drawn without the ones before it.
            picture.frames.push_back({canvas, frame.delayMs});
            previousDisposal = frame.disposal;
            previousArea = {image.Left, image.Top, image.Width, image.Height};
        } else {
            break;
        }
    }
    if (picture.frames.empty()) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace richtext
