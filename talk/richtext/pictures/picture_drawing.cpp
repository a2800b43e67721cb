/*
 * Draws decoded frames with GDI. A frame is first copied into a 32-bit DIB section; then it is
 * either stretched straight to the target or drawn through a one-bit mask that leaves out pixels
 * of the key colour. Whole frames use the mask for GIF and icon pictures only, while regions use
 * it for every kind. The grey routine works apart from these, reading back what the target already
 * shows and writing it again without colour.
 */
#include "richtext/pictures/picture_drawing.h"

#include <cstring>
#include <optional>
#include <vector>

#include "win32/unique_handle.h"

namespace richtext {
namespace {

BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, matching the row order of PictureFrame.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

/// Magenta for GIF and icon frames, teal for the others (a COLORREF either way).
COLORREF keyOf(PictureKind kind) {
    return static_cast<COLORREF>(emoticonKeyColour(kind));
}

}  // namespace

win32::Bitmap frameBitmap(const DecodedPicture& picture, int frame) {
    if (frame < 0 || frame >= static_cast<int>(picture.frames.size()) || picture.width <= 0 ||
        picture.height <= 0) {
        return {};
    }
    const BITMAPINFO info = topDownInfo(picture.width, picture.height);
    void* bits = nullptr;
    win32::Bitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) {
        return bitmap;
    }
    const auto& pixels = picture.frames[static_cast<std::size_t>(frame)].pixels;
    // Rows of 32-bit pixels need no padding, so one copy fills the bitmap, provided the frame
    // holds exactly width * height pixels.
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(Pixel));
    return bitmap;
}

bool drawMaskedBitmap(HBITMAP bitmap, int width, int height, COLORREF keyColour, HDC dc, int x, int y,
                      int sourceX, int sourceY, bool stretch, int stretchWidth, int stretchHeight) {
    if (width < 0 || height < 0) {
        return false;
    }
    // A one-bit source is drawn with clear bits in the text colour and set bits in the background
    // colour, so black and white turn the mask into an AND pattern.
    const int oldMode = ::SetBkMode(dc, OPAQUE);
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    const int drawnWidth = stretch ? stretchWidth : width;
    const int drawnHeight = stretch ? stretchHeight : height;

    win32::MemoryDc source(dc);
    const win32::Selected sourceBitmap(source.get(), bitmap);
    win32::Bitmap stretched;
    win32::MemoryDc stretchDc(dc);
    HDC from = source.get();
    int fromX = sourceX;
    int fromY = sourceY;
    std::optional<win32::Selected> stretchedSelection;
    if (stretch) {
        stretched.reset(::CreateCompatibleBitmap(dc, drawnWidth, drawnHeight));
        // COLORONCOLOR drops or repeats pixels without blending, so the key colour survives
        // stretching exactly and the mask can still find it.
        stretchedSelection.emplace(stretchDc.get(), stretched);
        ::SetStretchBltMode(stretchDc.get(), COLORONCOLOR);
        ::StretchBlt(stretchDc.get(), 0, 0, drawnWidth, drawnHeight, source.get(), sourceX, sourceY, width,
                     height, SRCCOPY);
        from = stretchDc.get();
        fromX = 0;
        fromY = 0;
    }
    // The colour the device really stores for the key.
    const COLORREF saved = ::GetPixel(from, fromX, fromY);
    ::SetPixel(from, fromX, fromY, keyColour);
    // A device of lower colour depth may round the key. Reading it back gives the value the
    // bitmap's own pixels took, and the mask blit compares against it; the key itself stands in if
    // the pixel can't be read.
    const COLORREF real = ::GetPixel(from, fromX, fromY);
    ::SetPixel(from, fromX, fromY, saved);
    ::SetBkColor(from, real != CLR_INVALID ? real : keyColour);

    win32::Bitmap mask(::CreateBitmap(drawnWidth, drawnHeight, 1, 1, nullptr));
    win32::MemoryDc maskDc(dc);
    {
        // Copying to one bit sets the pixels equal to the source's background colour. The target
        // then becomes D xor S, the AND keeps that only under set bits, and the last xor yields D
        // for key pixels and S for the rest.
        const win32::Selected maskSelection(maskDc.get(), mask);
        ::BitBlt(maskDc.get(), 0, 0, drawnWidth, drawnHeight, from, fromX, fromY, SRCCOPY);
        ::BitBlt(dc, x, y, drawnWidth, drawnHeight, from, fromX, fromY, SRCINVERT);
        ::BitBlt(dc, x, y, drawnWidth, drawnHeight, maskDc.get(), 0, 0, SRCAND);
        ::BitBlt(dc, x, y, drawnWidth, drawnHeight, from, fromX, fromY, SRCINVERT);
    }
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
    return true;
}

void drawPictureFrame(HDC dc, const DecodedPicture& picture, int frame, int x, int y, int width) {
    const win32::Bitmap bitmap(frameBitmap(picture, frame));
    if (!bitmap) {
        return;
    }
    const bool keyed = picture.kind == PictureKind::Gif || picture.kind == PictureKind::Icon;
    if (keyed) {
        drawMaskedBitmap(bitmap.get(), picture.width, picture.height, keyOf(picture.kind), dc, x, y, 0, 0,
                         width != picture.width, width, picture.height);
        return;
    }
    win32::MemoryDc source(dc);
    const win32::Selected selected(source.get(), bitmap);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, x, y, width, picture.height, source.get(), 0, 0, picture.width, picture.height, SRCCOPY);
}

void drawPictureRegion(HDC dc, const DecodedPicture& picture, int frame, int sourceX, int sourceY, int width,
                       int height, int x, int y) {
    // A region reaching outside draws nothing rather than a clipped part: in a picture 100 pixels
    // wide, sourceX 90 with width 20 is refused.
    if (sourceX < 0 || sourceY < 0 || width <= 0 || height <= 0 || sourceX + width > picture.width ||
        sourceY + height > picture.height) {
        return;
    }
    const win32::Bitmap bitmap(frameBitmap(picture, frame));
    if (bitmap) {
        drawMaskedBitmap(bitmap.get(), width, height, keyOf(picture.kind), dc, x, y, sourceX, sourceY, false,
                         0, 0);
    }
}

void drawBitmapGray(HDC dc, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    BITMAPINFO info = topDownInfo(width, height);
    void* bits = nullptr;
    const win32::Bitmap copy(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!copy || bits == nullptr) {
        return;
    }
    win32::MemoryDc memory(dc);
    const win32::Selected selected(memory.get(), copy);
    ::BitBlt(memory.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
    ::GdiFlush();
    // GDI may batch calls, so the flush has to come before the pixels are touched directly.
    auto* pixels = static_cast<Pixel*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
        const Pixel p = pixels[i];
        const auto level = static_cast<Pixel>(grayLevel((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
        pixels[i] = level << 16 | level << 8 | level;
    }
    ::BitBlt(dc, x, y, width, height, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace richtext
