/*
 * Loads an icon both as a handle and as the single image of an image list, since the ways of
 * drawing it need one or the other. The way is picked once per process from the common controls'
 * version and, for older ones, the Windows version. `PageIcon` owns both copies and turns dialog
 * units into pixels before it draws.
 */
#include "irc/dialogs/framework/page_icon.h"

#include "win32/unique_handle.h"

#include <shlwapi.h>

namespace irc::dialogs {
namespace {

constexpr int kIconSize = 32;
/// Common controls 6.0 and later draw alpha icons through their image lists.
constexpr unsigned kLastOldCommonControls = 0x5ffff;

enum class IconDrawing { ImageList, MemoryBitmap, Direct };

using GetVersionEntry = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
// Five 4-byte fields; the size is also passed in `cbSize`, by which the DLL knows the layout it
// may fill.
static_assert(sizeof(DLLVERSIONINFO) == 20, "the version record DllGetVersion expects");

bool isNtFiveOneFamily() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionExA(&version) == FALSE) {
        return false;
    }
    // Takes in 5.1 and 5.2 but not 5.0, which is drawn directly.
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 5 &&
           version.dwMinorVersion != 0;
}

IconDrawing chooseDrawing() {
    // Version 6.0 reads 0x60000 and passes; 5.82 reads 0x50052 and does not. A failed lookup gives
    // 0 and counts as old.
    if (getModuleVersion("comctl32.dll") > kLastOldCommonControls) {
        return IconDrawing::ImageList;
    }
    return isNtFiveOneFamily() ? IconDrawing::MemoryBitmap : IconDrawing::Direct;
}

/// Puts the icon's image part through a bitmap of the target's size, so that its mask cuts it out
/// of whatever is beneath: target ^= image, target &= mask, target ^= image.
void drawThroughBitmap(HICON icon, HDC dc, int x, int y, int width, int height) {
    const win32::MemoryDc memory(dc);
    const win32::Bitmap canvas(CreateCompatibleBitmap(dc, width, height));
    if (memory.get() == nullptr || !canvas) {
        return;
    }
    const win32::Selected selected(memory.get(), canvas);
    const auto part = [&](UINT which, DWORD operation) {
        DrawIconEx(memory.get(), 0, 0, icon, width, height, 0, nullptr, which);
        BitBlt(dc, x, y, width, height, memory.get(), 0, 0, operation);
    };
    // The order matters. Where the mask is 1, the two XORs cancel and the target keeps its pixel;
    // where it is 0, the AND clears the pixel and the last XOR leaves the image's own.
    part(DI_IMAGE, SRCINVERT);
    part(DI_MASK, SRCAND);
    part(DI_IMAGE, SRCINVERT);
}

}  // namespace

unsigned getModuleVersion(const char* moduleName) {
    const win32::Module module(LoadLibraryA(moduleName));
    if (!module) {
        return 0;
    }
    const auto entry = reinterpret_cast<GetVersionEntry>(
        reinterpret_cast<void*>(GetProcAddress(module.get(), "DllGetVersion")));
    if (entry == nullptr) {
        return 0;
    }
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (FAILED(entry(&version))) {
        return 0;
    }
    // The minor part is cut to 16 bits so that it cannot spill into the major: 5.82 gives 5 << 16
    // | 82.
    return version.dwMajorVersion << 16 | (version.dwMinorVersion & 0xffff);
}

void drawPageIcon(HICON icon, HIMAGELIST images, HDC dc, int x, int y, int width, int height) {
    static const IconDrawing drawing = chooseDrawing();
    switch (drawing) {
        case IconDrawing::ImageList:
            ImageList_DrawEx(images, 0, dc, x, y, width, height, CLR_NONE, CLR_NONE, ILD_NORMAL);
            break;
        case IconDrawing::MemoryBitmap:
            drawThroughBitmap(icon, dc, x, y, width, height);
            break;
        case IconDrawing::Direct:
            DrawIconEx(dc, x, y, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
            break;
    }
}

PageIcon::PageIcon(HINSTANCE module, int iconId)
    : icon_(static_cast<HICON>(
          LoadImageA(module, MAKEINTRESOURCEA(iconId), IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR))) {
    if (!icon_) {
        return;
    }
    images_.reset(ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 1, 0));
    if (images_) {
        // Becomes image 0, the index `drawPageIcon` draws.
        ImageList_AddIcon(images_.get(), icon_.get());
    }
}

void PageIcon::paint(HWND page, HDC dc, POINT at) const {
    if (!icon_ || !images_) {
        return;
    }
    RECT place{at.x, at.y, at.x, at.y};
    // Scales by the page's font: with base units of 6 by 13, (8, 16) becomes pixel (12, 26). Only
    // the corner is mapped; the icon stays 32 pixels wide and high.
    MapDialogRect(page, &place);
    drawPageIcon(icon_.get(), images_.get(), dc, place.left, place.top, kIconSize, kIconSize);
}

}  // namespace irc::dialogs
