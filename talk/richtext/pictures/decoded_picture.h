#pragma once
/// Pictures decoded to pixels: every frame of a GIF composed by the GIF89a rules, a JPEG, an icon
/// with its mask, a bitmap. Outside files are untrusted: a size that is zero, overflows or is too
/// large to hold makes the load fail, and nothing is read past the bytes given.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace richtext {

/// A pixel as a 32-bit device-independent bitmap holds it: 0x00RRGGBB.
using Pixel = std::uint32_t;

/// Transparent pixels of GIF and icon frames hold magenta; drawing leaves them out.
inline constexpr Pixel kTransparentPixel = 0xff00ff;

enum class PictureKind { Gif, Jpeg, Icon, Bitmap };

struct PictureFrame {
    std::vector<Pixel> pixels;  ///< width * height, top row first
    int delayMs = 0;            ///< how long a GIF frame shows
};

struct DecodedPicture {
    PictureKind kind = PictureKind::Bitmap;
    int width = 0;
    int height = 0;
    std::vector<PictureFrame> frames;
    int loopLimit = 1;  ///< passes an animation plays; 0 for ever
};

/// The largest picture held, in pixels of all its frames together.
inline constexpr std::uint64_t kMaxPicturePixels = 1ull << 26;

/// Chooses the decoder by the first byte: "G" GIF, "J" or 0xFF 0xD8 JPEG, "P" nothing, anything
/// else an icon and then a bitmap.
std::optional<DecodedPicture> decodePicture(std::string_view bytes);
std::optional<DecodedPicture> decodePictureFile(const std::filesystem::path& path);

std::optional<DecodedPicture> decodeGif(std::string_view bytes);
std::optional<DecodedPicture> decodeJpeg(std::string_view bytes);
std::optional<DecodedPicture> decodeIcon(std::string_view bytes);
std::optional<DecodedPicture> decodeBitmap(std::string_view bytes);

/// The colour an emoticon of this kind is drawn transparent with: magenta for GIF and icon
/// pictures, teal (red 0, green 128, blue 128, as COLORREF 0x808000) for the others.
std::uint32_t emoticonKeyColour(PictureKind kind);

/// The grey of a colour as the black-and-white mode draws it.
int grayLevel(int red, int green, int blue);
std::uint32_t grayColor(std::uint32_t colourRef);

/// Checks width * height * frames against the limit without overflow.
bool pictureSizeAllowed(std::uint64_t width, std::uint64_t height, std::uint64_t frames = 1);

}  // namespace richtext
