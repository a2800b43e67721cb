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

IconStore::~IconStore() {
    for (auto& [name, image] : images_) {
        if (image != nullptr) {
            Gdiplus::DllExports::GdipDisposeImage(static_cast<Gdiplus::GpImage*>(image));
        }
    }
    if (token_ != 0) {
        Gdiplus::GdiplusShutdown(token_);
    }
}

void IconStore::setFolder(std::string folder) {
    folder_ = std::move(folder);
    if (token_ == 0) {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
}

void* IconStore::load(const std::string& name) {
    const std::string key = base::toAsciiLower(name);
    if (const auto found = images_.find(key); found != images_.end()) {
        return found->second;
    }
    void*& slot = images_[key];
    if (token_ == 0 || key.empty() || key.find_first_of("\\/:.") != std::string::npos) {
        return slot;
    }
    slot = decode(folder_ + key + ".png");
    return slot;
}

void* IconStore::decode(const std::string& path) {
    // Read whole, so the file is not held open, and decoded from memory by its content.
    const std::string bytes = base::readFile(path).value_or(std::string());
    if (bytes.empty()) {
        return nullptr;
    }
    IStream* stream =
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpImage* clone = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        // A copy that no longer needs the stream.
        Gdiplus::DllExports::GdipCloneImage(bitmap, &clone);
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
    }
    stream->Release();
    return clone;
}

bool IconStore::drawFile(HDC dc, const std::string& path, const RECT& box, bool fit) {
    auto* image = static_cast<Gdiplus::GpImage*>(token_ != 0 ? decode(path) : nullptr);
    if (image == nullptr) {
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image, &width);
    Gdiplus::DllExports::GdipGetImageHeight(image, &height);
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    const PictureFrame frame =
        pictureFrame(static_cast<int>(width), static_cast<int>(height), boxWidth, boxHeight, fit);
    Gdiplus::GpGraphics* graphics = nullptr;
    if (frame.width > 0 && frame.height > 0 &&
        Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok) {
        Gdiplus::DllExports::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
        Gdiplus::DllExports::GdipSetClipRectI(graphics, box.left, box.top, boxWidth, boxHeight,
                                              Gdiplus::CombineModeReplace);
        Gdiplus::DllExports::GdipDrawImageRectI(graphics, image, box.left + frame.left, box.top + frame.top,
                                                frame.width, frame.height);
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    }
    Gdiplus::DllExports::GdipDisposeImage(image);
    return true;
}

bool IconStore::has(const std::string& name) {
    return load(name) != nullptr;
}

bool IconStore::draw(HDC dc, const std::string& name, int left, int top, int size, float opacity) {
    auto* image = static_cast<Gdiplus::GpImage*>(load(name));
    if (image == nullptr) {
        return false;
    }
    Gdiplus::GpGraphics* graphics = nullptr;
    if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) {
        return false;
    }
    Gdiplus::DllExports::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    if (opacity >= 1.0f) {
        Gdiplus::DllExports::GdipDrawImageRectI(graphics, image, left, top, size, size);
    } else {
        // Greyed: the colours kept, the alpha scaled.
        Gdiplus::ColorMatrix fade{
            {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0}, {0, 0, 0, 0, 1}}};
        Gdiplus::GpImageAttributes* attributes = nullptr;
        Gdiplus::DllExports::GdipCreateImageAttributes(&attributes);
        Gdiplus::DllExports::GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeDefault,
                                                               TRUE, &fade, nullptr,
                                                               Gdiplus::ColorMatrixFlagsDefault);
        UINT width = 0;
        UINT height = 0;
        Gdiplus::DllExports::GdipGetImageWidth(image, &width);
        Gdiplus::DllExports::GdipGetImageHeight(image, &height);
        Gdiplus::DllExports::GdipDrawImageRectRectI(graphics, image, left, top, size, size, 0, 0,
                                                    static_cast<INT>(width), static_cast<INT>(height),
                                                    Gdiplus::UnitPixel, attributes, nullptr, nullptr);
        Gdiplus::DllExports::GdipDisposeImageAttributes(attributes);
    }
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    return true;
}

}  // namespace host
