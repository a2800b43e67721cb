/*
 * Turns picture files into GDI+ images and paints them on a device context. Named icons go through
 * load, which keeps its result in images_ under the lowercased name, while drawFile decodes its
 * path anew on each call and keeps nothing. Both rely on decode, and both need setFolder to have
 * run first, since it starts GDI+; until then no picture is found and nothing is drawn.
 */
#include "host/toolkit/icon_store.h"

#include "base/ascii.h"
#include "base/file_read.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <cstdint>
#include <string>

namespace host {

IconStore& IconStore::instance() {
    static IconStore store;
    return store;
}

void IconStore::setFolder(std::string folder) {
    folder_ = std::move(folder);
    gdiplus_.start();
}

Gdiplus::GpImage* IconStore::load(const std::string& name) {
    const std::string key = base::toAsciiLower(name);
    if (const auto found = images_.find(key); found != images_.end()) {
        return found->second.get();
    }
    // The slot is made before the checks, so a name that gives no picture leaves an empty entry,
    // and later calls return null without reading the disk again.
    win32::GdiplusImage& slot = images_[key];
    // The key must be a bare name, because the folder and ".png" are joined to it as plain text:
    // "Mute" gives folder_ plus "mute.png", while "mute.png" is refused for its dot.
    if (!gdiplus_.running() || key.empty() || key.find_first_of("\\/:.") != std::string::npos) {
        return nullptr;
    }
    slot = decode(folder_ + key + ".png");
    return slot.get();
}

win32::GdiplusImage IconStore::decode(const std::string& path) {
    // Read whole, so the file is not held open, and decoded from memory by its content.
    const std::string bytes = base::readFile(path).value_or(std::string());
    if (bytes.empty()) {
        return {};
    }
    IStream* stream =
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (stream == nullptr) {
        return {};
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpImage* clone = nullptr;
    // The inner block ends fromStream before the stream is released, because GDI+ needs the stream
    // for as long as the bitmap made from it lives. If either call fails, clone stays null and the
    // result is an empty image.
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        const win32::GdiplusImage fromStream(bitmap);
        // A copy that no longer needs the stream.
        Gdiplus::DllExports::GdipCloneImage(bitmap, &clone);
    }
    stream->Release();
    return win32::GdiplusImage(clone);
}

bool IconStore::drawFile(HDC dc, const std::string& path, const RECT& box, bool fit) {
    const win32::GdiplusImage image = gdiplus_.running() ? decode(path) : win32::GdiplusImage();
    if (!image) {
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image.get(), &width);
    Gdiplus::DllExports::GdipGetImageHeight(image.get(), &height);
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    // A 200 by 100 picture in a 50 by 50 box becomes 50 by 25 at top 12 when fitted; unfitted it
    // keeps its size at left -75, top -25, and the clip below cuts off the overhang.
    const PictureFrame frame =
        pictureFrame(static_cast<int>(width), static_cast<int>(height), boxWidth, boxHeight, fit);
    Gdiplus::GpGraphics* surface = nullptr;
    if (frame.width > 0 && frame.height > 0 &&
        Gdiplus::DllExports::GdipCreateFromHDC(dc, &surface) == Gdiplus::Ok) {
        const win32::GdiplusGraphics graphics(surface);
        Gdiplus::DllExports::GdipSetInterpolationMode(surface, Gdiplus::InterpolationModeHighQualityBicubic);
        Gdiplus::DllExports::GdipSetClipRectI(surface, box.left, box.top, boxWidth, boxHeight,
                                              Gdiplus::CombineModeReplace);
        Gdiplus::DllExports::GdipDrawImageRectI(surface, image.get(), box.left + frame.left,
                                                box.top + frame.top, frame.width, frame.height);
    }
    return true;
}

bool IconStore::has(const std::string& name) {
    return load(name) != nullptr;
}

bool IconStore::draw(HDC dc, const std::string& name, int left, int top, int size, float opacity) {
    Gdiplus::GpImage* image = load(name);
    if (image == nullptr) {
        return false;
    }
    Gdiplus::GpGraphics* surface = nullptr;
    if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &surface) != Gdiplus::Ok) {
        return false;
    }
    const win32::GdiplusGraphics graphics(surface);
    Gdiplus::DllExports::GdipSetInterpolationMode(surface, Gdiplus::InterpolationModeHighQualityBicubic);
    if (opacity >= 1.0f) {
        Gdiplus::DllExports::GdipDrawImageRectI(surface, image, left, top, size, size);
        return true;
    }
    // Greyed: the colours kept, the alpha scaled.
    Gdiplus::ColorMatrix fade{
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0}, {0, 0, 0, 0, 1}}};
    Gdiplus::GpImageAttributes* made = nullptr;
    Gdiplus::DllExports::GdipCreateImageAttributes(&made);
    const win32::GdiplusAttributes attributes(made);
    // The fourth diagonal entry multiplies alpha alone: at opacity 0.35 a pixel of alpha 200 is
    // drawn with 70.
    Gdiplus::DllExports::GdipSetImageAttributesColorMatrix(made, Gdiplus::ColorAdjustTypeDefault, TRUE, &fade,
                                                           nullptr, Gdiplus::ColorMatrixFlagsDefault);
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image, &width);
    Gdiplus::DllExports::GdipGetImageHeight(image, &height);
    // The source rectangle is the whole picture in its own pixels, scaled to the square.
    Gdiplus::DllExports::GdipDrawImageRectRectI(surface, image, left, top, size, size, 0, 0,
                                                static_cast<INT>(width), static_cast<INT>(height),
                                                Gdiplus::UnitPixel, made, nullptr, nullptr);
    return true;
}

}  // namespace host
